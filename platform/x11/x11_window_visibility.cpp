// The window's state as the window manager sets it (ICCCM's WM_STATE and WM_S<n> selection,
// EWMH's _NET_WM_STATE) and as the server sees it. A shown window, the usual case while
// drawing, costs five round trips a poll; a hidden one stops at the first answer that says so.
#include "platform/x11/x11_window_visibility.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstdio>

#include "platform/x11/x11_xlib_api.h"

namespace {

// Calls `use` with the items of a format-32 property of the window, if it has one.
template <typename Use>
void withProperty(Display* display, Window window, const char* name, Atom type, Use use) {
  Atom actualType = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom property = gfx::x11::XInternAtom(display, name, False);
  if (gfx::x11::XGetWindowProperty(display, window, property, 0, 64, False, type, &actualType,
                                   &format, &count, &after, &data) == Success &&
      data != nullptr) {
    if (format == 32) {
      use(reinterpret_cast<const unsigned long*>(data), count);
    }
    gfx::x11::XFree(data);
  }
}

bool iconic(Display* display, Window window) {
  bool found = false;
  withProperty(display, window, "WM_STATE", gfx::x11::XInternAtom(display, "WM_STATE", False),
               [&](const unsigned long* items, unsigned long count) {
                 found = count > 0 && items[0] == IconicState;
               });
  return found;
}

bool hiddenState(Display* display, Window window) {
  const Atom hidden = gfx::x11::XInternAtom(display, "_NET_WM_STATE_HIDDEN", False);
  bool found = false;
  withProperty(display, window, "_NET_WM_STATE", XA_ATOM,
               [&](const unsigned long* items, unsigned long count) {
                 for (unsigned long i = 0; i < count; ++i) {
                   found = found || items[i] == hidden;
                 }
               });
  return found;
}

// A window manager holds the screen's WM_S<n> selection for as long as it runs.
bool managed(Display* display, Screen* screen) {
  char name[16];
  std::snprintf(name, sizeof name, "WM_S%d", gfx::x11::XScreenNumberOfScreen(screen));
  return gfx::x11::XGetSelectionOwner(display, gfx::x11::XInternAtom(display, name, False)) != None;
}

bool outside(int left, int top, int right, int bottom, int width, int height) {
  return right <= 0 || bottom <= 0 || left >= width || top >= height;
}

// Wholly outside the root window, border and all. The screen's size as the connection opened
// with it costs nothing; only a window outside that asks the root for its size now, so that a
// screen grown since still shows it.
bool offScreen(Display* display, Window window, const XWindowAttributes& attributes) {
  int x = 0, y = 0;
  Window child = 0;
  if (gfx::x11::XTranslateCoordinates(display, window, attributes.root, 0, 0, &x, &y, &child) ==
      0) {
    return false;
  }
  const int border = attributes.border_width;
  const int left = x - border, top = y - border;
  const int right = x + attributes.width + border, bottom = y + attributes.height + border;
  if (!outside(left, top, right, bottom, WidthOfScreen(attributes.screen),
               HeightOfScreen(attributes.screen))) {
    return false;
  }
  Window root = 0;
  int rootX = 0, rootY = 0;
  unsigned width = 0, height = 0, rootBorder = 0, depth = 0;
  if (gfx::x11::XGetGeometry(display, attributes.root, &root, &rootX, &rootY, &width, &height,
                             &rootBorder, &depth) == 0) {
    return false;
  }
  return outside(left, top, right, bottom, static_cast<int>(width), static_cast<int>(height));
}

}  // namespace

bool desktopHidesWindow(Display* display, Window window) {
  XWindowAttributes attributes;
  if (gfx::x11::XGetWindowAttributes(display, window, &attributes) == 0) {
    return false;
  }
  if (attributes.map_state != IsViewable || offScreen(display, window, attributes)) {
    return true;
  }
  // The selection is asked only of a window that says it is hidden: a shown one needs no
  // window manager's word.
  return (iconic(display, window) || hiddenState(display, window)) &&
         managed(display, attributes.screen);
}
