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
#include <vector>

namespace e2e {

// The desktops the tests run the demo on: a bare X server, or a real window manager that starts
// before the demo. Each hides a window in ways of its own (the table of hidden_window_test.cpp):
// openbox, xfwm4 and kwin_x11 without compositing unmap a minimised window; GNOME's mutter keeps
// it mapped and viewable; kwin_x11 with compositing, its default, keeps a window on another
// desktop mapped and says so only in _NET_WM_DESKTOP; i3 and dwm, which tile, have workspaces and
// tags instead of minimising: i3 unmaps the frames of another workspace, and dwm moves the
// windows of another tag off the screen.
enum class Desktop { Bare, Openbox, Mutter, Kwin, KwinUncomposited, Xfwm4, I3, Dwm };

// How a window manager starts: on a display that has none, or in the place of the one running.
enum class Start { Alone, Replacing };

// A window manager on the display, managing every window mapped from then on; stopped with the
// object. The constructor returns once it has named itself on the root window
// (_NET_SUPPORTING_WM_CHECK), which it does when it is ready to manage windows; one that replaces
// another, once the name is its own.
class WindowManager {
 public:
  WindowManager(const VirtualDisplay& display, Desktop desktop, Start start = Start::Alone);
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  // Ends it now with `signal`, as a crash or a logout does, and waits until it has gone.
  void end(int signal);

  // How each desktop's manager starts: one row each in desktop.cpp. Each asks for two desktops
  // or workspaces, where it has them, and `replace` takes over from the one running.
  void startOpenbox(const VirtualDisplay& display, bool replace);
  void startMutter(const VirtualDisplay& display, bool replace);
  void startKwin(const VirtualDisplay& display, bool replace);
  void startKwinUncomposited(const VirtualDisplay& display, bool replace);
  void startXfwm4(const VirtualDisplay& display, bool replace);
  void startI3(const VirtualDisplay& display, bool replace);
  void startDwm(const VirtualDisplay& display, bool replace);

 private:
  // A session bus of its own, for the managers that want one: started and stopped here, it
  // leaves nothing behind, which dbus-run-session does not when it is stopped before its
  // command: its bus lives on. Its address, or empty (and a failure) if it does not start.
  std::string startBus();
  void startKwinWith(const VirtualDisplay& display, bool replace, bool composited);
  // Writes a file of the manager's configuration into its folder: its path, or empty (and a
  // failure) if it cannot.
  std::string writeConfig(const char* file, const char* text);
  static std::vector<std::string> replacing(std::vector<std::string> argv, bool replace);
  // Starts the manager with the display and `environment` added to ours.
  void launch(const VirtualDisplay& display, std::vector<std::string> argv,
              std::vector<std::string> environment = {});

  std::string folder_;  // its configuration, bus socket and settings, removed with it
  std::unique_ptr<support::ChildProcess> bus_;
  std::unique_ptr<support::ChildProcess> manager_;
};

// The managed window with this title, from the window manager's client list (its frame, not
// the window, is the top-level one), looked for again on each change of the list; 0 if none
// within `timeout`.
Window findManagedWindow(Display* display, const std::string& title, Duration timeout = kHangBound);

// Asks the window manager to iconify the window, as its minimise button does, and to restore
// it, as a task bar does when the user picks it.
void iconify(Display* display, Window window);
void restore(Display* display, Window window);

// Makes `desktop` the current one, as a pager does (EWMH's _NET_CURRENT_DESKTOP request).
void showDesktop(Display* display, long desktop);

// Moves the window to `desktop`, or to every desktop with kEveryDesktop, as a window menu does
// (EWMH's _NET_WM_DESKTOP request).
constexpr long kEveryDesktop = 0xFFFFFFFF;
void moveToDesktop(Display* display, Window window, long desktop);

// Adds or removes one of the window's _NET_WM_STATE atoms, "_NET_WM_STATE_SHADED" say, as a
// window menu does (EWMH's _NET_WM_STATE request).
void changeState(Display* display, Window window, bool add, const char* state);

// Sends i3 one of its commands ("workspace 2", "[id=...] move scratchpad"), as a user's key
// binding does, through i3-msg on the display.
void i3Command(const VirtualDisplay& display, const std::string& command);

// Unmaps or maps the window directly, as a client may do without a window manager.
void unmap(Display* display, Window window);
void map(Display* display, Window window);

// Unmaps or maps a frame above the window, as a window manager may hide a window: the window
// itself stays mapped but is not viewable. The first call puts the window into a frame.
void unmapFrame(Display* display, Window window);
void mapFrame(Display* display, Window window);

// The window's WM_STATE, as the window manager sets it (NormalState, IconicState); -1 if none.
int wmState(Display* display, Window window);

// Whether the window's _NET_WM_STATE holds the atom named `state`.
bool hasState(Display* display, Window window, const char* state);

// Whether the window manager allows the action named (EWMH's _NET_WM_ALLOWED_ACTIONS, such as
// "_NET_WM_ACTION_SHADE") on the window.
bool allowsAction(Display* display, Window window, const char* action);

// The window's _NET_WM_DESKTOP and the root's _NET_CURRENT_DESKTOP; kNoDesktop if not set.
constexpr long kNoDesktop = -1;
long windowDesktop(Display* display, Window window);
long currentDesktop(Display* display);

// Whether a window manager holds the screen's WM_S0 selection, as ICCCM's managers do while
// they run.
bool managerHoldsScreen(Display* display);

// What the window is to the desktop, for a failure message: its WM_STATE, its _NET_WM_STATE,
// its desktop and the current one, the screen's manager, its map state and its frame's box on
// the screen.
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
