// The demo's one texture: a light grey field with a lattice of dark-blue squares, cut to a disc
// by its alpha channel, uploaded with every mipmap level and left bound for the whole run.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

constexpr int kTextureSize = 128;  // texels along each side
constexpr int kTexelBytes = 4;     // red, green, blue, alpha

// Row y starts at byte y * kTextureSize * kTexelBytes; row 0 is texture coordinate t = 0.
using TextureImage =
    std::array<std::uint8_t, std::size_t{kTextureSize} * kTextureSize * kTexelBytes>;

TextureImage makeTextureImage();

// Creates and binds the texture, or ends the process with status -1 if the mipmaps fail.
void buildTexture();
