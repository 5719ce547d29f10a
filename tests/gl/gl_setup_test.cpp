// The fixed GL state that initGraphics sets, seen in the frames it makes and queried back where
// no frame shows it exactly, and the viewport and projection that onReshape fits to each window
// size, from a real context.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "app/gl_setup.h"
#include "gfx/gl_test_api.h"
#include "scene/modes.h"
#include "scene/scene_state.h"
#include "tests/gl/gl_test_support.h"

namespace {

// Pieces of GL state read back as one list of values, for a table of what they must be.
using Values = std::vector<GLfloat>;

Values lightValues(GLenum name) {
  Values values(4);
  gfx::glGetLightfv(GL_LIGHT1, name, values.data());
  return values;
}

Values enabled(std::initializer_list<GLenum> capabilities) {
  Values values;
  for (const GLenum c : capabilities) values.push_back(gfx::glIsEnabled(c) == GL_TRUE ? 1 : 0);
  return values;
}

Values integers(std::initializer_list<GLenum> names) {
  Values values;
  for (const GLenum name : names) values.push_back(static_cast<GLfloat>(queryInteger(name)));
  return values;
}

Values floats(GLenum name, size_t count) {
  Values values(4);
  gfx::glGetFloatv(name, values.data());
  values.resize(count);
  return values;
}

// The modes whose frames show the fixed state (the clear colour and depth, the light, the colour
// material, the shading, and whatever a mode needs set once): none, each alone, and all, a mode
// with names at its second. For each row of kModes, whether it is on.
std::vector<std::vector<bool>> modeSets() {
  std::vector<std::vector<bool>> sets = {std::vector<bool>(kModeCount, false)};
  for (int row = 0; row < kModeCount; ++row) {
    sets.emplace_back(kModeCount, false);
    sets.back()[row] = true;
  }
  sets.emplace_back(kModeCount, true);
  return sets;
}

std::string describe(const std::vector<bool>& on) {
  std::string modes;
  for (int row = 0; row < kModeCount; ++row) {
    if (on[row])
      modes += std::string(modes.empty() ? "" : ", ") + kModes[row].name;
  }
  return modes.empty() ? "no mode" : modes;
}

std::vector<Rgba> frameIn(const std::vector<bool>& on) {
  SceneState next = scene;
  for (int row = 0; row < kModeCount; ++row) next.*kModes[row].member = on[row] ? 1 : 0;
  next.angleX = 30.0f;  // three faces in view, lit from different sides
  next.angleY = 45.0f;
  setScene(next);
  return frameDrawnWith(OverlayText::Composed);
}

using InitGraphics = GlTest;

// Several of these values are GL's own defaults, so first every one of them is set to
// something else: what is then found can only have come from initGraphics. The frames of every
// mode are then a fresh start's, pixel for pixel; what no frame shows exactly, the alpha of the
// clear colour, the light's diffuse above 1 and the like, is read back. The model-view matrix
// stays the identity, as initGraphics expects when it places the light.
TEST_F(InitGraphics, SetsTheFixedState) {
  const SceneState start = scene;
  const std::vector<std::vector<bool>> sets = modeSets();
  std::vector<std::vector<Rgba>> fresh;
  for (const std::vector<bool>& on : sets) fresh.push_back(frameIn(on));
  // Back to the fixture's start: the capabilities the frames turned on off again.
  setScene(start);
  for (const GLenum capability : {GL_TEXTURE_2D, GL_LIGHTING, GL_DEPTH_TEST}) {
    gfx::glDisable(capability);
  }
  gfx::glMatrixMode(GL_MODELVIEW);
  gfx::glLoadIdentity();

  constexpr GLfloat kOther[4] = {0.7f, 0.6f, 0.5f, 0.4f};
  gfx::glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
  gfx::glClearDepth(0.5);
  gfx::glDepthFunc(GL_ALWAYS);
  gfx::glShadeModel(GL_FLAT);
  gfx::glLightfv(GL_LIGHT1, GL_POSITION, kOther);
  gfx::glLightfv(GL_LIGHT1, GL_AMBIENT, kOther);
  gfx::glLightfv(GL_LIGHT1, GL_DIFFUSE, kOther);
  gfx::glDisable(GL_LIGHT1);
  // Off first: while it is on, glColorMaterial would copy the current colour into the emission
  // at once, a material that a fresh context never has and initGraphics does not set.
  gfx::glDisable(GL_COLOR_MATERIAL);
  gfx::glColorMaterial(GL_FRONT, GL_EMISSION);
  gfx::glMatrixMode(GL_TEXTURE);

  initGraphics(300, 300);

  // clang-format off
  struct Fixed { const char* what; Values found, expected; };
  const Fixed kFixed[] = {
    // Given while the model-view matrix was the identity: eye space, right of and above the eye.
    {"light position",                   lightValues(GL_POSITION),  {2.0f, 2.0f, 0.0f, 1.0f}},
    {"light ambient",                    lightValues(GL_AMBIENT),   {0.1f, 0.1f, 0.1f, 1.0f}},
    {"light diffuse, not clamped to 1",  lightValues(GL_DIFFUSE),   {1.2f, 1.2f, 1.2f, 1.0f}},
    {"light 1, light 0, colour material",
     enabled({GL_LIGHT1, GL_LIGHT0, GL_COLOR_MATERIAL}),             {1, 0, 1}},
    {"colour material face, parameter",
     integers({GL_COLOR_MATERIAL_FACE, GL_COLOR_MATERIAL_PARAMETER}),
     {GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE}},
    {"clear colour",                     floats(GL_COLOR_CLEAR_VALUE, 4), {0.1f, 0.1f, 0.1f, 0.0f}},
    {"clear depth",                      floats(GL_DEPTH_CLEAR_VALUE, 1), {1.0f}},
    {"depth function, shading, matrix mode",
     integers({GL_DEPTH_FUNC, GL_SHADE_MODEL, GL_MATRIX_MODE}),      {GL_LESS, GL_SMOOTH, GL_MODELVIEW}},
    // Left to the frame drawing and the blending key.
    {"lighting, depth test, blending, texturing",
     enabled({GL_LIGHTING, GL_DEPTH_TEST, GL_BLEND, GL_TEXTURE_2D}), {0, 0, 0, 0}},
  };
  // clang-format on
  for (const Fixed& f : kFixed) EXPECT_EQ(f.found, f.expected) << f.what;

  for (size_t i = 0; i < sets.size(); ++i) {
    SCOPED_TRACE(describe(sets[i]));
    EXPECT_TRUE(samePixels(frameIn(sets[i]), fresh[i]));
  }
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
  // Through a float: where floats are reckoned wider (x87, FLT_EVAL_METHOD 2), the quotient
  // itself would keep more than a float holds, the same as the double one.
  const float quotient = 1.0f / 13.0f;
  const float single = static_cast<float>(cotangent / static_cast<double>(quotient));
  const float twice = static_cast<float>(cotangent / (1.0 / 13.0));
  ASSERT_NE(single, twice);
  EXPECT_EQ(m[0], single);
}

}  // namespace
