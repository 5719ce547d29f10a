// The demo's texture image, computed without GL: a light grey field with a lattice of dark-blue
// squares, cut to a disc by its alpha channel.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

constexpr int kTextureSize = 128;  // texels along each side
constexpr int kTexelBytes = 4;     // red, green, blue, alpha

// Row y starts at byte y * kTextureSize * kTexelBytes; row 0 is texture coordinate t = 0.
using TextureImage =
    std::array<std::uint8_t, std::size_t{kTextureSize} * kTextureSize * kTexelBytes>;

// The image, computed on the first call into static storage: at 64 KiB it would be a good part
// of a small stack.
const TextureImage& textureImage();
