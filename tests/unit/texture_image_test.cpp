// The procedural texture image, computed without GL: chosen texels, the alpha rim, the totals
// of each colour and alpha value, and its symmetry.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <tuple>

#include "render/texture_image.h"

namespace {

// The channels are ints, not bytes, so that a failed comparison prints 240 as a number where a
// stream would write a byte as a character.
struct Texel {
  int r, g, b, a;
  bool operator==(const Texel& o) const {
    return std::tie(r, g, b, a) == std::tie(o.r, o.g, o.b, o.a);
  }
};

std::ostream& operator<<(std::ostream& out, const Texel& t) {
  return out << "(" << t.r << ", " << t.g << ", " << t.b << ", " << t.a << ")";
}

// Column x of row y, at byte y * 512 + x * 4.
Texel texelAt(const TextureImage& image, int x, int y) {
  // Rows of 128 texels follow one another, four bytes each in the order red, green, blue, alpha:
  // texel (4, 1) starts at byte (128 + 4) * 4 = 528.
  const std::uint8_t* p = &image[(y * kTextureSize + x) * kTexelBytes];
  return {p[0], p[1], p[2], p[3]};
}

const TextureImage& image() {
  return textureImage();
}

}  // namespace

TEST(TextureImage, SquaresAreDarkBlueOnGreyAndOpaqueOnlyInTheDisc) {
  // clang-format off
  struct Case { int x, y; Texel expected; const char* why; };
  constexpr Case kCases[] = {
    {  0,   0, {  0,   0, 120,   0}, "square wrapping round the corner, outside the disc"},
    {127, 127, {  0,   0, 120,   0}, "the same square at the opposite corner"},
    { 64,  64, {  0,   0, 120, 255}, "square at the disc's centre"},
    { 32,  32, {  0,   0, 120, 255}, "square inside the disc"},
    {  4,   4, {240, 240, 240,   0}, "first field texel past the corner square"},
    {  3,   3, {  0,   0, 120,   0}, "last texel of the corner square"},
  };
  // clang-format on
  for (const Case& c : kCases) {
    EXPECT_EQ(texelAt(image(), c.x, c.y), c.expected)
        << "(" << c.x << ", " << c.y << "): " << c.why;
  }
}

TEST(TextureImage, AlphaRimIsOneTexelAtHalfOpacity) {
  // clang-format off
  struct Case { int x, y, alpha; };
  // Distances are taken from (64, 64): 64 - 6 and 122 - 64 are both 58. The neighbours at 57 and
  // 59 pin the rim to one texel.
  constexpr Case kCases[] = {
    { 64,   6, 128}, {  6,  64, 128}, { 64, 122, 128}, {122,  64, 128},  // d = 58 squared
    { 64,   7, 255}, { 64, 121, 255},                                    // d = 57 squared
    { 64,   5,   0}, { 64, 123,   0},                                    // d = 59 squared
  };
  // clang-format on
  for (const Case& c : kCases) {
    EXPECT_EQ(texelAt(image(), c.x, c.y).a, c.alpha) << "(" << c.x << ", " << c.y << ")";
  }
}

TEST(TextureImage, CountsOfColoursAndAlphas) {
  int darkBlue = 0, grey = 0, other = 0;
  // Keyed by the value found, so an unexpected alpha adds an entry and the comparison of whole
  // maps fails.
  std::map<int, int> alphas;
  for (int y = 0; y < kTextureSize; ++y) {
    for (int x = 0; x < kTextureSize; ++x) {
      const Texel t = texelAt(image(), x, y);
      if (t.r == 0 && t.g == 0 && t.b == 120) {
        ++darkBlue;
      } else if (t.r == 240 && t.g == 240 && t.b == 240) {
        ++grey;
      } else {
        ++other;
      }
      ++alphas[t.a];
    }
  }
  // The colours add up to 1024 + 15360 = 16384 = 128 * 128, and so do the three alpha counts, so
  // each texel is accounted for.
  EXPECT_EQ(darkBlue, 1024);
  EXPECT_EQ(grey, 15360);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(alphas, (std::map<int, int>{{0, 5691}, {128, 312}, {255, 10381}}));
}

// This also carries the rim checks at 57 and 59, made along y only, over to x: (7, 64) must equal
// (64, 7).
TEST(TextureImage, SymmetricUnderExchangingXAndY) {
  for (int y = 0; y < kTextureSize; ++y) {
    // Stopping short of the diagonal visits each pair once.
    for (int x = 0; x < y; ++x) {
      // ASSERT ends the test at the first mismatch, which keeps a broken image from reporting
      // thousands of pairs.
      ASSERT_EQ(texelAt(image(), x, y), texelAt(image(), y, x)) << "(" << x << ", " << y << ")";
    }
  }
}
