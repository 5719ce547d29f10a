// Started with a small stack, as `ulimit -s` gives one, the real binary opens its window, draws
// and quits as usual: nothing image-sized of the program's own lives on the stack.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include "tests/e2e/demo_process.h"
#include "tests/e2e/picture_changes.h"

namespace e2e {
namespace {

class SmallStack : public testing::TestWithParam<int> {};

// 64 KiB is the size of the texture image alone; 48 KiB is as little as Mesa's own demo
// programs start with.
TEST_P(SmallStack, DrawsAndQuitsAsUsual) {
  VirtualDisplay display;
  DemoOptions options;
  options.display = display.name();
  options.stackKiB = GetParam();
  DemoProcess demo(options);
  const Window window = findWindow(display.x(), kTitle);
  ASSERT_NE(window, 0u) << "no window with a stack of " << GetParam() << " KiB";
  ASSERT_TRUE(demo.waitForStdout(kBanner));
  afterThreeChanges(display.x(), window, framePanel);
  pressKey(display.x(), window, XK_q);
  EXPECT_EQ(demo.waitForExit(), 1);
  EXPECT_EQ(demo.out(), kBanner);
  EXPECT_EQ(demo.err(), "");
}

INSTANTIATE_TEST_SUITE_P(Limits, SmallStack, testing::Values(64, 48), [](const auto& instance) {
  return std::to_string(instance.param) + "KiB";
});

}  // namespace
}  // namespace e2e
