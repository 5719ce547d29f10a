// The GL state that each frame derives from the mode flags, the cube's transform, and the spin
// after a frame, queried from a real context.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "gfx/gl_test_api.h"
#include "render/frame.h"
#include "scene/scene_state.h"
#include "tests/gl/gl_test_support.h"

namespace {

GLint textureParameter(GLenum name) {
  GLint v = 0;
  gfx::glGetTexParameteriv(GL_TEXTURE_2D, name, &v);
  return v;
}

struct Flags {
  int texturing, lighting, additiveAlpha, blending, filtering;
};

void setFlags(const Flags& f) {
  scene.texturingOn = f.texturing;
  scene.lightingOn = f.lighting;
  scene.additiveAlphaOn = f.additiveAlpha;
  scene.blendingOn = f.blending;
  scene.filteringOn = f.filtering;
}

struct ModeCase {
  const char* name;
  Flags flags;
  bool texture2d, lighting;
  GLint blendDst;
  bool depthTest;
  GLint minFilter, magFilter;
};

void PrintTo(const ModeCase& c, std::ostream* os) {
  *os << c.name;
}

// clang-format off
constexpr ModeCase kModes[] = {
  // name            tex lit add bld flt   TEX_2D lighting blend destination   depth  min filter                 mag filter
  {"FirstFrame",    {0,  0,  0,  0,  0},   false, false,   GL_ONE_MINUS_SRC_ALPHA, true,  GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST},
  {"Texturing",     {1,  0,  0,  0,  0},   true,  false,   GL_ONE_MINUS_SRC_ALPHA, true,  GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST},
  {"Lighting",      {0,  1,  0,  0,  0},   false, true,    GL_ONE_MINUS_SRC_ALPHA, true,  GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST},
  {"AdditiveAlpha", {0,  0,  1,  0,  0},   false, false,   GL_ONE,                 true,  GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST},
  {"Blending",      {0,  0,  0,  1,  0},   false, false,   GL_ONE_MINUS_SRC_ALPHA, false, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST},
  // The filters apply to the bound texture whether or not texturing is on.
  {"Filtering",     {0,  0,  0,  0,  1},   false, false,   GL_ONE_MINUS_SRC_ALPHA, true,  GL_LINEAR_MIPMAP_LINEAR,   GL_LINEAR },
  {"AllOn",         {1,  1,  1,  1,  1},   true,  true,    GL_ONE,                 false, GL_LINEAR_MIPMAP_LINEAR,   GL_LINEAR },
};
// clang-format on

class RenderModes : public GlTestWithParam<ModeCase> {};

// Each frame sets all of it anew: a frame with every flag the other way comes first.
TEST_P(RenderModes, FollowTheFlags) {
  const ModeCase& c = GetParam();
  const Flags& f = c.flags;
  setFlags({!f.texturing, !f.lighting, !f.additiveAlpha, !f.blending, !f.filtering});
  applyRenderModes();
  setFlags(f);

  applyRenderModes();

  EXPECT_EQ(gfx::glIsEnabled(GL_TEXTURE_2D), c.texture2d);
  EXPECT_EQ(gfx::glIsEnabled(GL_LIGHTING), c.lighting);
  EXPECT_EQ(queryInteger(GL_BLEND_SRC), GL_SRC_ALPHA);
  EXPECT_EQ(queryInteger(GL_BLEND_DST), c.blendDst);
  EXPECT_EQ(gfx::glIsEnabled(GL_DEPTH_TEST), c.depthTest);
  EXPECT_EQ(textureParameter(GL_TEXTURE_MIN_FILTER), c.minFilter);
  EXPECT_EQ(textureParameter(GL_TEXTURE_MAG_FILTER), c.magFilter);
  EXPECT_FALSE(gfx::glIsEnabled(GL_BLEND)) << "only the blending key switches GL_BLEND";
}

INSTANTIATE_TEST_SUITE_P(Flags, RenderModes, testing::ValuesIn(kModes),
                         [](const auto& instance) { return std::string(instance.param.name); });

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
