// The Xlib calls the program makes itself, on the window that freeglut opens: one row each in
// the table below, resolved with dlopen before main from the libX11 that freeglut itself uses.
// Call sites read gfx::x11::XChangeProperty(...), so a grep for the Xlib name finds every use.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

// One row per function, as the headers declare it; the pointer type of each comes from the
// system header, so a mismatch cannot compile.
// clang-format off
#define GFX_X11_SYMBOLS(X)   \
  X(XMapWindow)              \
  X(XInternAtom)             \
  X(XChangeProperty)         \
  X(XGetWindowProperty)      \
  X(XGetWindowAttributes)    \
  X(XAllocSizeHints)         \
  X(XGetWMNormalHints)       \
  X(XSetWMNormalHints)       \
  X(XFree)
// clang-format on

namespace gfx::x11 {

// The arguments are names, pasted where parentheses cannot go.
// NOLINTNEXTLINE(bugprone-macro-parentheses)
#define GFX_X11_DECLARE(name) extern decltype(&::name) name;
GFX_X11_SYMBOLS(GFX_X11_DECLARE)
#undef GFX_X11_DECLARE

}  // namespace gfx::x11
