// The GL state that each frame derives from the modes, each of them alone, none and all, the
// cube's transform, and the spin after a frame, queried from a real context.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "gfx/gl_test_api.h"
#include "render/frame.h"
#include "scene/modes.h"
#include "scene/scene_state.h"
#include "tests/gl/gl_test_support.h"

namespace {

GLint textureParameter(GLenum name) {
  GLint v = 0;
  gfx::glGetTexParameteriv(GL_TEXTURE_2D, name, &v);
  return v;
}

template <GLenum kCapability>
GLint enabled() {
  return gfx::glIsEnabled(kCapability);
}
GLint blendDestination() {
  return queryInteger(GL_BLEND_DST);
}
GLint minFilter() {
  return textureParameter(GL_TEXTURE_MIN_FILTER);
}
GLint magFilter() {
  return textureParameter(GL_TEXTURE_MAG_FILTER);
}

// What a frame sets for the mode whose key it names: a piece of GL state, read back, and its
// value while the mode is off and while it is on. A mode whose frame sets nothing has none.
struct FrameEffect {
  char key;
  const char* what;
  GLint (*read)();
  GLint off, on;
};
// clang-format off
constexpr FrameEffect kEffects[] = {
  {'t', "GL_TEXTURE_2D",         enabled<GL_TEXTURE_2D>, GL_FALSE,                  GL_TRUE},
  {'l', "GL_LIGHTING",           enabled<GL_LIGHTING>,   GL_FALSE,                  GL_TRUE},
  {'a', "GL_BLEND_DST",          blendDestination,       GL_ONE_MINUS_SRC_ALPHA,    GL_ONE},
  // Translucent faces must not hide the faces drawn before them.
  {'b', "GL_DEPTH_TEST",         enabled<GL_DEPTH_TEST>, GL_TRUE,                   GL_FALSE},
  // The filters apply to the bound texture whether or not texturing is on.
  {'f', "GL_TEXTURE_MIN_FILTER", minFilter,              GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_LINEAR},
  {'f', "GL_TEXTURE_MAG_FILTER", magFilter,              GL_NEAREST,                GL_LINEAR},
};
// clang-format on

// Every mode's value as a case has it: `on` for the modes it switches on, the first value for
// the others; a mode with names is on at its second.
void setModes(const std::vector<bool>& on) {
  for (int row = 0; row < kModeCount; ++row) scene.*kModes[row].member = on[row] ? 1 : 0;
}

// A case: no mode on, each mode alone, or every mode.
struct ModeCase {
  std::string name;
  std::vector<bool> on;  // for each row of kModes
};

void PrintTo(const ModeCase& c, std::ostream* os) {
  *os << c.name;
}

std::vector<ModeCase> modeCases() {
  std::vector<ModeCase> cases = {{"FirstFrame", std::vector<bool>(kModeCount, false)}};
  for (int row = 0; row < kModeCount; ++row) {
    ModeCase alone{std::string("Only_") + kModes[row].key, std::vector<bool>(kModeCount, false)};
    alone.on[row] = true;
    cases.push_back(alone);
  }
  cases.push_back({"AllOn", std::vector<bool>(kModeCount, true)});
  return cases;
}

// Every mode that a frame sets state for has its effects here, and no effect names a key that is
// no mode's.
TEST(FrameEffects, CoverEveryModeThatAFrameSets) {
  for (const Mode& mode : kModes) {
    const bool listed = std::any_of(std::begin(kEffects), std::end(kEffects),
                                    [&](const FrameEffect& e) { return e.key == mode.key; });
    EXPECT_EQ(listed, mode.eachFrame.what != FrameGl::None)
        << "the mode on " << mode.key << " (" << mode.name << "): "
        << (listed ? "its frame sets nothing, yet kEffects lists what it sets"
                   : "kEffects must list what its frame sets");
  }
  for (const FrameEffect& effect : kEffects) {
    EXPECT_GE(modeRowOfKey(effect.key), 0) << effect.what << " is listed for no mode's key";
  }
}

class RenderModes : public GlTestWithParam<ModeCase> {};

// Each frame sets all of it anew: a frame with every mode the other way comes first.
TEST_P(RenderModes, FollowTheModes) {
  const ModeCase& c = GetParam();
  std::vector<bool> other;
  for (const bool on : c.on) other.push_back(!on);
  setModes(other);
  applyRenderModes();
  setModes(c.on);

  applyRenderModes();

  for (const FrameEffect& effect : kEffects) {
    const int row = modeRowOfKey(effect.key);
    ASSERT_GE(row, 0);
    EXPECT_EQ(effect.read(), c.on[row] ? effect.on : effect.off)
        << effect.what << " with the mode on " << effect.key << (c.on[row] ? " on" : " off");
  }
  EXPECT_EQ(queryInteger(GL_BLEND_SRC), GL_SRC_ALPHA);
  EXPECT_FALSE(gfx::glIsEnabled(GL_BLEND)) << "only the blending key switches GL_BLEND";
}

INSTANTIATE_TEST_SUITE_P(Modes, RenderModes, testing::ValuesIn(modeCases()),
                         [](const auto& instance) { return instance.param.name; });

using Matrix = std::array<double, 16>;  // column-major, as GL keeps it

Matrix multiply(const Matrix& a, const Matrix& b) {
  Matrix m{};
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      for (int k = 0; k < 4; ++k) m[column * 4 + row] += a[k * 4 + row] * b[column * 4 + k];
    }
  }
  return m;
}

Matrix translationZ(double z) {
  return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, z, 1};
}

Matrix rotationX(double degrees) {
  const double c = std::cos(degrees * M_PI / 180), s = std::sin(degrees * M_PI / 180);
  return {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1};
}

Matrix rotationY(double degrees) {
  const double c = std::cos(degrees * M_PI / 180), s = std::sin(degrees * M_PI / 180);
  return {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1};
}

struct TransformCase {
  const char* name;
  float angleX, angleY, depthOffset;
};

void PrintTo(const TransformCase& c, std::ostream* os) {
  *os << c.name;
}

// Turns about both axes at once tell the order of the rotations apart.
// clang-format off
constexpr TransformCase kTransforms[] = {
  {"FirstFrame",   0.9f,   0.0f, -5.0f},
  {"BothAxes",    30.0f,  40.0f, -5.0f},
  {"Negative",   -90.0f, -15.5f, -2.5f},
  {"BehindEye",    0.0f, 180.0f,  3.0f},
};
// clang-format on

class CubeTransform : public GlTestWithParam<TransformCase> {};

// The vertex is turned about Y first, then about X, then moved along Z.
TEST_P(CubeTransform, TranslatesThenRotatesAboutXThenY) {
  const TransformCase& c = GetParam();
  scene.angleX = c.angleX;
  scene.angleY = c.angleY;
  scene.depthOffset = c.depthOffset;
  gfx::glMatrixMode(GL_PROJECTION);

  setCubeTransform();

  EXPECT_EQ(queryInteger(GL_MATRIX_MODE), GL_MODELVIEW);
  const Matrix expected =
      multiply(multiply(translationZ(c.depthOffset), rotationX(c.angleX)), rotationY(c.angleY));
  GLfloat actual[16];
  gfx::glGetFloatv(GL_MODELVIEW_MATRIX, actual);
  for (int i = 0; i < 16; ++i) {
    EXPECT_NEAR(actual[i], expected[i], 1e-6) << "element " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Angles, CubeTransform, testing::ValuesIn(kTransforms),
                         [](const auto& instance) { return std::string(instance.param.name); });

using DisplayFrame = GlTest;

// The spin is added after the frame is shown, with the initial rates 0 about X, 0.5 about Y.
TEST_F(DisplayFrame, AdvancesTheAnglesByTheSpins) {
  displayFrame();
  EXPECT_EQ(scene.angleY, 0.5f);
  EXPECT_EQ(scene.angleX, 0.9f);
  displayFrame();
  EXPECT_EQ(scene.angleY, 1.0f);
  EXPECT_EQ(scene.angleX, 0.9f);
}

}  // namespace
