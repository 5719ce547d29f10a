// The program's part in the map of its window. freeglut maps the window inside
// glutCreateWindow, before the program could set what window managers read on the map, so the
// executable exports an XMapWindow and an XMapRaised of its own. The executable comes first in
// the process's global scope, so libglut, which x11_gl_api.cpp opens with dlopen, binds its call to
// these, which put the properties in place and then map with libX11's own.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/x11/x11_desktop_watch.h"
#include "platform/x11/x11_window_identity.h"
#include "platform/x11/x11_window_size.h"
#include "platform/x11/x11_xlib_api.h"

namespace {

Window demoWindow = 0;

// Whether the window asks to start iconic (-iconic): its hints' initial state.
bool startsIconic(Display* display, Window window) {
  XWMHints* hints = gfx::x11::XGetWMHints(display, window);
  if (hints == nullptr) {
    return false;
  }
  const bool iconic = (hints->flags & StateHint) != 0 && hints->initial_state == IconicState;
  gfx::x11::XFree(hints);
  return iconic;
}

// freeglut waits for the window's MapNotify before glutCreateWindow returns, and a window
// manager that opens it iconic, as asked, maps nothing: the program would hang there, deaf to
// the close, until the user restored it. The wait only peeks at the queue for the event, which
// freeglut then ignores, so one put there stands in for it; the window status takes its state
// from the server, not from the event.
void releaseIconicWait(Display* display, Window window) {
  XEvent event{};
  event.xmap.type = MapNotify;
  event.xmap.send_event = True;
  event.xmap.display = display;
  event.xmap.event = window;
  event.xmap.window = window;
  gfx::x11::XPutBackEvent(display, &event);
}

// Maps the window with `map`, libX11's own, after fitting it to the GL driver, putting the
// identity on it and watching it if it is the demo's: the first window mapped with the
// program's title, so that a helper window that a libglut may map first is left alone. A later
// map of the demo's window (glutShowWindow) finds everything in place.
int mapWindow(Display* display, Window window, int (*map)(Display*, Window)) {
  const bool first = demoWindow == 0 && hasWindowTitle(display, window);
  if (first) {
    demoWindow = window;
    fitWindowToDriver(display, window);
    setWindowIdentity(display, window);
    startDesktopWatch(display, window);
  }
  const int result = map(display, window);
  if (first && startsIconic(display, window)) {
    releaseIconicWait(display, window);
  }
  return result;
}

}  // namespace

extern "C" int XMapWindow(Display* display, Window window) {
  return mapWindow(display, window, gfx::x11::XMapWindow);
}

extern "C" int XMapRaised(Display* display, Window window) {
  return mapWindow(display, window, gfx::x11::XMapRaised);
}
