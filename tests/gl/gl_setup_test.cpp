// The fixed GL state that initGraphics sets, and the viewport and projection that onReshape
// fits to each window size, queried back from a real context.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "app/gl_setup.h"
#include "gfx/gl_test_api.h"
#include "scene/scene_state.h"
#include "tests/gl/gl_test_support.h"

namespace {

using Vec4 = std::array<GLfloat, 4>;

Vec4 lightParameter(GLenum name) {
  Vec4 v{};
  gfx::glGetLightfv(GL_LIGHT1, name, v.data());
  return v;
}

Vec4 floats4(GLenum name) {
  Vec4 v{};
  gfx::glGetFloatv(name, v.data());
  return v;
}

using InitGraphics = GlTest;

// Several of these values are GL's own defaults, so first every one of them is set to
// something else: what is then found can only have come from initGraphics. The model-view
// matrix stays the identity, as initGraphics expects when it places the light.
TEST_F(InitGraphics, SetsTheFixedState) {
  constexpr Vec4 kOther = {0.7f, 0.6f, 0.5f, 0.4f};
  gfx::glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
  gfx::glClearDepth(0.5);
  gfx::glDepthFunc(GL_ALWAYS);
  gfx::glShadeModel(GL_FLAT);
  gfx::glLightfv(GL_LIGHT1, GL_POSITION, kOther.data());
  gfx::glLightfv(GL_LIGHT1, GL_AMBIENT, kOther.data());
  gfx::glLightfv(GL_LIGHT1, GL_DIFFUSE, kOther.data());
  gfx::glDisable(GL_LIGHT1);
  gfx::glColorMaterial(GL_FRONT, GL_EMISSION);
  gfx::glDisable(GL_COLOR_MATERIAL);
  gfx::glMatrixMode(GL_TEXTURE);

  initGraphics(300, 300);

  // Given while the model-view matrix was the identity: eye space, right of and above the eye.
  EXPECT_EQ(lightParameter(GL_POSITION), (Vec4{2.0f, 2.0f, 0.0f, 1.0f}));
  EXPECT_EQ(lightParameter(GL_AMBIENT), (Vec4{0.1f, 0.1f, 0.1f, 1.0f}));
  EXPECT_EQ(lightParameter(GL_DIFFUSE), (Vec4{1.2f, 1.2f, 1.2f, 1.0f}));  // not clamped to 1
  EXPECT_TRUE(gfx::glIsEnabled(GL_LIGHT1));
  EXPECT_FALSE(gfx::glIsEnabled(GL_LIGHT0));
  EXPECT_TRUE(gfx::glIsEnabled(GL_COLOR_MATERIAL));
  EXPECT_EQ(queryInteger(GL_COLOR_MATERIAL_FACE), GL_FRONT_AND_BACK);
  EXPECT_EQ(queryInteger(GL_COLOR_MATERIAL_PARAMETER), GL_AMBIENT_AND_DIFFUSE);
  EXPECT_EQ(floats4(GL_COLOR_CLEAR_VALUE), (Vec4{0.1f, 0.1f, 0.1f, 0.0f}));
  EXPECT_EQ(floats4(GL_DEPTH_CLEAR_VALUE)[0], 1.0f);
  EXPECT_EQ(queryInteger(GL_DEPTH_FUNC), GL_LESS);
  EXPECT_EQ(queryInteger(GL_SHADE_MODEL), GL_SMOOTH);
  EXPECT_EQ(queryInteger(GL_MATRIX_MODE), GL_MODELVIEW);

  // Left to the frame drawing and the blending key.
  EXPECT_FALSE(gfx::glIsEnabled(GL_LIGHTING));
  EXPECT_FALSE(gfx::glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(gfx::glIsEnabled(GL_BLEND));
  EXPECT_FALSE(gfx::glIsEnabled(GL_TEXTURE_2D));
}

struct ReshapeCase {
  const char* name;
  int width, height;              // given to onReshape
  std::array<GLint, 4> viewport;  // then found in GL
  int windowWidth, windowHeight;  // and in the scene state
  float aspect;                   // m[5] / m[0] of the projection; NAN: not looked at
  bool exactAspect;
};

void PrintTo(const ReshapeCase& c, std::ostream* os) {
  *os << c.width << "x" << c.height;
}

// The projection is kept in single precision, so its aspect ratio reads back exact only where
// the ratio is exact in a float; elsewhere to within four units in the last place.
// clang-format off
const ReshapeCase kReshapes[] = {
  {"Square",      300, 300, {0, 0, 300, 300}, 300, 300, 1.0f,                   true },
  {"FourByThree", 640, 480, {0, 0, 640, 480}, 640, 480, 640.0f / 480.0f,        true },
  {"ZeroHeight",  400,   0, {0, 0, 400,   1}, 400,   1, 400.0f,                 false},
  // GLU refuses an aspect ratio of 0 and leaves the identity; what matters is the width.
  {"ZeroWidth",     0, 300, {0, 0,   0, 300},   0, 300, NAN,                    false},
};
// clang-format on

class Reshape : public GlTestWithParam<ReshapeCase> {};

TEST_P(Reshape, FitsViewportAndProjection) {
  const ReshapeCase& c = GetParam();
  gfx::glMatrixMode(GL_TEXTURE);  // onReshape must leave GL_MODELVIEW current whatever it found

  onReshape(c.width, c.height);

  std::array<GLint, 4> viewport{};
  gfx::glGetIntegerv(GL_VIEWPORT, viewport.data());
  EXPECT_EQ(viewport, c.viewport);
  EXPECT_EQ(scene.windowWidth, c.windowWidth);
  EXPECT_EQ(scene.windowHeight, c.windowHeight);
  EXPECT_EQ(queryInteger(GL_MATRIX_MODE), GL_MODELVIEW);
  if (!std::isnan(c.aspect)) {
    GLfloat m[16];
    gfx::glGetFloatv(GL_PROJECTION_MATRIX, m);
    if (c.exactAspect) {
      EXPECT_EQ(m[5] / m[0], c.aspect);
    } else {
      EXPECT_FLOAT_EQ(m[5] / m[0], c.aspect);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, Reshape, testing::ValuesIn(kReshapes),
                         [](const auto& instance) { return std::string(instance.param.name); });

// A float matrix cannot tell 640/480 divided in single precision from the same in double, but
// a 1 by 13 window can: the two quotients give different floats for m[0].
TEST_F(Reshape, DividesTheSizesInSinglePrecision) {
  onReshape(1, 13);
  GLfloat m[16];
  gfx::glGetFloatv(GL_PROJECTION_MATRIX, m);
  const double halfView = 45.0 / 2 * M_PI / 180.0;
  const double cotangent = std::cos(halfView) / std::sin(halfView);
  const float single = static_cast<float>(cotangent / static_cast<double>(1.0f / 13.0f));
  const float twice = static_cast<float>(cotangent / (1.0 / 13.0));
  ASSERT_NE(single, twice);
  EXPECT_EQ(m[0], single);
}

}  // namespace
