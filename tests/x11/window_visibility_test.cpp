// The desktop's word on a window, asked of a real X server with no window manager running: what
// a window manager leaves on a window counts only while one holds the screen's WM_S0 selection,
// a window wholly off the screen is hidden, and a call that fails leaves the window seen.
#include <gtest/gtest.h>

#include <memory>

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

struct SightCase {
  const char* name;
  bool iconic;     // WM_STATE IconicState on the window
  bool netHidden;  // _NET_WM_STATE_HIDDEN on it
  bool managed;    // a window manager holds WM_S0
  Place place;     // of the 100x100 window, border 0, on the 1280x1024 screen
  bool hidden;
};

void PrintTo(const SightCase& c, std::ostream* os) {
  *os << c.name;
}

// A window of its own on a connection of its own, mapped and viewable, at the case's place, on
// an X server of its own: the gl tests' shared one has other programs on it, whose cases hold
// WM_S0 while this one asks whether anybody does.
class WindowSight : public testing::TestWithParam<SightCase> {
 protected:
  void SetUp() override {
    server_ = std::make_unique<support::PrivateDisplay>();
    ASSERT_FALSE(server_->name().empty());
    display_ = XOpenDisplay(server_->name().c_str());
    ASSERT_NE(display_, nullptr);
    root_ = DefaultRootWindow(display_);
    window_ = XCreateSimpleWindow(display_, root_, 0, 0, 100, 100, 0, 0, 0);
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
    if (display_ != nullptr) {
      XCloseDisplay(display_);  // its windows and selections go with it
    }
  }

  void setWmState(long state) {
    const Atom property = XInternAtom(display_, "WM_STATE", False);
    const long items[] = {state, 0};
    XChangeProperty(display_, window_, property, property, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(items), 2);
  }
  void setNetHidden() {
    const Atom hidden = XInternAtom(display_, "_NET_WM_STATE_HIDDEN", False);
    XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_STATE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&hidden), 1);
  }
  // Takes WM_S0 with a window of this connection, as a window manager does as it starts.
  void takeManagerSelection() {
    const Window owner = XCreateSimpleWindow(display_, root_, 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display_, XInternAtom(display_, "WM_S0", False), owner, CurrentTime);
  }
  bool hides() {
    XSync(display_, False);
    return desktopHidesWindow(display_, window_);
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
  if (c.netHidden) {
    setNetHidden();
  }
  if (c.managed) {
    takeManagerSelection();
  }
  XMoveWindow(display_, window_, c.place.x, c.place.y);
  EXPECT_EQ(hides(), c.hidden);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, WindowSight, testing::Values(
  //        name                       iconic netHidden managed place         hidden
  SightCase{"Shown",                   false, false,    false,  {10, 10},     false},
  SightCase{"IconicLeftByAnEndedOne",  true,  false,    false,  {10, 10},     false},
  SightCase{"HiddenLeftByAnEndedOne",  false, true,     false,  {10, 10},     false},
  SightCase{"IconicWhileManaged",      true,  false,    true,   {10, 10},     true },
  SightCase{"HiddenWhileManaged",      false, true,     true,   {10, 10},     true },
  SightCase{"ShownWhileManaged",       false, false,    true,   {10, 10},     false},
  SightCase{"OffTheLeftAsDwmHides",    false, false,    false,  {-2560, 0},   true },
  SightCase{"JustOffTheLeft",          false, false,    false,  {-100, 10},   true },
  SightCase{"OneColumnOnTheLeft",      false, false,    false,  {-99, 10},    false},
  SightCase{"JustOffTheRight",         false, false,    false,  {1280, 10},   true },
  SightCase{"OneColumnOnTheRight",     false, false,    false,  {1279, 10},   false},
  SightCase{"JustOffTheTop",           false, false,    false,  {10, -100},   true },
  SightCase{"JustOffTheBottom",        false, false,    false,  {10, 1024},   true },
  SightCase{"OneRowOnTheBottom",       false, false,    false,  {10, 1023},   false}),
  [](const auto& instance) { return std::string(instance.param.name); });
// clang-format on

TEST_F(WindowSight, UnmappedIsHidden) {
  XUnmapWindow(display_, window_);
  EXPECT_TRUE(hides());
}

// In doubt the window is seen: an unmapped window whose attributes cannot be had draws.
int failingAttributes(Display* /*unused*/, Window /*unused*/, XWindowAttributes* /*unused*/) {
  return 0;
}

TEST_F(WindowSight, FailedCallCountsAsSeen) {
  XUnmapWindow(display_, window_);
  const auto real = gfx::x11::XGetWindowAttributes;
  gfx::x11::XGetWindowAttributes = failingAttributes;
  const bool hidden = hides();
  gfx::x11::XGetWindowAttributes = real;
  EXPECT_FALSE(hidden);
}

}  // namespace
