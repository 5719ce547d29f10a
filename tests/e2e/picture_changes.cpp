// Polling window grabs for changes.
#include "tests/e2e/picture_changes.h"

#include "tests/e2e/desktop.h"

namespace e2e {

Rect framePanel(const Image& image) {
  // The 20 is a window row, not a height: when a grab starts at row 1, the panel rectangle holds
  // rows 1 to 19.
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
    Image next{};
    if (!waitForWindow(
            display, window,
            [&] {
              next = grabWindow(display, window);
              return differingPixels(previous, next, region(next)) != 0;
            },
            "the picture to change")) {
      return next;
    }
    // The changed grab becomes the new baseline, so the next pass needs a further change; measured
    // against the first grab, one lasting repaint could satisfy all three passes.
    previous = next;
  }
  return previous;
}

}  // namespace e2e
