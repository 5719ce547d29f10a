// What the X server knows of the demo's window: whether it is mapped, its title and its size.
#pragma once

#include <string>
#include <vector>

#include "tests/e2e/xlib.h"
#include "tests/support/wait_until.h"

namespace e2e {

// The top-level window with exactly this title, once it is mapped; 0, and a failure, if none
// within `timeout`.
Window findWindow(Display* display, const std::string& title,
                  support::Duration timeout = support::kPatience);

std::vector<Window> mappedTopLevelWindows(Display* display);

std::string windowTitle(Display* display, Window window);

struct Size {
  int width, height;
  bool operator==(const Size& o) const { return width == o.width && height == o.height; }
};
Size windowSize(Display* display, Window window);

}  // namespace e2e
