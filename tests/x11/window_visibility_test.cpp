// The desktop's word on a window, asked of a real X server with no window manager running, the
// test setting what one would: what a window manager leaves on a window counts only while one
// holds the screen's WM_S0 selection, a hidden flag only beside WM_STATE's Iconic, a desktop
// other than the current one hides the window unless it is on every desktop, a window wholly off
// the screen is hidden, and a call that fails leaves the window seen. The watch hears of each
// change from the events of the window's connection, as the program's event hook passes them on.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

// After GoogleTest, whose headers Xlib's macros would break.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/x11/x11_window_visibility.h"
#include "platform/x11/x11_xlib_api.h"
#include "tests/support/private_display.h"
#include "tests/support/wait_until.h"

namespace {

struct Place {
  int x, y;
};

constexpr long kUnset = -1;
constexpr long kEvery = 0xFFFFFFFF;

struct SightCase {
  const char* name;
  bool iconic;     // WM_STATE IconicState on the window
  bool netHidden;  // _NET_WM_STATE_HIDDEN on it
  bool sticky;     // _NET_WM_STATE_STICKY on it
  long desktop;    // its _NET_WM_DESKTOP, kUnset for none
  long current;    // the root's _NET_CURRENT_DESKTOP, kUnset for none
  bool managed;    // a window manager holds WM_S0
  Place place;     // of the 100x100 window, border 0, on the 1280x1024 screen
  bool hidden;
};

void PrintTo(const SightCase& c, std::ostream* os) {
  *os << c.name;
}

// A window of its own on a connection of its own, mapped and viewable, watched, at the case's
// place, on an X server of its own: the gl tests' shared one has other programs on it, whose
// cases hold WM_S0 while this one asks whether anybody does.
class WindowSight : public testing::TestWithParam<SightCase> {
 protected:
  void SetUp() override {
    server_ = std::make_unique<support::PrivateDisplay>();
    ASSERT_FALSE(server_->name().empty());
    display_ = XOpenDisplay(server_->name().c_str());
    ASSERT_NE(display_, nullptr);
    root_ = DefaultRootWindow(display_);
    window_ = XCreateSimpleWindow(display_, root_, 0, 0, 100, 100, 0, 0, 0);
    watchWindow(display_, window_);
    XMapWindow(display_, window_);
    XSync(display_, False);
    ASSERT_TRUE(support::waitUntil(
        [&] {
          XWindowAttributes attributes;
          return XGetWindowAttributes(display_, window_, &attributes) != 0 &&
                 attributes.map_state == IsViewable;
        },
        support::kPatience, "the window viewable"));
  }
  void TearDown() override {
    forgetWindow();
    if (display_ != nullptr) {
      XCloseDisplay(display_);  // its windows and selections go with it
    }
  }

  Atom atom(const char* name) { return XInternAtom(display_, name, False); }
  void setWmState(long state) {
    const long items[] = {state, 0};
    XChangeProperty(display_, window_, atom("WM_STATE"), atom("WM_STATE"), 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(items), 2);
  }
  void setNetState(const std::vector<const char*>& names) {
    std::vector<Atom> atoms;
    for (const char* name : names) {
      atoms.push_back(atom(name));
    }
    XChangeProperty(display_, window_, atom("_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(atoms.data()),
                    static_cast<int>(atoms.size()));
  }
  void setDesktop(Window window, const char* property, long desktop) {
    XChangeProperty(display_, window, atom(property), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&desktop), 1);
  }
  // Takes WM_S0 with a window of this connection, as a window manager does as it starts.
  void takeManagerSelection() {
    const Window owner = XCreateSimpleWindow(display_, root_, 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display_, XInternAtom(display_, "WM_S0", False), owner, CurrentTime);
  }
  // What the watch says once it has heard every event that the changes so far have brought.
  bool hides() {
    XSync(display_, False);
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      noteEvent(event);
    }
    return desktopHidesWindow();
  }

  std::unique_ptr<support::PrivateDisplay> server_;
  Display* display_ = nullptr;
  Window root_ = 0;
  Window window_ = 0;
};

TEST_P(WindowSight, HidesOnlyWhatTheDesktopHides) {
  const SightCase& c = GetParam();
  if (c.iconic) {
    setWmState(IconicState);
  }
  std::vector<const char*> states;
  if (c.netHidden) {
    states.push_back("_NET_WM_STATE_HIDDEN");
  }
  if (c.sticky) {
    states.push_back("_NET_WM_STATE_STICKY");
  }
  if (!states.empty()) {
    setNetState(states);
  }
  if (c.desktop != kUnset) {
    setDesktop(window_, "_NET_WM_DESKTOP", c.desktop);
  }
  if (c.current != kUnset) {
    setDesktop(root_, "_NET_CURRENT_DESKTOP", c.current);
  }
  if (c.managed) {
    takeManagerSelection();
  }
  XMoveWindow(display_, window_, c.place.x, c.place.y);
  EXPECT_EQ(hides(), c.hidden);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, WindowSight, testing::Values(
  //        name                       iconic netHidden sticky desktop current managed place       hidden
  SightCase{"Shown",                   false, false,    false, kUnset, kUnset, false,  {10, 10},   false},
  SightCase{"IconicLeftByAnEndedOne",  true,  false,    false, kUnset, kUnset, false,  {10, 10},   false},
  SightCase{"HiddenLeftByAnEndedOne",  false, true,     false, kUnset, kUnset, false,  {10, 10},   false},
  SightCase{"IconicWhileManaged",      true,  false,    false, kUnset, kUnset, true,   {10, 10},   true },
  SightCase{"IconicAndHiddenWhileManaged", true, true,  false, kUnset, kUnset, true,   {10, 10},   true },
  // i3 keeps the flag that openbox set, shows the window and sets WM_STATE Normal.
  SightCase{"HiddenFlagAloneWhileManaged", false, true, false, kUnset, kUnset, true,   {10, 10},   false},
  SightCase{"ShownWhileManaged",       false, false,    false, kUnset, kUnset, true,   {10, 10},   false},
  SightCase{"OnTheCurrentDesktop",     false, false,    false, 1,      1,      true,   {10, 10},   false},
  // kwin with compositing keeps such a window mapped, in Normal state.
  SightCase{"OnAnotherDesktop",        false, false,    false, 0,      1,      true,   {10, 10},   true },
  SightCase{"OnAnotherLeftByAnEndedOne", false, false,  false, 0,      1,      false,  {10, 10},   false},
  SightCase{"OnEveryDesktop",          false, false,    false, kEvery, 1,      true,   {10, 10},   false},
  SightCase{"StickyOnAnother",         false, false,    true,  0,      1,      true,   {10, 10},   false},
  SightCase{"NoCurrentDesktop",        false, false,    false, 0,      kUnset, true,   {10, 10},   false},
  SightCase{"OffTheLeftAsDwmHides",    false, false,    false, kUnset, kUnset, false,  {-2560, 0}, true },
  SightCase{"JustOffTheLeft",          false, false,    false, kUnset, kUnset, false,  {-100, 10}, true },
  SightCase{"OneColumnOnTheLeft",      false, false,    false, kUnset, kUnset, false,  {-99, 10},  false},
  SightCase{"JustOffTheRight",         false, false,    false, kUnset, kUnset, false,  {1280, 10}, true },
  SightCase{"OneColumnOnTheRight",     false, false,    false, kUnset, kUnset, false,  {1279, 10}, false},
  SightCase{"JustOffTheTop",           false, false,    false, kUnset, kUnset, false,  {10, -100}, true },
  SightCase{"JustOffTheBottom",        false, false,    false, kUnset, kUnset, false,  {10, 1024}, true },
  SightCase{"OneRowOnTheBottom",       false, false,    false, kUnset, kUnset, false,  {10, 1023}, false}),
  [](const auto& instance) { return std::string(instance.param.name); });
// clang-format on

TEST_F(WindowSight, UnmappedIsHidden) {
  XUnmapWindow(display_, window_);
  EXPECT_TRUE(hides());
}

// Each change is heard as it comes, in either direction.
TEST_F(WindowSight, FollowsEachChangeOfTheProperties) {
  takeManagerSelection();
  setDesktop(root_, "_NET_CURRENT_DESKTOP", 0);
  setDesktop(window_, "_NET_WM_DESKTOP", 0);
  EXPECT_FALSE(hides());
  setDesktop(root_, "_NET_CURRENT_DESKTOP", 1);
  EXPECT_TRUE(hides());
  setDesktop(root_, "_NET_CURRENT_DESKTOP", 0);
  EXPECT_FALSE(hides());
  setWmState(IconicState);
  EXPECT_TRUE(hides());
  setWmState(NormalState);
  EXPECT_FALSE(hides());
}

// In a frame, as a reparenting window manager holds it, the window lies where the frame puts
// it: a frame moved off the screen takes it along.
TEST_F(WindowSight, InAFrameLiesWhereTheFrameIs) {
  const Window frame = XCreateSimpleWindow(display_, root_, 10, 10, 120, 120, 0, 0, 0);
  XReparentWindow(display_, window_, frame, 10, 10);
  XMapWindow(display_, frame);
  XMapWindow(display_, window_);
  EXPECT_FALSE(hides());
  XMoveWindow(display_, frame, -2560, 0);
  EXPECT_TRUE(hides());
  XMoveWindow(display_, frame, 10, 10);
  EXPECT_FALSE(hides());
}

// In doubt the window is seen: an unmapped window whose attributes cannot be had draws.
int failingAttributes(Display* /*unused*/, Window /*unused*/, XWindowAttributes* /*unused*/) {
  return 0;
}

TEST_F(WindowSight, FailedCallCountsAsSeen) {
  XUnmapWindow(display_, window_);
  XSync(display_, False);
  const auto real = gfx::x11::XGetWindowAttributes;
  gfx::x11::XGetWindowAttributes = failingAttributes;
  const bool hidden = hides();
  gfx::x11::XGetWindowAttributes = real;
  EXPECT_FALSE(hidden);
}

TEST_F(WindowSight, DestroyedIsTold) {
  XDestroyWindow(display_, window_);
  XSync(display_, False);
  bool destroyed = false;
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    destroyed = destroyed || noteEvent(event) == DesktopNews::Destroyed;
  }
  EXPECT_TRUE(destroyed);
  forgetWindow();
}

}  // namespace
