// Started with a small stack, as `ulimit -s` gives one, the real binary opens its window, draws
// and quits as usual: nothing image-sized of the program's own lives on the stack.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include "tests/e2e/picture_changes.h"
#include "tests/e2e/running_demo.h"

namespace e2e {
namespace {

class SmallStack : public testing::TestWithParam<int> {};

// 64 KiB is the size of the texture image alone; 48 KiB is as little as Mesa's own demo
// programs start with.
TEST_P(SmallStack, DrawsAndQuitsAsUsual) {
  DemoOptions options;
  options.stackKiB = GetParam();
  RunningDemo demo(options);
  ASSERT_TRUE(demo.awaitWindow()) << "no window with a stack of " << GetParam() << " KiB";
  afterThreeChanges(demo.x(), demo.window(), framePanel);
  demo.press(XK_q);
  EXPECT_EQ(demo.process().waitForExit(), 1);
  EXPECT_EQ(demo.process().out(), kBanner);
  EXPECT_EQ(demo.process().err(), "");
}

INSTANTIATE_TEST_SUITE_P(Limits, SmallStack, testing::Values(64, 48), [](const auto& instance) {
  return std::to_string(instance.param) + "KiB";
});

}  // namespace
}  // namespace e2e
