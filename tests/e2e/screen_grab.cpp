// Window pictures through XGetImage.
#include "tests/e2e/screen_grab.h"

#include <X11/Xutil.h>

#include <algorithm>

namespace e2e {

// Copies the on-screen part of a window into an Image and counts the pixels in which two such
// pictures differ. Coordinates are window pixels throughout: at() subtracts the area's origin, so
// the same x and y name the same spot in both pictures. It checks no bounds, so the point must lie
// within the area.
std::uint32_t Image::at(int x, int y) const {
  const int width = area.right - area.left;
  return pixels[static_cast<size_t>((y - area.top) * width + (x - area.left))];
}

Image grabWindow(Display* display, Window window) {
  Image image{};
  XWindowAttributes attributes;
  Window child = 0;
  int screenX = 0, screenY = 0;
  if (!XGetWindowAttributes(display, window, &attributes) ||
      !XTranslateCoordinates(display, window, attributes.root, 0, 0, &screenX, &screenY, &child)) {
    ADD_FAILURE() << "the window has gone";
    return image;
  }
  // The server refuses a window image that reaches off the screen.
  const Screen* screen = attributes.screen;
  // screenX and screenY place the window's corner on the root window. A 300x300 window at (-1, -1)
  // on a larger screen gives the area {1, 1, 300, 300}, 299 pixels each way.
  image.area = {std::max(0, -screenX), std::max(0, -screenY),
                std::min(attributes.width, WidthOfScreen(screen) - screenX),
                std::min(attributes.height, HeightOfScreen(screen) - screenY)};
  const int width = image.area.right - image.area.left;
  const int height = image.area.bottom - image.area.top;
  XImage* grabbed = XGetImage(display, window, image.area.left, image.area.top, width, height,
                              AllPlanes, ZPixmap);
  if (grabbed == nullptr) {
    ADD_FAILURE() << "XGetImage failed";
    return image;
  }
  image.pixels.reserve(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // A 24-bit TrueColor screen: 0xRRGGBB in the pixel value.
      image.pixels.push_back(static_cast<std::uint32_t>(XGetPixel(grabbed, x, y)) & 0xFFFFFF);
    }
  }
  XDestroyImage(grabbed);
  return image;
}

int differingPixels(const Image& a, const Image& b, const Rect& region) {
  // An empty picture has nothing for at() to index, so the region's full size is returned instead
  // of a count.
  if (a.pixels.empty() || b.pixels.empty()) {
    return (region.right - region.left) * (region.bottom - region.top);  // a failed grab
  }
  int count = 0;
  for (int y = region.top; y < region.bottom; ++y) {
    for (int x = region.left; x < region.right; ++x) {
      count += a.at(x, y) != b.at(x, y) ? 1 : 0;
    }
  }
  return count;
}

}  // namespace e2e
