// Started with a small stack, as `ulimit -s` gives one, the real binary opens its window, draws
// every mode and quits as usual: nothing large of the program's own lives on the stack.
// Mesa's shader cache is off and HOME cannot be written, as for a user with no home, so that
// llvmpipe compiles every shader on this stack, which a warm cache would spare it.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/e2e/demo_process.h"
#include "tests/e2e/picture_changes.h"

namespace e2e {
namespace {

// Sets an environment variable, which the demo inherits, for the life of the test.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name))
      old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedVariable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class SmallStack : public testing::TestWithParam<int> {};

// 80 KiB is what the demo promises. With no shader cache, llvmpipe's code generator needs 56
// to 64 KiB of it at start-up, by where the kernel's random offset puts the stack's first
// frame; the sanitizers' larger frames take some more.
TEST_P(SmallStack, DrawsEveryModeAndQuitsAsUsual) {
  const ScopedVariable noCache("MESA_SHADER_CACHE_DISABLE", "true");
  const ScopedVariable noHome("HOME", "/nonexistent");  // a directory that is not there
  const ScopedVariable noCacheHome("XDG_CACHE_HOME", "/nonexistent/.cache");
  VirtualDisplay display;
  DemoOptions options;
  options.display = display.name();
  options.stackKiB = GetParam();
  DemoProcess demo(options);
  const Window window = findWindow(display.x(), kTitle);
  ASSERT_NE(window, 0u) << "no window with a stack of " << GetParam() << " KiB";
  ASSERT_TRUE(demo.waitForStdout(kBanner));
  afterThreeChanges(display.x(), window, framePanel);
  // Each mode makes llvmpipe compile shaders of its own.
  for (const KeySym key : {XK_l, XK_t, XK_b, XK_a, XK_f, XK_m}) pressKey(display.x(), window, key);
  afterThreeChanges(display.x(), window, framePanel);
  pressKey(display.x(), window, XK_q);
  EXPECT_EQ(demo.waitForExit(), 1);
  EXPECT_EQ(demo.out(), kBanner);
  EXPECT_EQ(demo.err(), "");
}

INSTANTIATE_TEST_SUITE_P(Limits, SmallStack, testing::Values(80), [](const auto& instance) {
  return std::to_string(instance.param) + "KiB";
});

}  // namespace
}  // namespace e2e
