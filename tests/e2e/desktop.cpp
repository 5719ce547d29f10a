// Window-manager requests and window state, through Xlib and the conventions the window
// manager follows (ICCCM and EWMH).
#include "tests/e2e/desktop.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <sstream>

#include "tests/support/report.h"

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

// A window property of 32-bit items, such as the root's client list; empty if it is not set.
std::vector<Window> windowList(Display* display, Window window, const char* property) {
  std::vector<Window> windows;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, 4096, False,
                         XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
      data != nullptr) {
    if (format == 32) {
      const auto* items = reinterpret_cast<const unsigned long*>(data);
      windows.assign(items, items + count);
    }
    XFree(data);
  }
  return windows;
}

// A window manager that follows EWMH names itself on a child window of its own.
bool managed(Display* display) {
  const std::vector<Window> check =
      windowList(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK");
  return !check.empty() && windowList(display, check[0], "_NET_SUPPORTING_WM_CHECK") == check;
}

// Waits until `holds` is true, asking it again on each change of a property of the root
// window, where a window manager names itself and lists the windows it manages, and at least
// every `tick` for what no property shows. A connection of its own takes the events, so that
// the caller's sees none it did not ask for. False if `holds` is still false at `timeout`.
bool untilRootChangesTo(Display* display, Duration timeout, Duration tick,
                        const std::function<bool()>& holds) {
  Display* const watch = XOpenDisplay(DisplayString(display));
  if (watch == nullptr) {
    return false;
  }
  XSelectInput(watch, DefaultRootWindow(watch), PropertyChangeMask);
  XSync(watch, False);  // selected before the first look, so no change falls between the two
  const auto deadline = Clock::now() + timeout;
  bool held = holds();
  while (!held && Clock::now() < deadline) {
    if (XPending(watch) == 0) {
      const auto left = std::chrono::duration_cast<Duration>(deadline - Clock::now());
      pollfd readable{ConnectionNumber(watch), POLLIN, 0};
      poll(&readable, 1, static_cast<int>(std::max(Duration{0}, std::min(left, tick)).count()));
    }
    while (XPending(watch) > 0) {
      XEvent event;
      XNextEvent(watch, &event);
    }
    held = holds();
  }
  XCloseDisplay(watch);
  return held;
}

// openbox's defaults, but for the animation of iconify and restore: while the frame grows
// back, it clips the window, and the server refuses to read the pixels of a clipped window.
constexpr char kConfig[] =
    "<?xml version=\"1.0\"?>\n"
    "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
    "  <theme><animateIconify>no</animateIconify></theme>\n"
    "</openbox_config>\n";

Window parentOf(Display* display, Window window) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, window, &root, &parent, &children, &count) != 0 && children != nullptr) {
    XFree(children);
  }
  return parent;
}

// The window managers, a row each.
struct ManagerRow {
  Desktop desktop;
  const char* name;
  void (WindowManager::*start)(const VirtualDisplay&);
};
constexpr ManagerRow kManagers[] = {
    {Desktop::Openbox, "openbox", &WindowManager::startOpenbox},
    {Desktop::Mutter, "mutter", &WindowManager::startMutter},
};

const ManagerRow* managerOf(Desktop desktop) {
  for (const ManagerRow& row : kManagers) {
    if (row.desktop == desktop) {
      return &row;
    }
  }
  return nullptr;
}

}  // namespace

WindowManager::WindowManager(const VirtualDisplay& display, Desktop desktop) {
  const ManagerRow* const row = managerOf(desktop);
  if (row == nullptr) {
    ADD_FAILURE() << "a bare X server has no window manager to start";
    return;
  }
  (this->*row->start)(display);
  if (manager_ == nullptr || display.x() == nullptr) {
    return;
  }
  const char* const name = row->name;
  // The tick only notices the window manager ending before it got so far.
  bool ended = false;
  const bool ready = untilRootChangesTo(display.x(), kHangBound, Duration{200}, [&] {
    ended = ended || manager_->ended();
    return ended || managed(display.x());
  });
  if (!ready || ended) {
    ADD_FAILURE() << name << (ended ? " ended before it was" : " was not")
                  << " ready to manage windows";
  }
}

void WindowManager::startOpenbox(const VirtualDisplay& display) {
  char path[] = "/tmp/cubedemo-openbox-XXXXXX";
  const int config = mkstemp(path);
  if (config < 0 || write(config, kConfig, sizeof kConfig - 1) != sizeof kConfig - 1) {
    ADD_FAILURE() << "cannot write the window manager's configuration";
    return;
  }
  close(config);
  configPath_ = path;
  support::Launch launch;
  launch.argv = {"openbox", "--config-file", path};
  launch.environment = support::environmentWith({"DISPLAY=" + display.name()});
  launch.out = launch.err = support::kDevNull;
  launch.endSignal = SIGTERM;
  manager_ = std::make_unique<support::ChildProcess>(launch);
}

// mutter wants a session bus. A private one, started and stopped here, leaves nothing behind,
// which dbus-run-session does not when it is stopped before its command: its bus lives on.
void WindowManager::startMutter(const VirtualDisplay& display) {
  char folder[] = "/tmp/cubedemo-mutter-XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    ADD_FAILURE() << "cannot make a folder for mutter's session bus";
    return;
  }
  busFolder_ = folder;
  const std::string socket = busFolder_ + "/bus";
  const std::string address = "unix:path=" + socket;
  support::Launch bus;
  bus.argv = {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + address};
  bus.out = bus.err = support::kDevNull;
  bus.endSignal = SIGTERM;
  bus_ = std::make_unique<support::ChildProcess>(bus);
  if (!waitUntil([&] { return access(socket.c_str(), F_OK) == 0; }, kHangBound,
                 "mutter's session bus")) {
    return;
  }
  support::Launch launch;
  launch.argv = {"mutter", "--x11", "--replace", "--sm-disable"};
  // Its settings in memory: the tests' HOME may not be writable.
  launch.environment =
      support::environmentWith({"DISPLAY=" + display.name(), "DBUS_SESSION_BUS_ADDRESS=" + address,
                                "GSETTINGS_BACKEND=memory"});
  launch.out = launch.err = support::kDevNull;
  launch.endSignal = SIGTERM;
  manager_ = std::make_unique<support::ChildProcess>(launch);
}

void WindowManager::end(int signal) {
  if (manager_ != nullptr) {
    manager_->stop(signal);
  }
}

WindowManager::~WindowManager() {
  manager_.reset();  // stopped
  bus_.reset();
  if (!configPath_.empty()) {
    unlink(configPath_.c_str());
  }
  if (!busFolder_.empty()) {
    unlink((busFolder_ + "/bus").c_str());
    rmdir(busFolder_.c_str());
  }
}

Window findManagedWindow(Display* display, const std::string& title, Duration timeout) {
  Window found = 0;
  // The tick catches a title set after the window was listed, which changes no root property.
  untilRootChangesTo(display, timeout, Duration{200}, [&] {
    for (const Window window :
         windowList(display, DefaultRootWindow(display), "_NET_CLIENT_LIST")) {
      if (windowTitle(display, window) == title) {
        found = window;
        return true;
      }
    }
    return false;
  });
  return found;
}

void iconify(Display* display, Window window) {
  XIconifyWindow(display, window, DefaultScreen(display));
  XSync(display, False);
}

void restore(Display* display, Window window) {
  // 2: from a pager or task bar, which the user drives.
  sendClientMessage(display, DefaultRootWindow(display),
                    SubstructureRedirectMask | SubstructureNotifyMask, window, "_NET_ACTIVE_WINDOW",
                    2);
}

void unmap(Display* display, Window window) {
  XUnmapWindow(display, window);
  XSync(display, False);
}

void map(Display* display, Window window) {
  XMapWindow(display, window);
  XSync(display, False);
}

void unmapFrame(Display* display, Window window) {
  const Window root = DefaultRootWindow(display);
  Window parent = parentOf(display, window);
  if (parent == root) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    parent = XCreateSimpleWindow(display, root, attributes.x, attributes.y,
                                 static_cast<unsigned>(attributes.width),
                                 static_cast<unsigned>(attributes.height), 0, 0, 0);
    XAddToSaveSet(display, window);  // back to the root, not destroyed, when the frame goes
    XReparentWindow(display, window, parent, 0, 0);
    XMapWindow(display, parent);
    XSync(display, False);
    waitForMapState(display, window, IsViewable);
  }
  XUnmapWindow(display, parent);
  XSync(display, False);
}

void mapFrame(Display* display, Window window) {
  XMapWindow(display, parentOf(display, window));
  XSync(display, False);
}

int wmState(Display* display, Window window) {
  const Atom property = XInternAtom(display, "WM_STATE", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  int state = -1;
  if (XGetWindowProperty(display, window, property, 0, 2, False, property, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr) {
    if (format == 32 && count > 0) {
      state = static_cast<int>(*reinterpret_cast<const unsigned long*>(data));
    }
    XFree(data);
  }
  return state;
}

std::string describeWindow(Display* display, Window window) {
  std::ostringstream text;
  const int state = wmState(display, window);
  text << "WM_STATE "
       << (state == NormalState      ? "Normal"
           : state == IconicState    ? "Iconic"
           : state == WithdrawnState ? "Withdrawn"
           : state == -1             ? "none"
                                     : std::to_string(state))
       << ", _NET_WM_STATE [";
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), 0, 64,
                         False, XA_ATOM, &type, &format, &count, &after, &data) == Success &&
      data != nullptr) {
    const auto* atoms = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long i = 0; format == 32 && i < count; ++i) {
      char* name = XGetAtomName(display, atoms[i]);
      text << (i > 0 ? " " : "") << (name != nullptr ? name : "?");
      XFree(name);
    }
    XFree(data);
  }
  XWindowAttributes attributes;
  const char* const mapStates[] = {"IsUnmapped", "IsUnviewable", "IsViewable"};
  text << "], map state "
       << (XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state >= 0 &&
                   attributes.map_state <= IsViewable
               ? mapStates[attributes.map_state]
               : "unknown");
  const Box frame = frameBox(display, window);
  text << ", frame (" << frame.left << ", " << frame.top << ")-(" << frame.right << ", "
       << frame.bottom << ")";
  return text.str();
}

bool waitForWindow(Display* display, Window window, const std::function<bool()>& holds,
                   const std::string& what, Duration timeout, const char* file, int line) {
  if (waitUntil(holds, timeout, what, file, line)) {
    return true;
  }
  support::reportFailure(file, line, "the window then: " + describeWindow(display, window));
  return false;
}

bool waitForMapState(Display* display, Window window, int state, Duration timeout, const char* file,
                     int line) {
  return waitForWindow(
      display, window,
      [&] {
        XWindowAttributes attributes;
        return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == state;
      },
      "map state " + std::to_string(state), timeout, file, line);
}

void move(Display* display, Window window, int x, int y) {
  XMoveWindow(display, window, x, y);
  XSync(display, False);
}

void closeByManager(Display* display, Window window) {
  // The window manager carries it out with WM_DELETE_WINDOW to the program.
  sendClientMessage(display, DefaultRootWindow(display),
                    SubstructureRedirectMask | SubstructureNotifyMask, window, "_NET_CLOSE_WINDOW",
                    CurrentTime);
}

Place screenPlace(Display* display, Window window) {
  Window child = 0;
  Place place{0, 0};
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &place.x, &place.y,
                        &child);
  return place;
}

Box frameBox(Display* display, Window window) {
  const Window root = DefaultRootWindow(display);
  Window frame = window;
  for (Window parent = parentOf(display, frame); parent != root && parent != 0;
       parent = parentOf(display, frame)) {
    frame = parent;
  }
  Window unused = 0;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  XGetGeometry(display, frame, &unused, &x, &y, &width, &height, &border, &depth);
  return {x, y, x + static_cast<int>(width + 2 * border),
          y + static_cast<int>(height + 2 * border)};
}

}  // namespace e2e
