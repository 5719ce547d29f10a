// What desktops read from the demo's window when it is first mapped: its name and class, its
// process, its title in UTF-8 and its icon, and the corner that a -geometry place counts from.
// freeglut sets none of these; the map hook (platform/x11/x11_map_hook.cpp) puts them on the
// window.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "geometry/window_geometry.h"
#include "platform/x11/x11_xlib_api.h"

// Called before glutCreateWindow: the title that _NET_WM_NAME repeats.
void setWindowTitle(const char* title);

// Called before glutCreateWindow with the -geometry value: the window gravity that its place
// asks for, so that the window manager puts the corner of the frame, not of the window inside
// it, at the place, as X programs do: SouthEast for "-x-y", NorthEast for "-x+y", SouthWest for
// "+x-y".
void setWindowGravity(const Geometry& geometry);

// Whether the window carries the title given to setWindowTitle, as freeglut names its window
// before the map.
bool hasWindowTitle(Display* display, Window window);

// Puts the identity and the gravity on the window; called before it is first mapped.
void setWindowIdentity(Display* display, Window window);

// Changes the window's size hints (WM_NORMAL_HINTS) with `edit`, keeping what freeglut has
// written there: its size and place.
template <typename Edit>
void editSizeHints(Display* display, Window window, Edit edit) {
  XSizeHints* hints = gfx::x11::XAllocSizeHints();
  if (hints == nullptr) {
    return;
  }
  long supplied = 0;
  if (gfx::x11::XGetWMNormalHints(display, window, hints, &supplied) == 0) {
    hints->flags = 0;
  }
  edit(*hints);
  gfx::x11::XSetWMNormalHints(display, window, hints);
  gfx::x11::XFree(hints);
}
