// A hidden window costs next to no processor time, and drawing starts again once it shows:
// unmapped and mapped directly, hidden under an unmapped frame, moved off the screen, and
// iconified and restored by real window managers, openbox, which unmaps an iconified window,
// and mutter, which keeps it mapped and viewable and says so only in WM_STATE and
// _NET_WM_STATE. A window manager that ends leaves those on the window, which the server maps
// again, and a window opened iconic is never mapped until it is restored.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include "tests/e2e/cpu_time.h"
#include "tests/e2e/picture_changes.h"
#include "tests/e2e/running_demo.h"

// After the harness, which brings in Xlib after GoogleTest.
#include <X11/Xutil.h>

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

// The cube turns: the picture below the frame-rate panel changes.
void expectTurning(Display* display, Window window) {
  afterThreeChanges(display, window, belowFramePanel);
}

// Drawing takes one core or more; a demo that rests in its event loop uses next to nothing: a
// few thousandths of a core for the visibility polls, about 1% in the sanitizer build. The
// kernel counts processor time in steps of 10 ms, 0.33% of the watch, so the bound is 2%.
void expectSleeping(pid_t pid) {
  constexpr Duration kWatch{3000};
  // The last frame begun before the window went away may still be in flight.
  std::this_thread::sleep_for(Duration{300});
  const Duration before = cpuTime(pid);
  const auto start = Clock::now();
  std::this_thread::sleep_for(kWatch);
  const Duration used = cpuTime(pid) - before;
  const auto watched = std::chrono::duration_cast<Duration>(Clock::now() - start);
  EXPECT_LT(used.count() * 50, watched.count())
      << used.count() << " ms of processor time in " << watched.count() << " ms hidden";
}

// A drawing demo takes a core or more of processor time, a resting one next to nothing; a fifth
// of a core tells them apart on a loaded machine too.
void expectBusy(pid_t pid) {
  constexpr Duration kWatch{1000};
  const Duration before = cpuTime(pid);
  const auto start = Clock::now();
  std::this_thread::sleep_for(kWatch);
  const Duration used = cpuTime(pid) - before;
  const auto watched = std::chrono::duration_cast<Duration>(Clock::now() - start);
  EXPECT_GT(used.count() * 5, watched.count())
      << used.count() << " ms of processor time in " << watched.count() << " ms shown";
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
  Desktop desktop;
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
    const auto hidden = [&] { return c.hidden(x, window); };
    ASSERT_TRUE(waitForWindow(x, window, hidden, "hidden"));
    expectSleeping(demo.process().pid());
    c.show(x, window);
    ASSERT_TRUE(waitForMapState(x, window, IsViewable));
    const auto shown = [&] { return !iconic(x, window); };
    ASSERT_TRUE(waitForWindow(x, window, shown, "shown"));
    expectTurning(x, window);
  }

  demo.press(XK_q);
  EXPECT_EQ(demo.process().waitForExit(), 1);
  EXPECT_EQ(demo.process().out(), kBanner);
  EXPECT_EQ(demo.process().err(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, HiddenWindow,
    testing::Values(HideCase{"Unmapped", Desktop::Bare, unmap, map, mapStateIs<IsUnmapped>},
                    HideCase{"UnderUnmappedFrame", Desktop::Bare, unmapFrame, mapFrame,
                             mapStateIs<IsUnviewable>},
                    HideCase{"Iconified", Desktop::Openbox, iconify, restore, iconic},
                    HideCase{"IconifiedUnderMutter", Desktop::Mutter, iconify, restore, iconic}),
    [](const auto& instance) { return std::string(instance.param.name); });

// Wholly outside the root window, as dwm hides the windows of another tag (x = -2560), the
// window is mapped and viewable, and nobody sees it.
TEST(HiddenWindow, RestsOffTheScreenAndDrawsBackOnIt) {
  RunningDemo demo;
  ASSERT_TRUE(demo.awaitWindow());
  Display* const x = demo.x();
  const Window window = demo.window();
  expectTurning(x, window);
  const Screen* const screen = DefaultScreenOfDisplay(x);
  // clang-format off
  const Place places[] = {
    {-2560, 0},                                      // dwm's
    {WidthOfScreen(screen), HeightOfScreen(screen)}, // just past the bottom-right corner
  };
  // clang-format on
  for (const Place& place : places) {
    SCOPED_TRACE(testing::Message() << "at " << place.x << ", " << place.y);
    move(x, window, place.x, place.y);
    ASSERT_TRUE(waitForWindow(
        x, window, [&] { return screenPlace(x, window) == place; }, "the window moved"));
    expectSleeping(demo.process().pid());
    move(x, window, 0, 0);
    expectTurning(x, window);
  }
  demo.press(XK_q);
  EXPECT_EQ(demo.process().waitForExit(), 1);
  EXPECT_EQ(demo.process().out(), kBanner);
}

struct EndCase {
  const char* name;
  Desktop desktop;
  int signal;  // how the window manager ends
};

void PrintTo(const EndCase& c, std::ostream* os) {
  *os << c.name;
}

class ManagerEnds : public testing::TestWithParam<EndCase> {};

// The server maps a minimised window again, at the root, once its window manager has gone,
// WM_STATE Iconic and _NET_WM_STATE_HIDDEN still on it: the demo draws again, and rests again
// once a new window manager has taken over and minimised it.
TEST_P(ManagerEnds, DrawsOnceItsManagerEndsAndFollowsTheNext) {
  const EndCase& c = GetParam();
  RunningDemo demo({}, c.desktop);
  ASSERT_TRUE(demo.awaitWindow());
  Display* const x = demo.x();
  const Window window = demo.window();
  iconify(x, window);
  const auto isIconic = [&] { return iconic(x, window); };
  ASSERT_TRUE(waitForWindow(x, window, isIconic, "iconic"));
  expectSleeping(demo.process().pid());

  demo.manager()->end(c.signal);
  ASSERT_TRUE(waitForMapState(x, window, IsViewable));
  expectBusy(demo.process().pid());
  // openbox's frame goes with it, and the server puts the window back at the root, where the
  // cube is seen to turn. mutter 44 and later (Debian 13's) draw their frames in a client of
  // their own, mutter-x11-frames, which outlives a killed mutter and keeps the window in its
  // frame, where nothing presents the window's pictures any more.
  // A new mutter 48 cannot take the window back from that frame either (its restore leaves it
  // iconic there), so only openbox's successor is followed further.
  if (c.desktop != Desktop::Openbox) {
    return;
  }
  expectTurning(x, window);

  WindowManager next(demo.display(), c.desktop);
  ASSERT_EQ(findManagedWindow(x, kTitle), window);
  iconify(x, window);
  ASSERT_TRUE(waitForWindow(x, window, isIconic, "iconic again"));
  expectSleeping(demo.process().pid());
  restore(x, window);
  ASSERT_TRUE(waitForMapState(x, window, IsViewable));
  expectTurning(x, window);

  demo.press(XK_q);
  EXPECT_EQ(demo.process().waitForExit(), 1);
  EXPECT_EQ(demo.process().out(), kBanner);
}

INSTANTIATE_TEST_SUITE_P(Ways, ManagerEnds,
                         testing::Values(EndCase{"OpenboxTerminated", Desktop::Openbox, SIGTERM},
                                         EndCase{"OpenboxKilled", Desktop::Openbox, SIGKILL},
                                         EndCase{"MutterKilled", Desktop::Mutter, SIGKILL}),
                         [](const auto& instance) { return std::string(instance.param.name); });

DemoOptions iconicStart() {
  DemoOptions options;
  options.args = {"-iconic"};
  return options;
}

// -iconic under openbox: the window opens iconic, never mapped, and the demo goes on to its
// banner and rests.
class StartsIconic : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(demo_.awaitWindow(false));
    EXPECT_EQ(wmState(x(), window()), IconicState) << describeWindow(x(), window());
    EXPECT_TRUE(mapStateIs<IsUnmapped>(x(), window())) << describeWindow(x(), window());
  }
  Display* x() const { return demo_.x(); }
  Window window() const { return demo_.window(); }

  RunningDemo demo_{iconicStart(), Desktop::Openbox};
};

TEST_F(StartsIconic, RestsUntilRestored) {
  expectSleeping(demo_.process().pid());
  restore(x(), window());
  ASSERT_TRUE(waitForMapState(x(), window(), IsViewable));
  expectTurning(x(), window());
  demo_.press(XK_q);
  EXPECT_EQ(demo_.process().waitForExit(), 1);
  EXPECT_EQ(demo_.process().out(), kBanner);
}

TEST_F(StartsIconic, EndsOnTheManagersCloseWhileIconic) {
  closeByManager(x(), window());
  EXPECT_EQ(demo_.process().waitForExit(), 1);
  EXPECT_EQ(demo_.process().out(), kBanner);
  EXPECT_EQ(demo_.process().err(), "");
}

}  // namespace
}  // namespace e2e
