// The window's state as the window manager sets it (ICCCM's WM_STATE, EWMH's _NET_WM_STATE)
// and as the server sees it, polled: freeglut's loop sleeps on its own connection and passes no
// property change on, and a poll twenty times a second costs next to nothing.
#include "app/window_visibility.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include "app/window_status.h"
#include "gfx/gl_api.h"
#include "gfx/x11_api.h"

namespace {

// Often enough that a restored window draws again before its user can tell, seldom enough that
// a resting demo costs a few thousandths of a core.
constexpr unsigned kPollMilliseconds = 50;

Display* display = nullptr;
Window window = 0;
bool wanted = true;    // polls wanted, see pollDesktopVisibility
bool pending = false;  // a poll is waiting in GLUT's timers

// Calls `use` with the items of a format-32 property of the window, if it has one.
template <typename Use>
void withProperty(const char* name, Atom type, Use use) {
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

bool iconic() {
  bool found = false;
  withProperty("WM_STATE", gfx::x11::XInternAtom(display, "WM_STATE", False),
               [&](const unsigned long* items, unsigned long count) {
                 found = count > 0 && items[0] == IconicState;
               });
  return found;
}

bool hiddenState() {
  const Atom hidden = gfx::x11::XInternAtom(display, "_NET_WM_STATE_HIDDEN", False);
  bool found = false;
  withProperty("_NET_WM_STATE", XA_ATOM, [&](const unsigned long* items, unsigned long count) {
    for (unsigned long i = 0; i < count; ++i) {
      found = found || items[i] == hidden;
    }
  });
  return found;
}

bool viewable() {
  XWindowAttributes attributes;
  return gfx::x11::XGetWindowAttributes(display, window, &attributes) != 0 &&
         attributes.map_state == IsViewable;
}

void poll(int /*unused*/);

void schedulePoll() {
  if (display != nullptr && wanted && !pending) {
    pending = true;
    gfx::glutTimerFunc(kPollMilliseconds, poll, 0);
  }
}

void poll(int /*unused*/) {
  pending = false;
  if (wanted && display != nullptr) {
    onDesktopVisibility(desktopHidesWindow());
    schedulePoll();
  }
}

}  // namespace

void watchWindowVisibility(Display* watchedDisplay, Window watchedWindow) {
  display = watchedDisplay;
  window = watchedWindow;
  schedulePoll();
}

void stopWatchingWindowVisibility() {
  display = nullptr;
  window = 0;
}

void pollDesktopVisibility(bool on) {
  wanted = on;
  schedulePoll();
}

bool desktopHidesWindow() {
  // The cheapest first: an iconic window, the usual hidden one, costs one round trip a poll.
  return display != nullptr && (iconic() || hiddenState() || !viewable());
}
