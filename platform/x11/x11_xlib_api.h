// The Xlib and GLX calls the program makes itself, on the window that freeglut opens: one row
// each in the table below, resolved with dlopen before main from the libX11 and libGL that
// freeglut itself uses. Call sites read gfx::x11::XChangeProperty(...), so a grep for the Xlib
// name finds every use.
#pragma once

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "gfx/gl_api.h"

// One row per function, as the headers declare it; the pointer type of each comes from the
// system header, so a mismatch cannot compile.
// clang-format off
#define GFX_X11_SYMBOLS(X)      \
  X(X11, XMapWindow)             \
  X(X11, XMapRaised)             \
  X(X11, XNextEvent)             \
  X(X11, XInternAtom)            \
  X(X11, XInternAtoms)           \
  X(X11, XChangeProperty)        \
  X(X11, XGetWindowProperty)     \
  X(X11, XFetchName)             \
  X(X11, XGetWindowAttributes)   \
  X(X11, XTranslateCoordinates)  \
  X(X11, XGetGeometry)           \
  X(X11, XMoveResizeWindow)      \
  X(X11, XCreateWindow)          \
  X(X11, XDestroyWindow)         \
  X(X11, XSelectInput)           \
  X(X11, XScreenNumberOfScreen)  \
  X(X11, XGetSelectionOwner)     \
  X(X11, XAllocSizeHints)        \
  X(X11, XGetWMNormalHints)      \
  X(X11, XSetWMNormalHints)      \
  X(X11, XGetWMHints)            \
  X(X11, XPutBackEvent)          \
  X(X11, XSetIOErrorHandler)     \
  X(X11, XSetErrorHandler)       \
  X(X11, XFree)                  \
  X(GL,  glXGetCurrentContext)   \
  X(GL,  glXMakeCurrent)         \
  X(GL,  glXQueryExtension)
// clang-format on

namespace gfx::x11 {

GFX_X11_SYMBOLS(GFX_DECLARE)

}  // namespace gfx::x11
