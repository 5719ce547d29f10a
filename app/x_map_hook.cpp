// The program's part in the map of its window. freeglut maps the window inside
// glutCreateWindow, before the program could set what window managers read on the map, so the
// executable exports an XMapWindow of its own. The executable comes first in the process's
// global scope, so libglut, which gfx/ opens with dlopen, binds its call to this one, which puts
// the properties in place and then maps with libX11's own.
#include <X11/Xlib.h>

#include "app/window_identity.h"
#include "app/window_visibility.h"
#include "gfx/x11_api.h"

extern "C" int XMapWindow(Display* display, Window window) {
  // freeglut's one window; a later map of it (glutShowWindow) finds everything in place.
  static Window first = 0;
  if (first == 0) {
    first = window;
    setWindowIdentity(display, window);
    watchWindowVisibility(display, window);
  }
  return gfx::x11::XMapWindow(display, window);
}
