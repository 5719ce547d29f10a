// The texture as GL holds it after initGraphics, and as it shows on the front face of the cube.
#include <gtest/gtest.h>

#include <cmath>

#include "gfx/gl_test_api.h"
#include "render/frame.h"
#include "render/texture.h"
#include "scene/scene_state.h"
#include "tests/gl/gl_test_support.h"

namespace {

constexpr Rgba kDarkBlue = {0, 0, 120, 255};
constexpr Rgba kGrey = {240, 240, 240, 255};

// With both angles 0 the front face (z = 1.3, x and y from -1 to 1) faces the viewer squarely,
// 5 - 1.3 = 3.7 units away. The 45-degree perspective on the 300 by 300 window puts a point of
// the face at x (or y) in window pixel 150 * (1 + f * x / 3.7), f = 1 / tan(22.5 degrees).
// The texture coordinates run linearly from 0.005 at -1 to 0.995 at +1, in s along x and t
// along y, so a texel edge u (0 to 128) lies at x = 2 * (u / 128 - 0.005) / 0.99 - 1.
double windowOfTexelEdge(int u) {
  const double f = 1.0 / std::tan(22.5 * M_PI / 180.0);
  const double x = 2.0 * (u / 128.0 - 0.005) / 0.99 - 1.0;
  return 150.0 * (1.0 + f * x / 3.7);
}

// The pixels of texels first..last whose centres lie at least half a pixel inside the texels'
// area, and the nearest pixels whose centres lie at least half a pixel outside it.
struct PixelRun {
  int firstInside, lastInside, before, after;
};

PixelRun runOfTexels(int first, int last) {
  const double lo = windowOfTexelEdge(first);
  const double hi = windowOfTexelEdge(last + 1);
  return {static_cast<int>(std::ceil(lo)), static_cast<int>(std::floor(hi - 1.0)),
          static_cast<int>(std::floor(lo - 1.0)), static_cast<int>(std::ceil(hi))};
}

void faceTheViewer() {
  scene.angleX = 0.0f;
  scene.angleY = 0.0f;
}

}  // namespace

using Texture = GlTest;

TEST_F(Texture, InitGraphicsBindsAFullMipmapChainThatRepeatsInDecalMode) {
  GLint bound = 0;
  gfx::glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_NE(scene.textureId, 0u);
  EXPECT_EQ(static_cast<GLuint>(bound), scene.textureId);

  for (int level = 0; level < 8; ++level) {
    GLint width = 0, height = 0;
    gfx::glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
    gfx::glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
    EXPECT_EQ(width, 128 >> level) << "level " << level;
    EXPECT_EQ(height, 128 >> level) << "level " << level;
  }

  GLint wrapS = 0, wrapT = 0, envMode = 0;
  gfx::glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
  gfx::glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
  gfx::glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
  EXPECT_EQ(wrapS, GL_REPEAT);
  EXPECT_EQ(wrapT, GL_REPEAT);
  EXPECT_EQ(envMode, GL_DECAL);
}

// Two squares of the lattice, both inside the opaque disc, where the texture coordinates put
// them; the field around them is the texture's grey.
TEST_F(Texture, LatticeSquaresShowOnTheFrontFace) {
  faceTheViewer();
  scene.texturingOn = 1;
  drawFrame();

  // clang-format off
  struct Square { int firstS, lastS, firstT, lastT; };
  constexpr Square kSquares[] = {
    {28, 35, 28, 35},  // centred on texel (32, 32)
    {60, 67, 92, 99},  // centred on texel (64, 96)
  };
  // clang-format on
  for (const Square& square : kSquares) {
    const PixelRun xs = runOfTexels(square.firstS, square.lastS);
    const PixelRun ys = runOfTexels(square.firstT, square.lastT);
    SCOPED_TRACE(testing::Message() << "square at x " << xs.firstInside << ".." << xs.lastInside
                                    << ", y " << ys.firstInside << ".." << ys.lastInside);
    for (int y = ys.firstInside; y <= ys.lastInside; ++y) {
      for (int x = xs.firstInside; x <= xs.lastInside; ++x) {
        ASSERT_EQ(pixelAt(x, y), kDarkBlue) << "at (" << x << ", " << y << ")";
      }
    }
    const int midX = (xs.firstInside + xs.lastInside) / 2;
    const int midY = (ys.firstInside + ys.lastInside) / 2;
    EXPECT_EQ(pixelAt(xs.before, midY), kGrey) << "left of the square";
    EXPECT_EQ(pixelAt(xs.after, midY), kGrey) << "right of the square";
    EXPECT_EQ(pixelAt(midX, ys.before), kGrey) << "below the square";
    EXPECT_EQ(pixelAt(midX, ys.after), kGrey) << "above the square";
  }
}

// In GL_DECAL mode a texel of alpha 0 lets the face's own colour through unchanged. The corner
// texels of the texture are transparent (the corner squares too), so near each corner of the
// face the textured frame must match the untextured one exactly.
TEST_F(Texture, TransparentCornersShowTheFaceColour) {
  faceTheViewer();
  // Texels 1 to 3 and 124 to 126 along each edge lie far outside the disc (d >= 2 * 61 squared).
  const int near = runOfTexels(1, 3).firstInside;
  const int far = runOfTexels(124, 126).lastInside;
  const int corners[][2] = {{near, near}, {far, near}, {near, far}, {far, far}};

  drawFrame();
  Rgba untextured[4];
  for (int i = 0; i < 4; ++i) untextured[i] = pixelAt(corners[i][0], corners[i][1]);

  scene.texturingOn = 1;
  drawFrame();
  for (int i = 0; i < 4; ++i) {
    const Rgba textured = pixelAt(corners[i][0], corners[i][1]);
    EXPECT_EQ(textured, untextured[i]) << "at (" << corners[i][0] << ", " << corners[i][1] << ")";
    EXPECT_FALSE(textured == kDarkBlue || textured == kGrey) << "the face itself must show";
  }
}
