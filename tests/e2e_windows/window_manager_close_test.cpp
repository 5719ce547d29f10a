// A Windows build's window closed through a real window manager, openbox, as its close button
// or a task bar closes it: Wine hands the window manager's request on as WM_CLOSE, and the
// program ends with status 1, its banner alone on standard output.
#include <gtest/gtest.h>

#include "tests/e2e/demo_process.h"
#include "tests/e2e/desktop.h"
#include "tests/e2e/x_input.h"

namespace e2e {
namespace {

TEST(WindowsWindowManager, CloseEndsWithStatusOne) {
  VirtualDisplay display;
  WindowManager manager(display);
  DemoOptions options;
  options.display = display.name();
  DemoProcess demo(options);
  const Window window = findManagedWindow(display.x(), kTitle, 3 * kPatience);
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(waitForMapState(display.x(), window, IsViewable));
  ASSERT_TRUE(demo.waitForStdout(kBanner));

  // _NET_CLOSE_WINDOW: the window manager's own close, which it carries out with
  // WM_DELETE_WINDOW to the program.
  sendClientMessage(display.x(), DefaultRootWindow(display.x()),
                    SubstructureRedirectMask | SubstructureNotifyMask, window, "_NET_CLOSE_WINDOW",
                    CurrentTime);
  EXPECT_EQ(demo.waitForExit(), 1);
  EXPECT_EQ(demo.out(), kBanner);
  EXPECT_EQ(demo.err(), "");
}

}  // namespace
}  // namespace e2e
