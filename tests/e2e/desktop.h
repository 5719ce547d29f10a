// What a desktop does to the demo's window, seen and done through the X server: a real window
// manager, iconify and restore, unmap and map, and where on the screen the window lies.
#pragma once

// First: it brings in GoogleTest before the X headers, whose macros would break it.
#include "tests/e2e/demo_process.h"
#include "tests/support/child_process.h"

#include <X11/Xlib.h>
#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>

namespace e2e {

// The desktops the tests run the demo on: a bare X server, or a real window manager that starts
// before the demo: openbox, which unmaps an iconified window, or GNOME's mutter as an X11 window
// manager, which keeps a minimised window mapped and viewable.
enum class Desktop { Bare, Openbox, Mutter };

// A window manager on the display, managing every window mapped from then on; stopped with the
// object. The constructor returns once it has named itself on the root window
// (_NET_SUPPORTING_WM_CHECK), which it does when it is ready to manage windows.
class WindowManager {
 public:
  WindowManager(const VirtualDisplay& display, Desktop desktop);
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  // Ends it now with `signal`, as a crash or a logout does, and waits until it has gone.
  void end(int signal);

  // How each desktop's manager starts: one row each in desktop.cpp.
  void startOpenbox(const VirtualDisplay& display);
  void startMutter(const VirtualDisplay& display);

 private:
  std::unique_ptr<support::ChildProcess> bus_;  // mutter's session bus, a private one
  std::unique_ptr<support::ChildProcess> manager_;
  std::string configPath_;  // openbox's configuration file
  std::string busFolder_;   // where mutter's bus has its socket
};

// The managed window with this title, from the window manager's client list (its frame, not
// the window, is the top-level one), looked for again on each change of the list; 0 if none
// within `timeout`.
Window findManagedWindow(Display* display, const std::string& title, Duration timeout = kHangBound);

// Asks the window manager to iconify the window, as its minimise button does, and to restore
// it, as a task bar does when the user picks it.
void iconify(Display* display, Window window);
void restore(Display* display, Window window);

// Unmaps or maps the window directly, as a client may do without a window manager.
void unmap(Display* display, Window window);
void map(Display* display, Window window);

// Unmaps or maps a frame above the window, as a window manager may hide a window: the window
// itself stays mapped but is not viewable. The first call puts the window into a frame.
void unmapFrame(Display* display, Window window);
void mapFrame(Display* display, Window window);

// The window's WM_STATE, as the window manager sets it (NormalState, IconicState); -1 if none.
int wmState(Display* display, Window window);

// What the window is to the desktop, for a failure message: its WM_STATE, its _NET_WM_STATE,
// its map state and its frame's box on the screen.
std::string describeWindow(Display* display, Window window);

// Waits until `holds` is true of the window; once `timeout` has run out, a failure that says
// what was awaited and what the window then was (describeWindow), and false.
bool waitForWindow(Display* display, Window window, const std::function<bool()>& holds,
                   const std::string& what, Duration timeout = kPatience,
                   const char* file = __builtin_FILE(), int line = __builtin_LINE());

// IsUnmapped, IsUnviewable or IsViewable; waits for it until `timeout`, false if in vain.
bool waitForMapState(Display* display, Window window, int state, Duration timeout = kPatience,
                     const char* file = __builtin_FILE(), int line = __builtin_LINE());

// Moves the window, as a client may, or a window manager that hides a window by moving it off
// the screen.
void move(Display* display, Window window, int x, int y);

// Asks the window manager to close the window, as its close button or a task bar does.
void closeByManager(Display* display, Window window);

struct Place {
  int x, y;  // the window's top-left pixel on the screen
  bool operator==(const Place& o) const { return x == o.x && y == o.y; }
};
Place screenPlace(Display* display, Window window);

struct Box {
  int left, top, right, bottom;  // on the screen; right and bottom are just outside
};
// The window's frame, the top-level window that holds it, with its border.
Box frameBox(Display* display, Window window);

}  // namespace e2e
