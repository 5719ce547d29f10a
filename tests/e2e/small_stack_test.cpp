// Started with a small stack, as `ulimit -s` gives one, the real binary opens its window, draws
// every mode and quits as usual: nothing large of the program's own lives on the stack.
// Mesa's shader cache is off and HOME cannot be written, as for a user with no home, so that
// llvmpipe compiles every shader on this stack, which a warm cache would spare it.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <string>

#include "scene/modes.h"
#include "tests/e2e/picture_changes.h"
#include "tests/e2e/running_demo.h"

namespace e2e {
namespace {

class SmallStack : public testing::TestWithParam<int> {};

// 80 KiB is what the demo promises. With no shader cache, llvmpipe's code generator needs 56
// to 64 KiB of it at start-up, by where the kernel's random offset puts the stack's first
// frame; the sanitizers' larger frames take some more.
TEST_P(SmallStack, DrawsEveryModeAndQuitsAsUsual) {
  DemoOptions options;
  options.stackKiB = GetParam();
  // HOME and the cache folder are directories that are not there.
  options.environment = {"MESA_SHADER_CACHE_DISABLE=true", "HOME=/nonexistent",
                         "XDG_CACHE_HOME=/nonexistent/.cache"};
  RunningDemo demo(options);
  ASSERT_TRUE(demo.awaitWindow()) << "no window with a stack of " << GetParam() << " KiB";
  afterThreeChanges(demo.x(), demo.window(), framePanel);
  // Each mode makes llvmpipe compile shaders of its own. A lower-case letter's keysym is its
  // code.
  for (const Mode& mode : kModes) {
    demo.press(static_cast<KeySym>(mode.key));
  }
  afterThreeChanges(demo.x(), demo.window(), framePanel);
  demo.press(XK_q);
  EXPECT_EQ(demo.process().waitForExit(), 1);
  EXPECT_EQ(demo.process().out(), kBanner);
  EXPECT_EQ(demo.process().err(), "");
}

INSTANTIATE_TEST_SUITE_P(Limits, SmallStack, testing::Values(80), [](const auto& instance) {
  return std::to_string(instance.param) + "KiB";
});

}  // namespace
}  // namespace e2e
