// A hidden window costs next to no processor time, and drawing starts again once it shows:
// unmapped and mapped directly, hidden under an unmapped frame, moved off the screen, and
// iconified and restored by real window managers, openbox, which unmaps an iconified window,
// and mutter, which keeps it mapped and viewable and says so only in WM_STATE and
// _NET_WM_STATE. A window manager that ends leaves those on the window, which the server maps
// again, and a window opened iconic is never mapped until it is restored.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/cpu_time.h"
#include "tests/e2e/desktop_ways.h"
#include "tests/e2e/frame_record.h"
#include "tests/e2e/picture_changes.h"
#include "tests/e2e/running_demo.h"

// After the harness, which brings in Xlib after GoogleTest.
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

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

// The demo under a case's desktop, and the case's way of hiding its window.
class DesktopCase : public testing::TestWithParam<HideCase> {
 protected:
  // The demo under the case's desktop, its window shown and drawing; the case is skipped where
  // the window manager does not allow its way on the window.
  void SetUp() override {
    ASSERT_TRUE(demo_.awaitWindow());
    ASSERT_TRUE(waitForMapState(x(), window(), IsViewable));
    expectTurning(x(), window());
    if (!canTake(GetParam().way, demo_)) {
      GTEST_SKIP() << "the window manager does not allow " << GetParam().way.action
                   << " on the window";
    }
  }
  // Hides the window the case's way and waits until the window manager has done so.
  bool hide() {
    GetParam().way.hide(demo_);
    heard_ += GetParam().way.heard;
    return waitForWindow(
        x(), window(), [&] { return isAsTheCaseSays(x(), window(), GetParam()); },
        std::string("the window as ") + GetParam().name + " says");
  }
  bool show() {
    GetParam().way.show(demo_);
    const auto shown = [&] { return shownAgain(x(), window()); };
    return waitForWindow(x(), window(), shown, "shown again");
  }
  void quit() { demo_.quit(heard_); }
  Display* x() const { return demo_.x(); }
  Window window() const { return demo_.window(); }

  RunningDemo demo_{{}, GetParam().desktop};
  std::string heard_;  // what the demo has printed of the keys on the ways
};

class HiddenWindow : public DesktopCase {};

TEST_P(HiddenWindow, SleepsWhileHiddenAndDrawsOnceShown) {
  const HideCase& c = GetParam();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(testing::Message()
                 << "hidden for the " << (round == 0 ? "first" : "second") << " time");
    ASSERT_TRUE(hide());
    if (c.seen) {
      expectBusy(demo_.process().pid());
    } else {
      expectSleeping(demo_.process().pid());
    }
    ASSERT_TRUE(show());
    expectTurning(x(), window());
  }
  quit();
}

// The desktop's word, by whichever event brings it, wakes the demo: its first frame comes within
// one frame at 60 Hz, 16 ms, of the request that shows the window again, where a poll of the
// server every 50 ms would take 25 ms in the mean. A machine busy with other work may hold up
// one wake or two; the median of five holds.
class ShownAgain : public DesktopCase {};

TEST_P(ShownAgain, DrawsWithinAFrame) {
  FrameRecord frames(demo_.display());
  std::vector<long> wakes;
  for (int round = 0; round < 5; ++round) {
    ASSERT_TRUE(hide());
    const std::optional<long> wake = wakeOnShow(demo_, frames, GetParam().way);
    ASSERT_TRUE(wake.has_value());
    wakes.push_back(*wake);
  }
  std::vector<long> sorted = wakes;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_LE(sorted[sorted.size() / 2], 16) << "first frames " << testing::PrintToString(wakes)
                                           << " ms after the request that showed the window";
  quit();
}

std::string caseName(const testing::TestParamInfo<HideCase>& instance) {
  return instance.param.name;
}

INSTANTIATE_TEST_SUITE_P(Ways, HiddenWindow, testing::ValuesIn(kHideCases), caseName);
INSTANTIATE_TEST_SUITE_P(Ways, ShownAgain, testing::ValuesIn(hiddenCases()), caseName);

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

// Sets the size of the screen, as a monitor unplugged or a resolution changed does (RandR).
// Xvfb's one output keeps the mode it started with, the largest size: it goes off first.
void resizeScreen(Display* x, int width, int height) {
  const Window root = DefaultRootWindow(x);
  XRRScreenResources* const resources = XRRGetScreenResources(x, root);
  ASSERT_TRUE(resources != nullptr && resources->ncrtc > 0) << "no RandR screen resources";
  XRRSetCrtcConfig(x, resources, resources->crtcs[0], CurrentTime, 0, 0, None, RR_Rotate_0, nullptr,
                   0);
  XRRFreeScreenResources(resources);
  XRRSetScreenSize(x, root, width, height, DisplayWidthMM(x, DefaultScreen(x)),
                   DisplayHeightMM(x, DefaultScreen(x)));
  XSync(x, False);
}

Size rootSize(Display* x) {
  Window root = 0;
  int left = 0, top = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  XGetGeometry(x, DefaultRootWindow(x), &root, &left, &top, &width, &height, &border, &depth);
  return {static_cast<int>(width), static_cast<int>(height)};
}

// A screen that shrinks under the window, as when a monitor goes or its resolution is lowered,
// leaves it wholly off the screen where no window manager moves it back: nobody sees it until
// the screen grows again. Xlib's own figure of the screen's size is the one it had as the
// connection opened.
TEST(HiddenWindow, RestsOffAShrunkScreenAndDrawsOnceItGrows) {
  DemoOptions options;
  options.args = {"-geometry", "300x300+900+700"};
  RunningDemo demo(options);
  ASSERT_TRUE(demo.awaitWindow());
  Display* const x = demo.x();
  const Window window = demo.window();
  expectTurning(x, window);
  resizeScreen(x, 800, 600);
  const auto shrunk = [&] { return rootSize(x) == Size{800, 600}; };
  ASSERT_TRUE(waitForWindow(x, window, shrunk, "the screen at 800x600"));
  expectSleeping(demo.process().pid());
  resizeScreen(x, 1280, 1024);
  expectTurning(x, window);
  demo.quit();
}

// Minimises the demo's window under the window manager running, and waits until the demo rests.
void minimiseAndRest(RunningDemo& demo) {
  Display* const x = demo.x();
  const Window window = demo.window();
  iconify(x, window);
  const auto isIconic = [&] { return iconic(x, window); };
  ASSERT_TRUE(waitForWindow(x, window, isIconic, "iconic"));
  expectSleeping(demo.process().pid());
}

struct TakeoverCase {
  const char* name;
  Desktop first;
  bool killed;  // the first is killed, then the next starts; else the next replaces it
  Desktop next;
};

void PrintTo(const TakeoverCase& c, std::ostream* os) {
  *os << c.name;
}

class ManagerTakesOver : public testing::TestWithParam<TakeoverCase> {};

// The window minimised under one window manager, another takes over and shows it: the demo
// draws. The first leaves _NET_WM_STATE_HIDDEN on the window, which i3 keeps, lists among the
// atoms it supports and never sets itself; WM_STATE, which it sets to Normal, says shown.
TEST_P(ManagerTakesOver, DrawsOnceTheNextShowsTheWindow) {
  const TakeoverCase& c = GetParam();
  RunningDemo demo({}, c.first);
  ASSERT_TRUE(demo.awaitWindow());
  Display* const x = demo.x();
  const Window window = demo.window();
  ASSERT_NO_FATAL_FAILURE(minimiseAndRest(demo));
  if (c.killed) {
    demo.manager()->end(SIGKILL);
  }
  WindowManager next(demo.display(), c.next, c.killed ? Start::Alone : Start::Replacing);
  ASSERT_EQ(findManagedWindow(x, kTitle), window);
  ASSERT_TRUE(waitForWindow(
      x, window, [&] { return shownAgain(x, window); }, "shown by the next window manager"));
  expectBusy(demo.process().pid());
  expectTurning(x, window);
  demo.press(XK_q);
  EXPECT_EQ(demo.process().waitForExit(), 1);
  EXPECT_EQ(demo.process().out(), kBanner);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Ways, ManagerTakesOver, testing::Values(
  TakeoverCase{"OpenboxReplacedByI3", Desktop::Openbox, false, Desktop::I3},
  TakeoverCase{"OpenboxKilledThenI3", Desktop::Openbox, true,  Desktop::I3},
  TakeoverCase{"Xfwm4KilledThenI3",   Desktop::Xfwm4,   true,  Desktop::I3},
  TakeoverCase{"KwinReplacedByI3",    Desktop::Kwin,    false, Desktop::I3}),
  [](const auto& instance) { return std::string(instance.param.name); });
// clang-format on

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
  ASSERT_NO_FATAL_FAILURE(minimiseAndRest(demo));
  const auto isIconic = [&] { return iconic(x, window); };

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
// banner and rests, with no frame drawn into the window before it shows.
class StartsIconic : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(demo_.awaitWindow(false));
    EXPECT_EQ(wmState(x(), window()), IconicState) << describeWindow(x(), window());
    EXPECT_TRUE(mapStateIs<IsUnmapped>(x(), window())) << describeWindow(x(), window());
  }
  Display* x() const { return demo_.x(); }
  Window window() const { return demo_.window(); }

  VirtualDisplay display_;
  FrameRecord frames_{display_};  // from before the demo starts
  RunningDemo demo_{display_, iconicStart(), Desktop::Openbox};
};

TEST_F(StartsIconic, RestsUntilRestored) {
  expectSleeping(demo_.process().pid());
  EXPECT_EQ(frames_.framesInto(window()).size(), 0u) << "frames drawn into the iconic window";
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
