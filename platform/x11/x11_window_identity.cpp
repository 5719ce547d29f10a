// The window's properties, as ICCCM and EWMH name them, written before its first map.
#include "platform/x11/x11_window_identity.h"

#include <X11/Xatom.h>
#include <unistd.h>

#include <cstring>

#include "platform/x11/x11_window_icon.h"
#include "platform/x11/x11_xlib_api.h"

namespace {

const char* windowTitle = "";
int windowGravity = 0;  // 0: none written, the window manager's default (NorthWest)

// Instance and class, each ended by its NUL: desktops tie the window to its menu entry by them
// (the entry's StartupWMClass).
constexpr char kClass[] = "cubedemo\0Cubedemo";

// freeglut has written its size and place; the gravity goes in beside them.
void setGravity(Display* display, Window window) {
  editSizeHints(display, window, [](XSizeHints& hints) {
    hints.flags |= PWinGravity;
    hints.win_gravity = windowGravity;
  });
}

}  // namespace

void setWindowTitle(const char* title) {
  windowTitle = title;
}

void setWindowGravity(const Geometry& geometry) {
  // A place counted from the left and top edges keeps the default, NorthWest.
  if (geometry.xFromRight || geometry.yFromBottom) {
    windowGravity = geometry.yFromBottom
                        ? (geometry.xFromRight ? SouthEastGravity : SouthWestGravity)
                        : NorthEastGravity;
  }
}

bool hasWindowTitle(Display* display, Window window) {
  char* name = nullptr;
  if (gfx::x11::XFetchName(display, window, &name) == 0 || name == nullptr) {
    return false;
  }
  const bool same = std::strcmp(name, windowTitle) == 0;
  gfx::x11::XFree(name);
  return same;
}

void setWindowIdentity(Display* display, Window window) {
  const auto atom = [display](const char* name) {
    return gfx::x11::XInternAtom(display, name, False);
  };
  const auto bytes = [](const char* text) { return reinterpret_cast<const unsigned char*>(text); };
  // Format 32 items are longs on the client side, whatever their size on the wire.
  const long pid = getpid();
  gfx::x11::XChangeProperty(display, window, XA_WM_CLASS, XA_STRING, 8, PropModeReplace,
                            bytes(kClass), sizeof kClass);
  gfx::x11::XChangeProperty(display, window, atom("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&pid), 1);
  gfx::x11::XChangeProperty(display, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8,
                            PropModeReplace, bytes(windowTitle),
                            static_cast<int>(std::strlen(windowTitle)));
  const WindowIcon icon = windowIcon();
  if (icon.length != 0) {
    gfx::x11::XChangeProperty(display, window, atom("_NET_WM_ICON"), XA_CARDINAL, 32,
                              PropModeReplace, reinterpret_cast<const unsigned char*>(icon.items),
                              static_cast<int>(icon.length));
  }
  if (windowGravity != 0) {
    setGravity(display, window);
  }
}
