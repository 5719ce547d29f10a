// Starting the demo on its display and waiting for its window and banner.
#include "tests/e2e/running_demo.h"

#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace e2e {
namespace {

DemoOptions onDisplay(DemoOptions options, const VirtualDisplay& display) {
  options.display = display.name();
  return options;
}

std::unique_ptr<WindowManager> startManager(Desktop desktop, const VirtualDisplay& display) {
  // The null for a bare display is also what awaitWindow tests to choose how it looks for the
  // window.
  return desktop == Desktop::Bare ? nullptr : std::make_unique<WindowManager>(display, desktop);
}

}  // namespace

RunningDemo::RunningDemo(DemoOptions options, Desktop desktop)
    : RunningDemo(std::make_unique<VirtualDisplay>(), nullptr, std::move(options), desktop) {}

RunningDemo::RunningDemo(const VirtualDisplay& display, DemoOptions options, Desktop desktop)
    : RunningDemo(nullptr, &display, std::move(options), desktop) {}

// The public constructors pass either `own` or `shared` and null for the other. Members are
// initialised in the order the class declares them, and that order matters: display_ needs own_,
// the manager needs the display, and stdoutClosed_ has to read the options before they are moved
// into process_. Destruction runs in reverse, so the demo's process object goes before its manager
// and display.
RunningDemo::RunningDemo(std::unique_ptr<VirtualDisplay> own, const VirtualDisplay* shared,
                         DemoOptions options, Desktop desktop)
    : own_(std::move(own)),
      display_(own_ != nullptr ? own_.get() : shared),
      manager_(startManager(desktop, *display_)),
      stdoutClosed_(options.stdoutUnread ||
                    std::count(options.closed.begin(), options.closed.end(), STDOUT_FILENO) > 0),
      process_(onDisplay(std::move(options), *display_)) {}

bool RunningDemo::awaitWindow(bool viewable) {
  if (manager_ != nullptr) {
    window_ = findManagedWindow(x(), kTitle);  // awaited by its events: only a hang times out
    // With `viewable` false, finding the window is enough: an iconic one is not mapped, and
    // waiting for IsViewable would run into the timeout.
    if (window_ == 0 || (viewable && !waitForMapState(x(), window_, IsViewable))) {
      ADD_FAILURE() << "no viewable window under the window manager";
      return false;
    }
  } else {
    window_ = findWindow(x(), kTitle);
    if (window_ == 0) {
      return false;  // findWindow has reported it
    }
  }
  if (!stdoutClosed_ && !process_.waitForStdout(kBanner)) {
    ADD_FAILURE() << "no banner, but: " << process_.out();
    return false;
  }
  return true;
}

void RunningDemo::quit(const std::string& heard) {
  press(XK_q);
  // A demo that does not end yields an empty optional, which differs from 1 and so fails here too.
  EXPECT_EQ(process_.waitForExit(), 1);
  EXPECT_EQ(process_.out(), kBanner + heard);
  EXPECT_EQ(process_.err(), "");
}

}  // namespace e2e
