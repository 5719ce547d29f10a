// Computes the texture image and hands it to GL with its full mipmap chain.
#include "render/texture.h"

#include <cstdio>
#include <cstdlib>

#include "app/scene_state.h"
#include "gfx/gl_api.h"

namespace {

// clang-format off
struct TexelColour { std::uint8_t red, green, blue; };
constexpr TexelColour kField  = {240, 240, 240};  // light grey
constexpr TexelColour kSquare = {  0,   0, 120};  // dark blue
// clang-format on

// The squares are centred on multiples of 32; the +4 puts each 8-texel run around the centre.
bool inSquare(int x, int y) {
  return (x + 4) % 32 <= 7 && (y + 4) % 32 <= 7;
}

// An opaque disc around texel (64, 64) with a one-texel half-transparent rim.
std::uint8_t alphaAt(int x, int y) {
  const int d = (x - 64) * (x - 64) + (y - 64) * (y - 64);
  if (d < 3300)
    return 255;
  if (d < 3400)
    return 128;
  return 0;
}

}  // namespace

TextureImage makeTextureImage() {
  TextureImage image{};
  for (int x = 0; x < kTextureSize; ++x) {
    for (int y = 0; y < kTextureSize; ++y) {
      const TexelColour colour = inSquare(x, y) ? kSquare : kField;
      std::uint8_t* texel = &image[static_cast<std::size_t>(y * kTextureSize + x) * kTexelBytes];
      texel[0] = colour.red;
      texel[1] = colour.green;
      texel[2] = colour.blue;
      texel[3] = alphaAt(x, y);
    }
  }
  return image;
}

void buildTexture() {
  gfx::glGenTextures(1, &scene.textureId);
  gfx::glBindTexture(GL_TEXTURE_2D, scene.textureId);
  const TextureImage image = makeTextureImage();
  if (gfx::gluBuild2DMipmaps(GL_TEXTURE_2D, 4, kTextureSize, kTextureSize, GL_RGBA,
                             GL_UNSIGNED_BYTE, image.data()) != 0) {
    // The error code is deliberately not shown; the message text is fixed.
    std::fprintf(stderr, "GLULib%s\n", "<gluErrorString() not implemented>");
    std::exit(-1);
  }
  gfx::glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLfloat>(GL_REPEAT));
  gfx::glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLfloat>(GL_REPEAT));
  gfx::glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLfloat>(GL_DECAL));
}
