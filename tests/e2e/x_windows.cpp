// Window queries through Xlib.
#include "tests/e2e/x_windows.h"

namespace e2e {
namespace {

bool onScreen(const XWindowAttributes& a) {
  const int border = a.border_width;
  return a.x + a.width + 2 * border > 0 && a.y + a.height + 2 * border > 0 &&
         a.x < WidthOfScreen(a.screen) && a.y < HeightOfScreen(a.screen);
}

// Wine maps a helper of its own beside a Windows program's windows, where Windows has none:
// 1x1, at -1,-1 (Wine 8), wholly off the screen, or override-redirect at 0,0 (Wine 10), a
// single pixel that no window manager frames.
bool showsAWindow(const XWindowAttributes& a) {
  return a.map_state == IsViewable && onScreen(a) &&
         !(a.override_redirect && a.width == 1 && a.height == 1);
}

}  // namespace

std::vector<Window> mappedTopLevelWindows(Display* display) {
  std::vector<Window> mapped;
  if (display == nullptr) {
    return mapped;  // the display did not start, and the test has failed already
  }
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count; ++i) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display, children[i], &attributes) && showsAWindow(attributes)) {
        mapped.push_back(children[i]);
      }
    }
    XFree(children);
  }
  return mapped;
}

Window findWindow(Display* display, const std::string& title, support::Duration timeout) {
  Window found = 0;
  support::waitUntil(
      [&] {
        for (const Window window : mappedTopLevelWindows(display)) {
          if (windowTitle(display, window) == title) {
            found = window;
            return true;
          }
        }
        return false;
      },
      timeout, "a window titled " + title);
  return found;
}

std::string windowTitle(Display* display, Window window) {
  char* name = nullptr;
  std::string title;
  if (XFetchName(display, window, &name) && name != nullptr) {
    title = name;
    XFree(name);
  }
  return title;
}

Size windowSize(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) {
    return {0, 0};
  }
  return {attributes.width, attributes.height};
}

}  // namespace e2e
