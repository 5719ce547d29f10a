// What window managers read from the demo's window when it is first mapped, read as one does: a
// client that holds SubstructureRedirect on the root window and looks at the window on its
// MapRequest, before the map. Then the frame that openbox puts around a window placed from an
// edge, which must end at the place the -geometry value names.
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <poll.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/running_demo.h"

// After the harness, which brings in Xlib after GoogleTest.
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

// A property's items: bytes for format 8, longs for format 32; its type in `type`.
template <typename Item>
std::vector<Item> property(Display* display, Window window, const char* name, Atom* type) {
  std::vector<Item> items;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  *type = None;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1 << 20, False,
                         AnyPropertyType, type, &format, &count, &after, &data) == Success &&
      data != nullptr) {
    if (format == (sizeof(Item) == 1 ? 8 : 32)) {
      const auto* first = reinterpret_cast<const Item*>(data);
      items.assign(first, first + count);
    }
    XFree(data);
  }
  return items;
}

// The window that the next MapRequest on the redirecting connection names; 0 if none comes.
Window nextMapRequest(Display* redirecting) {
  const auto deadline = Clock::now() + kPatience;
  while (Clock::now() < deadline) {
    while (XPending(redirecting) > 0) {
      XEvent event;
      XNextEvent(redirecting, &event);
      if (event.type == MapRequest) {
        return event.xmaprequest.window;
      }
    }
    pollfd readable{ConnectionNumber(redirecting), POLLIN, 0};
    poll(&readable, 1, 100);
  }
  ADD_FAILURE() << "no MapRequest came";
  return 0;
}

// The window mapped as its manager would, then the demo quit with q: it ends as ever.
void mapAndQuit(const VirtualDisplay& display, Display* redirecting, Window window,
                RunningDemo& demo) {
  XMapWindow(redirecting, window);
  XSync(redirecting, False);
  ASSERT_TRUE(waitForMapState(display.x(), window, IsViewable));
  ASSERT_TRUE(demo.awaitWindow());
  demo.press(XK_q);
  EXPECT_EQ(demo.process().waitForExit(), 1);
  EXPECT_EQ(demo.process().out(), kBanner);
  EXPECT_EQ(demo.process().err(), "");
}

struct GravityCase {
  const char* name;
  std::vector<std::string> args;
  int gravity;  // 0: none asked for, the default NorthWest
};

void PrintTo(const GravityCase& c, std::ostream* os) {
  *os << c.name;
}

class FirstMap : public testing::TestWithParam<GravityCase> {};

TEST_P(FirstMap, CarriesTheIdentityAndGravityBeforeTheMap) {
  const GravityCase& c = GetParam();
  VirtualDisplay display;
  Display* const redirecting = XOpenDisplay(display.name().c_str());
  ASSERT_NE(redirecting, nullptr);
  XSelectInput(redirecting, DefaultRootWindow(redirecting), SubstructureRedirectMask);
  XSync(redirecting, False);
  DemoOptions options;
  options.args = c.args;
  RunningDemo demo(display, options);
  const Window window = nextMapRequest(redirecting);
  ASSERT_NE(window, 0u);

  Atom type = None;
  const std::vector<char> wmClass = property<char>(redirecting, window, "WM_CLASS", &type);
  EXPECT_EQ(std::string(wmClass.begin(), wmClass.end()), std::string("cubedemo\0Cubedemo\0", 18));
  EXPECT_EQ(type, XA_STRING);

  const std::vector<long> pid = property<long>(redirecting, window, "_NET_WM_PID", &type);
  EXPECT_EQ(pid, std::vector<long>{demo.process().pid()});
  EXPECT_EQ(type, XA_CARDINAL);

  const std::vector<char> name = property<char>(redirecting, window, "_NET_WM_NAME", &type);
  EXPECT_EQ(std::string(name.begin(), name.end()), kTitle);
  EXPECT_EQ(type, XInternAtom(redirecting, "UTF8_STRING", False));

  // The installed icons' sizes, each with its pixels, and something drawn in each.
  const std::vector<long> icon = property<long>(redirecting, window, "_NET_WM_ICON", &type);
  EXPECT_EQ(type, XA_CARDINAL);
  std::size_t at = 0;
  for (const long size : {48L, 128L}) {
    ASSERT_GE(icon.size(), at + 2 + size * size) << size;
    EXPECT_EQ(icon[at], size);
    EXPECT_EQ(icon[at + 1], size);
    const auto pixels = icon.begin() + static_cast<long>(at) + 2;
    EXPECT_TRUE(std::any_of(pixels, pixels + size * size,
                            [](long pixel) { return (pixel >> 24 & 0xff) == 0xff; }))
        << "nothing opaque in the " << size << " by " << size << " icon";
    at += 2 + size * size;
  }
  EXPECT_EQ(icon.size(), at);

  XSizeHints hints{};
  long supplied = 0;
  ASSERT_NE(XGetWMNormalHints(redirecting, window, &hints, &supplied), 0);
  if (c.gravity == 0) {
    EXPECT_EQ(hints.flags & PWinGravity, 0);
  } else {
    EXPECT_NE(hints.flags & PWinGravity, 0);
    EXPECT_EQ(hints.win_gravity, c.gravity);
  }

  // Mapped as a window manager would, it works as ever.
  mapAndQuit(display, redirecting, window, demo);
  XCloseDisplay(redirecting);
}

// A libglut that maps a helper window before its own: the helper is left as it is, and GLUT's
// window, the one with the program's title, carries the identity and is watched.
TEST(FirstMap, LeavesAHelperWindowMappedFirstAlone) {
  VirtualDisplay display;
  Display* const redirecting = XOpenDisplay(display.name().c_str());
  ASSERT_NE(redirecting, nullptr);
  XSelectInput(redirecting, DefaultRootWindow(redirecting), SubstructureRedirectMask);
  XSync(redirecting, False);
  DemoOptions options;
  const char* const preloaded = std::getenv("LD_PRELOAD");  // the sanitizer build's own
  options.environment = {std::string("LD_PRELOAD=") + FIXTURE_HELPER_WINDOW +
                         (preloaded != nullptr ? std::string(":") + preloaded : "")};
  RunningDemo demo(display, options);

  Atom type = None;
  const Window helper = nextMapRequest(redirecting);
  ASSERT_NE(helper, 0u);
  EXPECT_EQ(windowTitle(redirecting, helper), "helper");
  EXPECT_TRUE(property<char>(redirecting, helper, "WM_CLASS", &type).empty());
  XMapWindow(redirecting, helper);

  const Window window = nextMapRequest(redirecting);
  ASSERT_NE(window, 0u);
  EXPECT_EQ(windowTitle(redirecting, window), kTitle);
  const std::vector<char> wmClass = property<char>(redirecting, window, "WM_CLASS", &type);
  EXPECT_EQ(std::string(wmClass.begin(), wmClass.end()), std::string("cubedemo\0Cubedemo\0", 18));
  mapAndQuit(display, redirecting, window, demo);
  XCloseDisplay(redirecting);
}

// X's rule: the corner that the place counts from is the window's gravity.
INSTANTIATE_TEST_SUITE_P(
    Places, FirstMap,
    testing::Values(GravityCase{"PlainStart", {}, 0},
                    GravityCase{"SizeOnly", {"-geometry", "200x100"}, 0},
                    GravityCase{"TopLeft", {"-geometry", "+10+20"}, 0},
                    GravityCase{"TopRight", {"-geometry", "-10+20"}, NorthEastGravity},
                    GravityCase{"BottomLeft", {"-geometry", "+10-20"}, SouthWestGravity},
                    GravityCase{"BottomRight", {"-geometry", "-0-0"}, SouthEastGravity},
                    GravityCase{
                        "SizedBottomRight", {"-geometry", "200x100-0-0"}, SouthEastGravity}),
    [](const auto& instance) { return std::string(instance.param.name); });

struct CornerCase {
  const char* geometry;
  bool right, bottom;  // the place counts from the right, the bottom edge
  int x, y;            // the frame's distance from those edges, or from the left and top
};

void PrintTo(const CornerCase& c, std::ostream* os) {
  *os << c.geometry;
}

class FrameCorner : public testing::TestWithParam<CornerCase> {};

// The frame, not the window inside it, sits at the place: so the whole window shows on the
// screen, as it does for every X program placed so.
TEST_P(FrameCorner, EndsAtThePlaceUnderOpenbox) {
  const CornerCase& c = GetParam();
  DemoOptions options;
  options.args = {"-geometry", c.geometry};
  RunningDemo demo(options, Desktop::Openbox);
  ASSERT_TRUE(demo.awaitWindow());

  const Box frame = frameBox(demo.x(), demo.window());
  const int screenWidth = DisplayWidth(demo.x(), DefaultScreen(demo.x()));
  const int screenHeight = DisplayHeight(demo.x(), DefaultScreen(demo.x()));
  EXPECT_EQ(c.right ? screenWidth - frame.right : frame.left, c.x);
  EXPECT_EQ(c.bottom ? screenHeight - frame.bottom : frame.top, c.y);
}

INSTANTIATE_TEST_SUITE_P(Places, FrameCorner,
                         testing::Values(CornerCase{"-0-0", true, true, 0, 0},
                                         CornerCase{"300x300-10-20", true, true, 10, 20},
                                         CornerCase{"-0+0", true, false, 0, 0},
                                         CornerCase{"+0-0", false, true, 0, 0}),
                         [](const auto& instance) {
                           std::string name = instance.param.geometry;
                           for (char& character : name) {
                             character = std::isalnum(static_cast<unsigned char>(character))
                                             ? character
                                             : (character == '-' ? 'm' : 'p');
                           }
                           return name;
                         });

}  // namespace
}  // namespace e2e
