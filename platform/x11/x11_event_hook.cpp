// The program's look at the events that freeglut reads. freeglut's loop reads every event of its
// connection with XNextEvent and passes on none that tells of the desktop's word, so the
// executable exports an XNextEvent of its own, which libglut binds to as it binds to the map
// hook's (x11_map_hook.cpp): it reads with libX11's own and shows each event to the desktop
// watch, which the events that it selected wake (x11_desktop_watch.h).
#include <X11/Xlib.h>

#include "platform/x11/x11_desktop_watch.h"
#include "platform/x11/x11_xlib_api.h"

extern "C" int XNextEvent(Display* display, XEvent* event) {
  const int result = gfx::x11::XNextEvent(display, event);
  noteDesktopEvent(*event);
  return result;
}
