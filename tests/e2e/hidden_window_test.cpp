// A hidden window costs next to no processor time, and drawing starts again once it shows:
// unmapped and mapped directly, and iconified and restored by a real window manager.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <thread>

#include "tests/e2e/cpu_time.h"
#include "tests/e2e/picture_changes.h"
#include "tests/e2e/running_demo.h"

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

// The cube turns: the picture below the frame-rate panel changes.
void expectTurning(Display* display, Window window) {
  afterThreeChanges(display, window, belowFramePanel);
}

// Drawing takes one core or more; a demo that sleeps in its event loop uses next to nothing.
void expectSleeping(pid_t pid) {
  constexpr Duration kWatch{3000};
  // The last frame begun before the window went away may still be in flight.
  std::this_thread::sleep_for(Duration{300});
  const Duration before = cpuTime(pid);
  const auto start = Clock::now();
  std::this_thread::sleep_for(kWatch);
  const Duration used = cpuTime(pid) - before;
  const auto watched = std::chrono::duration_cast<Duration>(Clock::now() - start);
  EXPECT_LT(used.count() * 20, watched.count())
      << used.count() << " ms of processor time in " << watched.count() << " ms hidden";
}

struct HideCase {
  const char* name;
  Desktop desktop;
  void (*hide)(Display*, Window);
  void (*show)(Display*, Window);
};

void PrintTo(const HideCase& c, std::ostream* os) {
  *os << c.name;
}

class HiddenWindow : public testing::TestWithParam<HideCase> {};

TEST_P(HiddenWindow, SleepsWhileHiddenAndDrawsOnceShown) {
  const HideCase& c = GetParam();
  RunningDemo demo({}, c.desktop);
  ASSERT_TRUE(demo.awaitWindow());
  Display* const x = demo.x();
  const Window window = demo.window();
  ASSERT_TRUE(waitForMapState(x, window, IsViewable));
  expectTurning(x, window);

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(testing::Message()
                 << "hidden for the " << (round == 0 ? "first" : "second") << " time");
    c.hide(x, window);
    ASSERT_TRUE(waitForMapState(x, window, IsUnmapped));
    expectSleeping(demo.process().pid());
    c.show(x, window);
    ASSERT_TRUE(waitForMapState(x, window, IsViewable));
    expectTurning(x, window);
  }

  demo.press(XK_q);
  EXPECT_EQ(demo.process().waitForExit(), 1);
  EXPECT_EQ(demo.process().out(), kBanner);
  EXPECT_EQ(demo.process().err(), "");
}

INSTANTIATE_TEST_SUITE_P(Ways, HiddenWindow,
                         testing::Values(HideCase{"Unmapped", Desktop::Bare, unmap, map},
                                         HideCase{"Iconified", Desktop::WindowManager, iconify,
                                                  restore}),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace e2e
