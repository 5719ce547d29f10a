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
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/cpu_time.h"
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

// No frame has come into the window for `quiet`, up to now.
bool restsFor(FrameRecord& frames, Window window, Duration quiet) {
  const std::vector<Time> times = frames.framesInto(window);
  return times.empty() || frames.now() - times.back() >= static_cast<Time>(quiet.count());
}

template <int state>
bool mapStateIs(Display* display, Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == state;
}

bool iconic(Display* display, Window window) {
  return wmState(display, window) == IconicState;
}

// A way for the desktop to hide the window and show it again, as its user does, and what the
// demo prints of the keys it hears on the way, each time it is hidden.
struct Way {
  void (*hide)(RunningDemo& demo);
  void (*show)(RunningDemo& demo);
  const char* heard = "";
};

constexpr Way kUnmap = {[](RunningDemo& d) { unmap(d.x(), d.window()); },
                        [](RunningDemo& d) { map(d.x(), d.window()); }};
constexpr Way kUnmapFrame = {[](RunningDemo& d) { unmapFrame(d.x(), d.window()); },
                             [](RunningDemo& d) { mapFrame(d.x(), d.window()); }};
constexpr Way kMinimise = {[](RunningDemo& d) { iconify(d.x(), d.window()); },
                           [](RunningDemo& d) { restore(d.x(), d.window()); }};
constexpr Way kOtherDesktop = {[](RunningDemo& d) { showDesktop(d.x(), 1); },
                               [](RunningDemo& d) { showDesktop(d.x(), 0); }};
constexpr Way kShade = {
    [](RunningDemo& d) { changeState(d.x(), d.window(), true, "_NET_WM_STATE_SHADED"); },
    [](RunningDemo& d) { changeState(d.x(), d.window(), false, "_NET_WM_STATE_SHADED"); }};
// Put on every desktop, then another desktop shown: the window stays in sight. Managers that
// take no such request make the window sticky instead.
constexpr Way kOnEveryDesktop = {[](RunningDemo& d) {
                                   moveToDesktop(d.x(), d.window(), kEveryDesktop);
                                   showDesktop(d.x(), 1);
                                 },
                                 [](RunningDemo& d) {
                                   showDesktop(d.x(), 0);
                                   moveToDesktop(d.x(), d.window(), 0);
                                 }};
constexpr Way kSticky = {[](RunningDemo& d) {
                           changeState(d.x(), d.window(), true, "_NET_WM_STATE_STICKY");
                           showDesktop(d.x(), 1);
                         },
                         [](RunningDemo& d) {
                           showDesktop(d.x(), 0);
                           changeState(d.x(), d.window(), false, "_NET_WM_STATE_STICKY");
                         }};
constexpr Way kOtherWorkspace = {[](RunningDemo& d) { i3Command(d.display(), "workspace 2"); },
                                 [](RunningDemo& d) { i3Command(d.display(), "workspace 1"); }};
std::string i3Window(const RunningDemo& d) {
  return "[id=" + std::to_string(d.window()) + "] ";
}
constexpr Way kScratchpad = {
    [](RunningDemo& d) { i3Command(d.display(), i3Window(d) + "move scratchpad"); },
    [](RunningDemo& d) { i3Command(d.display(), i3Window(d) + "scratchpad show"); }};
// dwm's default key bindings: Alt and a number view that tag. The focused demo hears the Alt
// key itself, which it has no command for, as it goes to the other tag; on the way back the
// focus is elsewhere.
constexpr Way kOtherTag = {[](RunningDemo& d) { pressWith(d.x(), XK_Alt_L, XK_2); },
                           [](RunningDemo& d) { pressWith(d.x(), XK_Alt_L, XK_1); },
                           "SKP: No action for 116.\n"};

// _NET_WM_DESKTOP against the root's _NET_CURRENT_DESKTOP.
enum class OnDesktop { Unset, Current, Other, Every };

OnDesktop onDesktop(Display* display, Window window) {
  const long desktop = windowDesktop(display, window);
  if (desktop == kNoDesktop) {
    return OnDesktop::Unset;
  }
  return desktop == kEveryDesktop             ? OnDesktop::Every
         : desktop == currentDesktop(display) ? OnDesktop::Current
                                              : OnDesktop::Other;
}

// What a desktop does to the window in one of its ways of hiding it, as each window manager
// was found to do it on Debian 12 and 13, and whether the window can then be seen.
struct HideCase {
  const char* name;
  Desktop desktop;
  Way way;
  int mapState;     // IsUnmapped, IsUnviewable (under an unmapped frame) or IsViewable
  int wmState;      // ICCCM's WM_STATE: NormalState, IconicState, WithdrawnState; -1 unset
  bool hiddenFlag;  // _NET_WM_STATE_HIDDEN
  OnDesktop where;  // on which desktop
  bool managed;     // a manager holds WM_S0 (dwm never does)
  bool offScreen;   // wholly outside the screen
  bool seen;        // the user sees it: the demo draws then, and only then
};

void PrintTo(const HideCase& c, std::ostream* os) {
  *os << c.name;
}

bool offTheScreen(Display* x, Window window) {
  const Box frame = frameBox(x, window);
  const Screen* const screen = DefaultScreenOfDisplay(x);
  return frame.right <= 0 || frame.bottom <= 0 || frame.left >= WidthOfScreen(screen) ||
         frame.top >= HeightOfScreen(screen);
}

// Wholly inside its frame, if it has one, as a frame that has grown back to it holds it: only
// then can its pixels be read.
bool insideItsFrame(Display* x, Window window, const XWindowAttributes& attributes) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(x, window, &root, &parent, &children, &count) == 0) {
    return false;
  }
  if (children != nullptr) {
    XFree(children);
  }
  if (parent == root) {
    return true;
  }
  int left = 0, top = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  return XGetGeometry(x, parent, &root, &left, &top, &width, &height, &border, &depth) != 0 &&
         attributes.x >= 0 && attributes.y >= 0 &&
         attributes.x + attributes.width <= static_cast<int>(width) &&
         attributes.y + attributes.height <= static_cast<int>(height);
}

// Shown again, as each of the desktops shows a window.
bool shownAgain(Display* x, Window window) {
  XWindowAttributes attributes;
  const OnDesktop where = onDesktop(x, window);
  return XGetWindowAttributes(x, window, &attributes) && attributes.map_state == IsViewable &&
         wmState(x, window) != IconicState && !offTheScreen(x, window) &&
         (where == OnDesktop::Unset || where == OnDesktop::Current) &&
         insideItsFrame(x, window, attributes);
}

// Whether the window is as the case says.
bool isAsTheCaseSays(Display* x, Window window, const HideCase& c) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(x, window, &attributes) && attributes.map_state == c.mapState &&
         wmState(x, window) == c.wmState &&
         hasState(x, window, "_NET_WM_STATE_HIDDEN") == c.hiddenFlag &&
         onDesktop(x, window) == c.where && managerHoldsScreen(x) == c.managed &&
         offTheScreen(x, window) == c.offScreen;
}

constexpr int kNone = -1;
constexpr bool kSeen = true;
constexpr bool kHidden = false;

// clang-format off
const HideCase kHideCases[] = {
  //                                                           map state     WM_STATE        _HIDDEN desktop              WM_S0  off    seen
  {"Unmapped",                  Desktop::Bare,             kUnmap,          IsUnmapped,   kNone,          false, OnDesktop::Unset,   false, false, kHidden},
  {"UnderUnmappedFrame",        Desktop::Bare,             kUnmapFrame,     IsUnviewable, kNone,          false, OnDesktop::Unset,   false, false, kHidden},
  {"OpenboxMinimised",          Desktop::Openbox,          kMinimise,       IsUnmapped,   IconicState,    true,  OnDesktop::Current, true,  false, kHidden},
  {"OpenboxOtherDesktop",       Desktop::Openbox,          kOtherDesktop,   IsUnmapped,   IconicState,    false, OnDesktop::Other,   true,  false, kHidden},
  {"OpenboxShaded",             Desktop::Openbox,          kShade,          IsViewable,   IconicState,    false, OnDesktop::Current, true,  false, kHidden},
  {"OpenboxEveryDesktop",       Desktop::Openbox,          kOnEveryDesktop, IsViewable,   NormalState,    false, OnDesktop::Every,   true,  false, kSeen},
  {"MutterMinimised",           Desktop::Mutter,           kMinimise,       IsViewable,   IconicState,    true,  OnDesktop::Current, true,  false, kHidden},
  {"MutterOtherDesktop",        Desktop::Mutter,           kOtherDesktop,   IsViewable,   IconicState,    false, OnDesktop::Other,   true,  false, kHidden},
  {"MutterShaded",              Desktop::Mutter,           kShade,          IsUnmapped,   NormalState,    true,  OnDesktop::Current, true,  false, kHidden},
  {"MutterSticky",              Desktop::Mutter,           kSticky,         IsViewable,   NormalState,    false, OnDesktop::Every,   true,  false, kSeen},
  {"KwinMinimised",             Desktop::Kwin,             kMinimise,       IsUnmapped,   IconicState,    true,  OnDesktop::Current, true,  false, kHidden},
  {"KwinOtherDesktop",          Desktop::Kwin,             kOtherDesktop,   IsViewable,   NormalState,    false, OnDesktop::Other,   true,  false, kHidden},
  {"KwinShaded",                Desktop::Kwin,             kShade,          IsUnmapped,   IconicState,    false, OnDesktop::Current, true,  false, kHidden},
  {"KwinEveryDesktop",          Desktop::Kwin,             kOnEveryDesktop, IsViewable,   NormalState,    false, OnDesktop::Every,   true,  false, kSeen},
  {"KwinUncompositedMinimised", Desktop::KwinUncomposited, kMinimise,       IsUnmapped,   IconicState,    true,  OnDesktop::Current, true,  false, kHidden},
  {"KwinUncompositedOtherDesktop", Desktop::KwinUncomposited, kOtherDesktop, IsUnmapped,  IconicState,    false, OnDesktop::Other,   true,  false, kHidden},
  {"Xfwm4Minimised",            Desktop::Xfwm4,            kMinimise,       IsUnmapped,   IconicState,    true,  OnDesktop::Current, true,  false, kHidden},
  {"Xfwm4OtherDesktop",         Desktop::Xfwm4,            kOtherDesktop,   IsUnmapped,   NormalState,    false, OnDesktop::Other,   true,  false, kHidden},
  {"Xfwm4Shaded",               Desktop::Xfwm4,            kShade,          IsUnmapped,   NormalState,    false, OnDesktop::Current, true,  false, kHidden},
  {"Xfwm4EveryDesktop",         Desktop::Xfwm4,            kOnEveryDesktop, IsViewable,   NormalState,    false, OnDesktop::Every,   true,  false, kSeen},
  {"I3OtherWorkspace",          Desktop::I3,               kOtherWorkspace, IsUnviewable, WithdrawnState, false, OnDesktop::Other,   true,  false, kHidden},
  {"I3Scratchpad",              Desktop::I3,               kScratchpad,     IsUnviewable, WithdrawnState, false, OnDesktop::Every,   true,  false, kHidden},
  {"I3MinimiseUnheeded",        Desktop::I3,               kMinimise,       IsViewable,   NormalState,    false, OnDesktop::Current, true,  false, kSeen},
  {"DwmOtherTag",               Desktop::Dwm,              kOtherTag,       IsViewable,   NormalState,    false, OnDesktop::Unset,   false, true,  kHidden},
  {"DwmMinimiseUnheeded",       Desktop::Dwm,              kMinimise,       IsViewable,   NormalState,    false, OnDesktop::Unset,   false, false, kSeen},
};
// clang-format on

// The demo under a case's desktop, and the case's way of hiding its window.
class DesktopCase : public testing::TestWithParam<HideCase> {
 protected:
  // The demo under the case's desktop, its window shown and drawing.
  bool startDemo() {
    if (!demo_.awaitWindow()) {
      return false;
    }
    if (!waitForMapState(x(), window(), IsViewable)) {
      return false;
    }
    expectTurning(x(), window());
    return !testing::Test::HasFailure();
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
    return waitForWindow(
        x(), window(), [&] { return shownAgain(x(), window()); }, "shown again");
  }
  void quit() {
    demo_.press(XK_q);
    EXPECT_EQ(demo_.process().waitForExit(), 1);
    EXPECT_EQ(demo_.process().out(), kBanner + heard_);
    EXPECT_EQ(demo_.process().err(), "");
  }
  Display* x() const { return demo_.x(); }
  Window window() const { return demo_.window(); }

  RunningDemo demo_{{}, GetParam().desktop};
  std::string heard_;  // what the demo has printed of the keys on the ways
};

class HiddenWindow : public DesktopCase {};

TEST_P(HiddenWindow, SleepsWhileHiddenAndDrawsOnceShown) {
  const HideCase& c = GetParam();
  ASSERT_TRUE(startDemo());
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
  ASSERT_TRUE(startDemo());
  std::vector<long> wakes;
  for (int round = 0; round < 5; ++round) {
    ASSERT_TRUE(hide());
    ASSERT_TRUE(waitForWindow(
        x(), window(), [&] { return restsFor(frames, window(), Duration{200}); }, "at rest"));
    const Time shownAt = frames.now();
    GetParam().way.show(demo_);
    const std::optional<Time> frame = frames.awaitFrame(window(), shownAt);
    ASSERT_TRUE(frame.has_value());
    wakes.push_back(static_cast<long>(*frame - shownAt));
    ASSERT_TRUE(waitForWindow(
        x(), window(), [&] { return shownAgain(x(), window()); }, "shown again"));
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

std::vector<HideCase> hiddenCases() {
  std::vector<HideCase> hidden;
  std::copy_if(std::begin(kHideCases), std::end(kHideCases), std::back_inserter(hidden),
               [](const HideCase& c) { return !c.seen; });
  return hidden;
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
  ASSERT_TRUE(waitForWindow(
      x, window,
      [&] {
        return rootSize(x) == Size{800, 600};
      },
      "the screen at 800x600"));
  expectSleeping(demo.process().pid());
  resizeScreen(x, 1280, 1024);
  expectTurning(x, window);
  demo.press(XK_q);
  EXPECT_EQ(demo.process().waitForExit(), 1);
  EXPECT_EQ(demo.process().out(), kBanner);
  EXPECT_EQ(demo.process().err(), "");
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
  iconify(x, window);
  ASSERT_TRUE(waitForWindow(
      x, window, [&] { return iconic(x, window); }, "iconic"));
  expectSleeping(demo.process().pid());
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
