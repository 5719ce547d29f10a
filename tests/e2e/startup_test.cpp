// The real binary at start-up: its exact output, its window as the X server sees it, and
// frames that keep coming with nobody touching the keyboard.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include "tests/e2e/picture_changes.h"
#include "tests/e2e/running_demo.h"

namespace e2e {
namespace {

// GLUT takes the command line first; arguments it does not know must change nothing.
class Startup : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(Startup, PrintsBannerAndOpensTitledWindow) {
  DemoOptions options;
  options.args = GetParam();
  RunningDemo demo(options);

  ASSERT_TRUE(demo.awaitWindow()) << "no window titled exactly " << kTitle;
  // Its own display: the demo's is the one window there.
  const std::vector<Window> windows = mappedTopLevelWindows(demo.x());
  ASSERT_EQ(windows.size(), 1u);
  const Window window = windows[0];
  EXPECT_EQ(windowTitle(demo.x(), window), kTitle);
  EXPECT_EQ(windowSize(demo.x(), window), (Size{300, 300}));

  pressKey(demo.x(), window, XK_Escape);
  EXPECT_EQ(demo.process().waitForExit(), 1);
  EXPECT_EQ(demo.process().out(), kBanner);  // nothing before it, nothing after it
  EXPECT_EQ(demo.process().err(), "");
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
  RunningDemo demo;
  ASSERT_TRUE(demo.awaitWindow());

  afterThreeChanges(demo.x(), demo.window(), wholeWindow);
}

}  // namespace
}  // namespace e2e
