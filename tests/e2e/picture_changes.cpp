// Polling window grabs for changes.
#include "tests/e2e/picture_changes.h"

#include <thread>

namespace e2e {

Rect framePanel(const Image& image) {
  return {image.area.left, image.area.top, image.area.right, 20};
}

Rect belowFramePanel(const Image& image) {
  return {image.area.left, 20, image.area.right, image.area.bottom};
}

Rect wholeWindow(const Image& image) {
  return image.area;
}

Image afterThreeChanges(Display* display, Window window, Rect (*region)(const Image&)) {
  Image previous = grabWindow(display, window);
  for (int change = 0; change < 3; ++change) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    Image next = grabWindow(display, window);
    while (differingPixels(previous, next, region(next)) == 0) {
      if (std::chrono::steady_clock::now() >= deadline) {
        ADD_FAILURE() << "the picture stood still";
        return next;
      }
      std::this_thread::sleep_for(Duration{20});
      next = grabWindow(display, window);
    }
    previous = next;
  }
  return previous;
}

}  // namespace e2e
