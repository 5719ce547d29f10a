// The X option -geometry chooses the window's first size and place, as the X server shows them.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include "tests/e2e/demo_process.h"
#include "tests/e2e/desktop.h"

namespace e2e {
namespace {

struct GeometryCase {
  const char* geometry;
  Size size;
  bool fromBottomRight;  // the place counts from the screen's right and bottom edges
  Place offset;
};

void PrintTo(const GeometryCase& c, std::ostream* os) {
  *os << c.geometry;
}

class Geometry : public testing::TestWithParam<GeometryCase> {};

TEST_P(Geometry, ChoosesTheFirstSizeAndPlace) {
  const GeometryCase& c = GetParam();
  VirtualDisplay display;
  DemoOptions options;
  options.display = display.name();
  options.args = {"-geometry", c.geometry};
  DemoProcess demo(options);
  const Window window = findWindow(display.x(), kTitle);
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(demo.waitForStdout(kBanner));

  EXPECT_EQ(windowSize(display.x(), window), c.size);
  Place expected = c.offset;
  if (c.fromBottomRight) {
    const Screen* screen = DefaultScreenOfDisplay(display.x());
    expected = {WidthOfScreen(screen) - c.size.width - c.offset.x,
                HeightOfScreen(screen) - c.size.height - c.offset.y};
  }
  const Place place = screenPlace(display.x(), window);
  EXPECT_EQ(place, expected) << "at " << place.x << ", " << place.y;

  pressKey(display.x(), window, XK_Escape);
  EXPECT_EQ(demo.waitForExit(), 1);
  EXPECT_EQ(demo.out(), kBanner);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Options, Geometry, testing::Values(
    GeometryCase{"640x480+10+20", {640, 480}, false, {10, 20}},
    GeometryCase{"120x90+30+40",  {120, 90},  false, {30, 40}},
    GeometryCase{"200x160-0-0",   {200, 160}, true,  {0,  0 }}),
    [](const auto& instance) { return std::to_string(instance.param.size.width) + "x" +
                                  std::to_string(instance.param.size.height); });
// clang-format on

}  // namespace
}  // namespace e2e
