// The demo's window as the X server shows it, pixel by pixel, and how two pictures differ.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/e2e/xlib.h"

namespace e2e {

struct Rect {
  int left, top, right, bottom;  // window pixels, top-left origin, right and bottom excluded
};

// The window's pixels as the server shows them, 0xRRGGBB, top-left origin. Only the part that
// lies on the screen can be read: freeglut places the window at (-1, -1) when no window
// manager moves it, so the top row and the left column are missing.
struct Image {
  Rect area;
  std::vector<std::uint32_t> pixels;  // area's rows, top first
  std::uint32_t at(int x, int y) const;
};
Image grabWindow(Display* display, Window window);

// Pixels of `region` (within both images' areas) that differ between the two images.
int differingPixels(const Image& a, const Image& b, const Rect& region);

}  // namespace e2e
