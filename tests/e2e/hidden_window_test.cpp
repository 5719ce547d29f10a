// A hidden window costs next to no processor time, and drawing starts again once it shows:
// unmapped and mapped directly, hidden under an unmapped frame, and iconified and restored by
// real window managers, openbox, which unmaps an iconified window, and mutter, which keeps it
// mapped and viewable and says so only in WM_STATE and _NET_WM_STATE.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <thread>

#include "tests/e2e/cpu_time.h"
#include "tests/e2e/demo_process.h"
#include "tests/e2e/desktop.h"
#include "tests/e2e/picture_changes.h"

// After the harness, which brings in Xlib after GoogleTest.
#include <X11/Xutil.h>

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

// The cube turns: the picture below the frame-rate panel changes.
void expectTurning(Display* display, Window window) {
  afterThreeChanges(display, window, belowFramePanel);
}

// Drawing takes one core or more; a demo that rests in its event loop uses next to nothing,
// under 1% of a core.
void expectSleeping(pid_t pid) {
  constexpr Duration kWatch{3000};
  // The last frame begun before the window went away may still be in flight.
  std::this_thread::sleep_for(Duration{300});
  const Duration before = cpuTime(pid);
  const auto start = Clock::now();
  std::this_thread::sleep_for(kWatch);
  const Duration used = cpuTime(pid) - before;
  const auto watched = std::chrono::duration_cast<Duration>(Clock::now() - start);
  EXPECT_LT(used.count() * 100, watched.count())
      << used.count() << " ms of processor time in " << watched.count() << " ms hidden";
}

template <int state>
bool mapStateIs(Display* display, Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == state;
}

bool iconic(Display* display, Window window) {
  return wmState(display, window) == IconicState;
}

struct HideCase {
  const char* name;
  std::optional<Manager> manager;  // none: no window manager
  void (*hide)(Display*, Window);
  void (*show)(Display*, Window);
  bool (*hidden)(Display*, Window);  // what the hiding has done once it is done
};

void PrintTo(const HideCase& c, std::ostream* os) {
  *os << c.name;
}

class HiddenWindow : public testing::TestWithParam<HideCase> {};

TEST_P(HiddenWindow, SleepsWhileHiddenAndDrawsOnceShown) {
  const HideCase& c = GetParam();
  VirtualDisplay display;
  std::unique_ptr<WindowManager> manager;
  if (c.manager) {
    manager = std::make_unique<WindowManager>(display, *c.manager);
  }
  DemoOptions options;
  options.display = display.name();
  DemoProcess demo(options);
  const Window window =
      c.manager ? findManagedWindow(display.x(), kTitle) : findWindow(display.x(), kTitle);
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(waitForMapState(display.x(), window, IsViewable));
  ASSERT_TRUE(demo.waitForStdout(kBanner));
  expectTurning(display.x(), window);

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(testing::Message()
                 << "hidden for the " << (round == 0 ? "first" : "second") << " time");
    c.hide(display.x(), window);
    ASSERT_TRUE(waitUntil([&] { return c.hidden(display.x(), window); }, kPatience, "hidden"));
    expectSleeping(demo.pid());
    c.show(display.x(), window);
    ASSERT_TRUE(waitForMapState(display.x(), window, IsViewable));
    ASSERT_TRUE(waitUntil([&] { return !iconic(display.x(), window); }, kPatience, "shown"));
    expectTurning(display.x(), window);
  }

  pressKey(display.x(), window, XK_q);
  EXPECT_EQ(demo.waitForExit(), 1);
  EXPECT_EQ(demo.out(), kBanner);
  EXPECT_EQ(demo.err(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, HiddenWindow,
    testing::Values(HideCase{"Unmapped", {}, unmap, map, mapStateIs<IsUnmapped>},
                    HideCase{
                        "UnderUnmappedFrame", {}, unmapFrame, mapFrame, mapStateIs<IsUnviewable>},
                    HideCase{"Iconified", Manager::Openbox, iconify, restore, iconic},
                    HideCase{"IconifiedUnderMutter", Manager::Mutter, iconify, restore, iconic}),
    [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace e2e
