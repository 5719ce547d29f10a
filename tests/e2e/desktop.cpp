// Window-manager requests and window state, through Xlib and the conventions the window
// manager follows (ICCCM and EWMH).
#include "tests/e2e/desktop.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "tests/support/report.h"

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

// A window property of 32-bit items of `type`, such as the root's client list; empty if it is
// not set.
std::vector<unsigned long> items(Display* display, Window window, const char* property, Atom type) {
  std::vector<unsigned long> values;
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, 4096, False,
                         type, &actual, &format, &count, &after, &data) == Success &&
      data != nullptr) {
    if (format == 32) {
      const auto* first = reinterpret_cast<const unsigned long*>(data);
      values.assign(first, first + count);
    }
    XFree(data);
  }
  return values;
}

std::vector<Window> windowList(Display* display, Window window, const char* property) {
  return items(display, window, property, XA_WINDOW);
}

// The first of a CARDINAL property's items, or kNoDesktop. Xlib hands a 32-bit item over in a
// long, sign-extended: 0xFFFFFFFF comes as -1.
long cardinal(Display* display, Window window, const char* property) {
  const std::vector<unsigned long> values = items(display, window, property, XA_CARDINAL);
  return values.empty() ? kNoDesktop : static_cast<long>(static_cast<std::uint32_t>(values[0]));
}

// The window with which a window manager that follows EWMH names itself, while it runs: a child
// window of its own that names itself too; 0 if none.
Window checkWindow(Display* display) {
  const std::vector<Window> check =
      windowList(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK");
  return !check.empty() && windowList(display, check[0], "_NET_SUPPORTING_WM_CHECK") == check
             ? check[0]
             : 0;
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

// openbox's defaults, but for the animation of iconify and restore (while the frame grows back,
// it clips the window, and the server refuses to read the pixels of a clipped window), and with
// two desktops.
constexpr char kOpenboxConfig[] =
    "<?xml version=\"1.0\"?>\n"
    "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
    "  <theme><animateIconify>no</animateIconify></theme>\n"
    "  <desktops><number>2</number></desktops>\n"
    "</openbox_config>\n";
// kwin's defaults, but with two desktops.
constexpr char kKwinConfig[] = "[Desktops]\nNumber=2\nRows=1\n";
// i3 starts its first-run wizard without a configuration; this one adds nothing to its defaults
// but a font that every system has.
constexpr char kI3Config[] = "font pango:monospace 8\n";

bool writeFile(const std::string& path, const char* text) {
  FILE* file = std::fopen(path.c_str(), "w");
  const bool written = file != nullptr && std::fputs(text, file) >= 0;
  return (file != nullptr && std::fclose(file) == 0) && written;
}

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
  void (WindowManager::*start)(const VirtualDisplay&, bool replace);
};
constexpr ManagerRow kManagers[] = {
    {Desktop::Openbox, "openbox", &WindowManager::startOpenbox},
    {Desktop::Mutter, "mutter", &WindowManager::startMutter},
    {Desktop::Kwin, "kwin_x11", &WindowManager::startKwin},
    {Desktop::KwinUncomposited, "kwin_x11 without compositing",
     &WindowManager::startKwinUncomposited},
    {Desktop::Xfwm4, "xfwm4", &WindowManager::startXfwm4},
    {Desktop::I3, "i3", &WindowManager::startI3},
    {Desktop::Dwm, "dwm", &WindowManager::startDwm},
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

WindowManager::WindowManager(const VirtualDisplay& display, Desktop desktop, Start start) {
  const ManagerRow* const row = managerOf(desktop);
  if (row == nullptr) {
    ADD_FAILURE() << "a bare X server has no window manager to start";
    return;
  }
  char folder[] = "/tmp/cubedemo-manager-XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    ADD_FAILURE() << "cannot make a folder for the window manager";
    return;
  }
  folder_ = folder;
  if (display.x() == nullptr) {
    return;
  }
  const Window before = start == Start::Replacing ? checkWindow(display.x()) : 0;
  (this->*row->start)(display, start == Start::Replacing);
  if (manager_ == nullptr) {
    return;
  }
  const char* const name = row->name;
  // The tick only notices the window manager ending before it got so far.
  bool ended = false;
  const bool ready = untilRootChangesTo(display.x(), kHangBound, Duration{200}, [&] {
    ended = ended || manager_->ended();
    const Window check = checkWindow(display.x());
    return ended || (check != 0 && check != before);
  });
  if (!ready || ended) {
    ADD_FAILURE() << name << (ended ? " ended before it was" : " was not")
                  << " ready to manage windows";
  }
}

void WindowManager::launch(const VirtualDisplay& display, std::vector<std::string> argv,
                           std::vector<std::string> environment) {
  environment.push_back("DISPLAY=" + display.name());
  support::Launch launch;
  launch.argv = std::move(argv);
  launch.environment = support::environmentWith(environment);
  launch.out = launch.err = support::kDevNull;
  launch.endSignal = SIGTERM;
  manager_ = std::make_unique<support::ChildProcess>(launch);
}

std::string WindowManager::startBus() {
  const std::string socket = folder_ + "/bus";
  const std::string address = "unix:path=" + socket;
  support::Launch bus;
  bus.argv = {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + address};
  bus.out = bus.err = support::kDevNull;
  bus.endSignal = SIGTERM;
  bus_ = std::make_unique<support::ChildProcess>(bus);
  if (!waitUntil([&] { return access(socket.c_str(), F_OK) == 0; }, kHangBound,
                 "the window manager's session bus")) {
    return "";
  }
  return address;
}

std::string WindowManager::writeConfig(const char* file, const char* text) {
  const std::string path = folder_ + "/" + file;
  if (!writeFile(path, text)) {
    ADD_FAILURE() << "cannot write the window manager's " << file;
    return "";
  }
  return path;
}

// The option with which openbox, kwin, xfwm4 and i3 take over from the manager that runs.
std::vector<std::string> WindowManager::replacing(std::vector<std::string> argv, bool replace) {
  if (replace) {
    argv.emplace_back("--replace");
  }
  return argv;
}

void WindowManager::startOpenbox(const VirtualDisplay& display, bool replace) {
  const std::string config = writeConfig("rc.xml", kOpenboxConfig);
  if (!config.empty()) {
    launch(display, replacing({"openbox", "--config-file", config}, replace));
  }
}

void WindowManager::startMutter(const VirtualDisplay& display, bool /*replace: always*/) {
  const std::string bus = startBus();
  if (bus.empty()) {
    return;
  }
  // Its settings in memory: the tests' HOME may not be writable.
  launch(display, {"mutter", "--x11", "--replace", "--sm-disable"},
         {"DBUS_SESSION_BUS_ADDRESS=" + bus, "GSETTINGS_BACKEND=memory"});
}

void WindowManager::startKwin(const VirtualDisplay& display, bool replace) {
  startKwinWith(display, replace, true);
}

void WindowManager::startKwinUncomposited(const VirtualDisplay& display, bool replace) {
  startKwinWith(display, replace, false);
}

// kwin_x11 runs as KDE Plasma's X11 session runs it, on Qt's X11 platform, with a session bus;
// its configuration, cache and data in the manager's folder, as the tests' HOME may not be
// writable. KWIN_COMPOSE=N is kwin's own switch for compositing off.
void WindowManager::startKwinWith(const VirtualDisplay& display, bool replace, bool composited) {
  const std::string config = folder_ + "/config";
  if (mkdir(config.c_str(), 0700) != 0 || writeConfig("config/kwinrc", kKwinConfig).empty()) {
    return;
  }
  const std::string bus = startBus();
  if (bus.empty()) {
    return;
  }
  std::vector<std::string> environment = {
      "DBUS_SESSION_BUS_ADDRESS=" + bus, "QT_QPA_PLATFORM=xcb",      "XDG_CONFIG_HOME=" + config,
      "XDG_CACHE_HOME=" + folder_,       "XDG_DATA_HOME=" + folder_, "XDG_RUNTIME_DIR=" + folder_};
  if (!composited) {
    environment.emplace_back("KWIN_COMPOSE=N");
  }
  launch(display, replacing({"kwin_x11"}, replace), environment);
}

// xfwm4 with its defaults (compositing on, four workspaces), which it keeps without its
// settings daemon.
void WindowManager::startXfwm4(const VirtualDisplay& display, bool replace) {
  const std::string bus = startBus();
  if (bus.empty()) {
    return;
  }
  launch(display, replacing({"xfwm4"}, replace),
         {"DBUS_SESSION_BUS_ADDRESS=" + bus, "XDG_CACHE_HOME=" + folder_});
}

void WindowManager::startI3(const VirtualDisplay& display, bool replace) {
  const std::string config = writeConfig("i3.config", kI3Config);
  if (!config.empty()) {
    launch(display, replacing({"i3", "-c", config}, replace));
  }
}

// dwm has no way to take over from another manager.
void WindowManager::startDwm(const VirtualDisplay& display, bool /*replace*/) {
  launch(display, {"dwm"});
}

void WindowManager::end(int signal) {
  if (manager_ != nullptr) {
    manager_->stop(signal);
  }
}

WindowManager::~WindowManager() {
  manager_.reset();  // stopped
  bus_.reset();
  if (!folder_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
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

void showDesktop(Display* display, long desktop) {
  const Window root = DefaultRootWindow(display);
  sendClientMessage(display, root, SubstructureRedirectMask | SubstructureNotifyMask, root,
                    "_NET_CURRENT_DESKTOP", desktop);
}

void moveToDesktop(Display* display, Window window, long desktop) {
  // 2: the source, a pager the user drives.
  sendClientMessage(display, DefaultRootWindow(display),
                    SubstructureRedirectMask | SubstructureNotifyMask, window, "_NET_WM_DESKTOP",
                    {desktop, 2});
}

void changeState(Display* display, Window window, bool add, const char* state) {
  sendClientMessage(display, DefaultRootWindow(display),
                    SubstructureRedirectMask | SubstructureNotifyMask, window, "_NET_WM_STATE",
                    {add ? 1 : 0, static_cast<long>(XInternAtom(display, state, False)), 0, 2});
}

void i3Command(const VirtualDisplay& display, const std::string& command) {
  support::Launch launch;
  launch.argv = {"i3-msg", command};
  launch.environment = support::environmentWith({"DISPLAY=" + display.name()});
  launch.out = launch.err = support::kDevNull;
  support::ChildProcess message(launch);
  message.wait();
  EXPECT_TRUE(WIFEXITED(message.status()) && WEXITSTATUS(message.status()) == 0)
      << "i3-msg " << command << " failed";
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

bool hasState(Display* display, Window window, const char* state) {
  const std::vector<unsigned long> atoms = items(display, window, "_NET_WM_STATE", XA_ATOM);
  return std::count(atoms.begin(), atoms.end(), XInternAtom(display, state, False)) > 0;
}

bool allowsAction(Display* display, Window window, const char* action) {
  const std::vector<unsigned long> atoms =
      items(display, window, "_NET_WM_ALLOWED_ACTIONS", XA_ATOM);
  return std::count(atoms.begin(), atoms.end(), XInternAtom(display, action, False)) > 0;
}

long windowDesktop(Display* display, Window window) {
  return cardinal(display, window, "_NET_WM_DESKTOP");
}

long currentDesktop(Display* display) {
  return cardinal(display, DefaultRootWindow(display), "_NET_CURRENT_DESKTOP");
}

bool managerHoldsScreen(Display* display) {
  return XGetSelectionOwner(display, XInternAtom(display, "WM_S0", False)) != None;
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
  const auto desktopText = [](long desktop) {
    return desktop == kNoDesktop      ? std::string("none")
           : desktop == kEveryDesktop ? std::string("every")
                                      : std::to_string(desktop);
  };
  text << "], desktop " << desktopText(windowDesktop(display, window)) << " of current "
       << desktopText(currentDesktop(display)) << ", WM_S0 "
       << (managerHoldsScreen(display) ? "held" : "free");
  XWindowAttributes attributes;
  const char* const mapStates[] = {"IsUnmapped", "IsUnviewable", "IsViewable"};
  text << ", map state "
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
