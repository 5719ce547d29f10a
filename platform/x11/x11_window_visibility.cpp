// The window's state as the window manager sets it (ICCCM's WM_STATE and WM_S<n> selection,
// EWMH's _NET_WM_STATE and desktops), kept from property events, and as the server sees it. A
// shown window, the usual case while drawing, costs two round trips a poll, three in a window
// manager's frame; the selection is asked only of a window that its properties say is hidden.
#include "platform/x11/x11_window_visibility.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>

#include "platform/x11/x11_xlib_api.h"

namespace {

constexpr long kNoDesktop = -1;
constexpr long kEveryDesktop = 0xFFFFFFFF;

// The atoms the watch reads, in the order of kAtomNames.
enum AtomIndex : std::uint8_t {
  kWmState,
  kNetWmState,
  kSticky,
  kDesktop,
  kCurrentDesktop,
  kManager,
  kAtoms
};
constexpr const char* kAtomNames[kAtoms] = {
    "WM_STATE",        "_NET_WM_STATE",        "_NET_WM_STATE_STICKY",
    "_NET_WM_DESKTOP", "_NET_CURRENT_DESKTOP", "MANAGER"};

// Everything known of the watched window: what the server told as the watch started, and what
// events have told since.
struct Sight {
  Display* display = nullptr;
  Window window = 0;
  Window root = 0;
  Atom atoms[kAtoms] = {};
  Atom managerSelection = 0;  // the screen's WM_S<n>
  bool framed = false;        // in a window manager's frame: its place is the frame's
  int rootWidth = 0;          // the root window's size now, which a screen changed by RandR
  int rootHeight = 0;         // changes; Xlib's screen keeps the size it had at the start
  bool iconic = false;        // WM_STATE IconicState
  bool sticky = false;        // _NET_WM_STATE_STICKY
  long desktop = kNoDesktop;  // _NET_WM_DESKTOP
  long current = kNoDesktop;  // the root's _NET_CURRENT_DESKTOP
};

Sight sight;

// Calls `use` with the items of a format-32 property of `window`, if it has one.
template <typename Use>
void withProperty(Window window, Atom property, Atom type, Use use) {
  Atom actualType = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (gfx::x11::XGetWindowProperty(sight.display, window, property, 0, 64, False, type, &actualType,
                                   &format, &count, &after, &data) == Success &&
      data != nullptr) {
    if (format == 32) {
      use(reinterpret_cast<const unsigned long*>(data), count);
    }
    gfx::x11::XFree(data);
  }
}

// A CARDINAL property's first item, or kNoDesktop. Xlib hands 32-bit items over in longs,
// sign-extended: 0xFFFFFFFF comes as -1.
long readCardinal(Window window, Atom property) {
  long value = kNoDesktop;
  withProperty(window, property, XA_CARDINAL, [&](const unsigned long* items, unsigned long count) {
    if (count > 0) {
      value = static_cast<long>(static_cast<std::uint32_t>(items[0]));
    }
  });
  return value;
}

void readWmState() {
  sight.iconic = false;
  withProperty(sight.window, sight.atoms[kWmState], sight.atoms[kWmState],
               [&](const unsigned long* items, unsigned long count) {
                 sight.iconic = count > 0 && items[0] == IconicState;
               });
}

void readNetWmState() {
  sight.sticky = false;
  withProperty(sight.window, sight.atoms[kNetWmState], XA_ATOM,
               [&](const unsigned long* items, unsigned long count) {
                 for (unsigned long i = 0; i < count; ++i) {
                   sight.sticky = sight.sticky || items[i] == sight.atoms[kSticky];
                 }
               });
}

void readDesktop() {
  sight.desktop = readCardinal(sight.window, sight.atoms[kDesktop]);
}

void readCurrentDesktop() {
  sight.current = readCardinal(sight.root, sight.atoms[kCurrentDesktop]);
}

void readRootSize() {
  Window root = 0;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  if (gfx::x11::XGetGeometry(sight.display, sight.root, &root, &x, &y, &width, &height, &border,
                             &depth) != 0) {
    sight.rootWidth = static_cast<int>(width);
    sight.rootHeight = static_cast<int>(height);
  }
}

// Adds `mask` to what this connection selects on `window`, which another part of the program
// (freeglut, on its own window) may select already.
void selectAlso(Window window, long mask) {
  XWindowAttributes attributes;
  if (gfx::x11::XGetWindowAttributes(sight.display, window, &attributes) != 0) {
    gfx::x11::XSelectInput(sight.display, window, attributes.your_event_mask | mask);
  }
}

// A window manager holds the screen's WM_S<n> selection for as long as it runs.
bool managed() {
  return gfx::x11::XGetSelectionOwner(sight.display, sight.managerSelection) != None;
}

// On another desktop than the one shown, by EWMH's desktops.
bool onAnotherDesktop() {
  return sight.desktop != kNoDesktop && sight.current != kNoDesktop &&
         sight.desktop != kEveryDesktop && !sight.sticky && sight.desktop != sight.current;
}

bool outside(int left, int top, int right, int bottom) {
  return right <= 0 || bottom <= 0 || left >= sight.rootWidth || top >= sight.rootHeight;
}

// Wholly outside the root window, border and all. Outside a frame the window's place is on the
// root already; in one, the server says where the frame has put it.
bool offScreen(const XWindowAttributes& attributes) {
  int x = attributes.x, y = attributes.y;
  if (sight.framed) {
    Window child = 0;
    if (gfx::x11::XTranslateCoordinates(sight.display, sight.window, sight.root, 0, 0, &x, &y,
                                        &child) == 0) {
      return false;
    }
    x -= attributes.border_width;
    y -= attributes.border_width;
  }
  const int extent = 2 * attributes.border_width;
  return outside(x, y, x + attributes.width + extent, y + attributes.height + extent);
}

}  // namespace

void watchWindow(Display* display, Window window) {
  sight = {};
  sight.display = display;
  sight.window = window;
  XWindowAttributes attributes;
  if (gfx::x11::XGetWindowAttributes(display, window, &attributes) == 0) {
    sight = {};
    return;
  }
  sight.root = attributes.root;
  gfx::x11::XInternAtoms(display, const_cast<char**>(kAtomNames), kAtoms, False, sight.atoms);
  char selection[16];
  std::snprintf(selection, sizeof selection, "WM_S%d",
                gfx::x11::XScreenNumberOfScreen(attributes.screen));
  sight.managerSelection = gfx::x11::XInternAtom(display, selection, False);
  // Selected before the reads, so that no change falls between the two. The root's structure
  // events bring its new size, and the MANAGER message of a window manager that starts.
  gfx::x11::XSelectInput(display, window,
                         attributes.your_event_mask | PropertyChangeMask | StructureNotifyMask);
  selectAlso(sight.root, PropertyChangeMask | StructureNotifyMask);
  sight.framed = false;  // freeglut creates its window at the root
  readWmState();
  readNetWmState();
  readDesktop();
  readCurrentDesktop();
  readRootSize();
}

void forgetWindow() {
  sight = {};
}

DesktopNews noteEvent(const XEvent& event) {
  if (sight.display == nullptr || event.xany.display != sight.display) {
    return DesktopNews::Nothing;
  }
  const Window window = event.xany.window;
  switch (event.type) {
    case PropertyNotify: {
      const Atom property = event.xproperty.atom;
      if (window == sight.window && property == sight.atoms[kWmState]) {
        readWmState();
      } else if (window == sight.window && property == sight.atoms[kNetWmState]) {
        readNetWmState();
      } else if (window == sight.window && property == sight.atoms[kDesktop]) {
        readDesktop();
      } else if (window == sight.root && property == sight.atoms[kCurrentDesktop]) {
        readCurrentDesktop();
      } else {
        return DesktopNews::Nothing;
      }
      return DesktopNews::Changed;
    }
    case ConfigureNotify:
      if (event.xconfigure.window == sight.root) {
        sight.rootWidth = event.xconfigure.width;
        sight.rootHeight = event.xconfigure.height;
        return DesktopNews::Changed;
      }
      return event.xconfigure.window == sight.window ? DesktopNews::Changed : DesktopNews::Nothing;
    case ReparentNotify:
      if (event.xreparent.window != sight.window) {
        return DesktopNews::Nothing;
      }
      sight.framed = event.xreparent.parent != sight.root;
      return DesktopNews::Changed;
    case MapNotify:
    case UnmapNotify:
      return event.xmap.window == sight.window ? DesktopNews::Changed : DesktopNews::Nothing;
    case ClientMessage:  // a window manager announces that it holds WM_S<n> now
      return window == sight.root && event.xclient.message_type == sight.atoms[kManager]
                 ? DesktopNews::Changed
                 : DesktopNews::Nothing;
    case DestroyNotify:
      return event.xdestroywindow.window == sight.window ? DesktopNews::Destroyed
                                                         : DesktopNews::Nothing;
    default:
      return DesktopNews::Nothing;
  }
}

bool desktopHidesWindow() {
  if (sight.display == nullptr) {
    return false;
  }
  XWindowAttributes attributes;
  if (gfx::x11::XGetWindowAttributes(sight.display, sight.window, &attributes) == 0) {
    return false;
  }
  if (attributes.map_state != IsViewable || offScreen(attributes)) {
    return true;
  }
  // The selection is asked only of a window that its properties say is hidden: a shown one needs
  // no window manager's word.
  return (sight.iconic || onAnotherDesktop()) && managed();
}
