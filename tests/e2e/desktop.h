// What a desktop does to the demo's window, seen and done through the X server: a real window
// manager, iconify and restore, unmap and map, and where on the screen the window lies.
#pragma once

// First: it brings in GoogleTest before the X headers, whose macros would break it.
#include "tests/e2e/demo_process.h"
#include "tests/support/child_process.h"

#include <X11/Xlib.h>
#include <sys/types.h>

#include <memory>
#include <string>

namespace e2e {

// openbox on the display, managing every window mapped from then on; stopped with the object.
// The constructor returns once openbox has named itself on the root window
// (_NET_SUPPORTING_WM_CHECK), which it does when it is ready to manage windows.
class WindowManager {
 public:
  explicit WindowManager(const VirtualDisplay& display);
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

 private:
  std::unique_ptr<support::ChildProcess> openbox_;
  std::string configPath_;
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

// IsUnmapped, IsUnviewable or IsViewable; waits for it until `timeout`, false if in vain.
bool waitForMapState(Display* display, Window window, int state, Duration timeout = kPatience);

struct Place {
  int x, y;  // the window's top-left pixel on the screen
  bool operator==(const Place& o) const { return x == o.x && y == o.y; }
};
Place screenPlace(Display* display, Window window);

}  // namespace e2e
