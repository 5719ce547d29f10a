// A hidden window costs next to no processor time, and drawing starts again once it shows:
// unmapped and mapped directly, and iconified and restored by a real window manager.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "tests/e2e/cpu_time.h"
#include "tests/e2e/demo_process.h"
#include "tests/e2e/desktop.h"
#include "tests/e2e/picture_changes.h"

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
  bool windowManager;
  void (*hide)(Display*, Window);
  void (*show)(Display*, Window);
};

void PrintTo(const HideCase& c, std::ostream* os) {
  *os << c.name;
}

class HiddenWindow : public testing::TestWithParam<HideCase> {};

TEST_P(HiddenWindow, SleepsWhileHiddenAndDrawsOnceShown) {
  const HideCase& c = GetParam();
  VirtualDisplay display;
  std::unique_ptr<WindowManager> manager;
  if (c.windowManager) {
    manager = std::make_unique<WindowManager>(display);
  }
  DemoOptions options;
  options.display = display.name();
  DemoProcess demo(options);
  const Window window =
      c.windowManager ? findManagedWindow(display.x(), kTitle) : findWindow(display.x(), kTitle);
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(waitForMapState(display.x(), window, IsViewable));
  ASSERT_TRUE(demo.waitForStdout(kBanner));
  expectTurning(display.x(), window);

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(testing::Message()
                 << "hidden for the " << (round == 0 ? "first" : "second") << " time");
    c.hide(display.x(), window);
    ASSERT_TRUE(waitForMapState(display.x(), window, IsUnmapped));
    expectSleeping(demo.pid());
    c.show(display.x(), window);
    ASSERT_TRUE(waitForMapState(display.x(), window, IsViewable));
    expectTurning(display.x(), window);
  }

  pressKey(display.x(), window, XK_q);
  EXPECT_EQ(demo.waitForExit(), 1);
  EXPECT_EQ(demo.out(), kBanner);
  EXPECT_EQ(demo.err(), "");
}

INSTANTIATE_TEST_SUITE_P(Ways, HiddenWindow,
                         testing::Values(HideCase{"Unmapped", false, unmap, map},
                                         HideCase{"Iconified", true, iconify, restore}),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace e2e
