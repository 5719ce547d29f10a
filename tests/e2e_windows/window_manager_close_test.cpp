// A Windows build's window closed through a real window manager, openbox, as its close button
// or a task bar closes it: Wine hands the window manager's request on as WM_CLOSE, and the
// program ends with status 1, its banner alone on standard output.
#include <gtest/gtest.h>

#include "tests/e2e/running_demo.h"

namespace e2e {
namespace {

TEST(WindowsWindowManager, CloseEndsWithStatusOne) {
  RunningDemo demo({}, Desktop::Openbox);
  ASSERT_TRUE(demo.awaitWindow());

  // _NET_CLOSE_WINDOW: the window manager's own close, which it carries out with
  // WM_DELETE_WINDOW to the program.
  sendClientMessage(demo.x(), DefaultRootWindow(demo.x()),
                    SubstructureRedirectMask | SubstructureNotifyMask, demo.window(),
                    "_NET_CLOSE_WINDOW", CurrentTime);
  EXPECT_EQ(demo.process().waitForExit(), 1);
  EXPECT_EQ(demo.process().out(), kBanner);
  EXPECT_EQ(demo.process().err(), "");
}

}  // namespace
}  // namespace e2e
