// The fixture most end-to-end tests start from: the real demo running on a display, its window
// found and its banner written. A test writes
//   DemoOptions options;  // the display is filled in
//   options.args = {"-geometry", "120x90"};
//   RunningDemo demo(options);
//   ASSERT_TRUE(demo.awaitWindow());
//   demo.press(XK_q);
//   EXPECT_EQ(demo.process().waitForExit(), 1);
// and reaches the display through demo.x() and the window through demo.window().
#pragma once

// First: it brings in GoogleTest before the X headers, whose macros would break it.
#include "tests/e2e/demo_process.h"
#include "tests/e2e/desktop.h"

#include <memory>

namespace e2e {

class RunningDemo {
 public:
  // Starts the demo on a private display of its own, or on `display`, which several starts in
  // one test share, or which the test watches from before the demo starts.
  explicit RunningDemo(DemoOptions options = {}, Desktop desktop = Desktop::Bare);
  RunningDemo(const VirtualDisplay& display, DemoOptions options, Desktop desktop = Desktop::Bare);

  // Waits for the window (under a window manager, in whose client list it is found, until it is
  // viewable too unless `viewable` is false, as for a window opened iconic), and for the banner,
  // which the demo writes just before its event loop, unless it started without stdout. False,
  // with the failure reported, if either does not come.
  bool awaitWindow(bool viewable = true);

  Display* x() const { return display_->x(); }
  const VirtualDisplay& display() const { return *display_; }
  Window window() const { return window_; }
  DemoProcess& process() { return process_; }
  WindowManager* manager() const { return manager_.get(); }  // null on a bare X server

  // Types one key into the window through XTest (x_input.h).
  void press(KeySym key) const { pressKey(x(), window_, key); }

  // Quits with q, and expects the end of a quit key: status 1, the banner and then `heard` on
  // standard output, and nothing on standard error.
  void quit(const std::string& heard = "");

 private:
  RunningDemo(std::unique_ptr<VirtualDisplay> own, const VirtualDisplay* shared,
              DemoOptions options, Desktop desktop);

  std::unique_ptr<VirtualDisplay> own_;  // the display of its own, if it has one
  const VirtualDisplay* display_;
  std::unique_ptr<WindowManager> manager_;  // started before the demo
  bool stdoutClosed_;
  DemoProcess process_;
  Window window_ = 0;
};

}  // namespace e2e
