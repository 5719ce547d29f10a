// The real binary at start-up: its exact output, its window as the X server sees it, and
// frames that keep coming with nobody touching the keyboard.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include "tests/e2e/demo_process.h"
#include "tests/e2e/picture_changes.h"

namespace e2e {
namespace {

// GLUT takes the command line first; arguments it does not know must change nothing.
class Startup : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(Startup, PrintsBannerAndOpensTitledWindow) {
  VirtualDisplay display;
  DemoOptions options;
  options.display = display.name();
  options.args = GetParam();
  DemoProcess demo(options);

  ASSERT_NE(findWindow(display.x(), kTitle), 0u) << "no window titled exactly " << kTitle;
  // Its own display: the demo's is the one window there.
  const std::vector<Window> windows = mappedTopLevelWindows(display.x());
  ASSERT_EQ(windows.size(), 1u);
  const Window window = windows[0];
  EXPECT_EQ(windowTitle(display.x(), window), kTitle);
  EXPECT_EQ(windowSize(display.x(), window), (Size{300, 300}));

  ASSERT_TRUE(demo.waitForStdout(kBanner));
  pressKey(display.x(), window, XK_Escape);
  EXPECT_EQ(demo.waitForExit(), 1);
  EXPECT_EQ(demo.out(), kBanner);  // nothing before it, nothing after it
  EXPECT_EQ(demo.err(), "");
}

INSTANTIATE_TEST_SUITE_P(Arguments, Startup,
                         testing::Values(std::vector<std::string>{},
                                         std::vector<std::string>{"--no-such-option", "extra"}),
                         [](const auto& instance) {
                           return instance.param.empty() ? "None" : "Unknown";
                         });

// The idle callback draws: with no input at all, the picture goes on changing. Three changes
// in a row rule out a one-off repaint on exposure.
TEST(Frames, KeepComingWithoutInput) {
  VirtualDisplay display;
  DemoOptions options;
  options.display = display.name();
  DemoProcess demo(options);
  const Window window = findWindow(display.x(), kTitle);
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(demo.waitForStdout(kBanner));

  afterThreeChanges(display.x(), window, wholeWindow);
}

}  // namespace
}  // namespace e2e
