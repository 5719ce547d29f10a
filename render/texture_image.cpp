// The texture image's texels: colour from the lattice of squares, alpha from the disc.
#include "render/texture_image.h"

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

void fill(TextureImage& image) {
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
}

}  // namespace

const TextureImage& textureImage() {
  static TextureImage image;
  static const bool filled = (fill(image), true);
  static_cast<void>(filled);
  return image;
}
