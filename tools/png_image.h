// Reads the pixels of a PNG picture as the icons in packaging/icons/ are written: 8 bits a
// channel, RGBA, not interlaced. The build reads them so with no image library of its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows from the top, 4 bytes a pixel, alpha not premultiplied
  std::string error;               // empty when the picture was read
};

// The picture that the bytes of a PNG file hold, or an error that says what was wrong with them.
PngImage decodePng(const std::vector<std::uint8_t>& file);
