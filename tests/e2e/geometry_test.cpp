// The X option -geometry chooses the window's first size and place, as the X server shows them.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include "tests/e2e/running_demo.h"

namespace e2e {
namespace {

struct GeometryCase {
  const char* name;
  const char* geometry;
  Size size;
  bool placed;      // a place was given; without one, where the window goes is not ours to say
  bool fromRight;   // x counts from the screen's right edge
  bool fromBottom;  // y counts from the screen's bottom edge
  Place offset;
};

void PrintTo(const GeometryCase& c, std::ostream* os) {
  *os << c.geometry;
}

class Geometry : public testing::TestWithParam<GeometryCase> {};

TEST_P(Geometry, ChoosesTheFirstSizeAndPlace) {
  const GeometryCase& c = GetParam();
  DemoOptions options;
  options.args = {"-geometry", c.geometry};
  RunningDemo demo(options);
  ASSERT_TRUE(demo.awaitWindow());

  EXPECT_EQ(windowSize(demo.x(), demo.window()), c.size);
  if (c.placed) {
    const Screen* screen = DefaultScreenOfDisplay(demo.x());
    const Place expected = {
        c.fromRight ? WidthOfScreen(screen) - c.size.width - c.offset.x : c.offset.x,
        c.fromBottom ? HeightOfScreen(screen) - c.size.height - c.offset.y : c.offset.y};
    const Place place = screenPlace(demo.x(), demo.window());
    EXPECT_EQ(place, expected) << "at " << place.x << ", " << place.y;
  }

  demo.press(XK_Escape);
  EXPECT_EQ(demo.process().waitForExit(), 1);
  EXPECT_EQ(demo.process().out(), kBanner);
}

// A side that -geometry leaves out, or gives as 0 or less, stays 300; a place from the right or
// bottom edge is measured with the size the window gets. +0+0 is the manual page's example.
// clang-format off
const GeometryCase kGeometryCases[] = {
  {"SizeAndPlace",             "640x480+10+20", {640, 480}, true,  false, false, {10,  20 }},
  {"SmallSizeAndPlace",        "120x90+30+40",  {120, 90},  true,  false, false, {30,  40 }},
  {"SizeFromBottomRight",      "200x160-0-0",   {200, 160}, true,  true,  true,  {0,   0  }},
  {"PlaceOnly",                "+100+100",      {300, 300}, true,  false, false, {100, 100}},
  {"TopLeftCorner",            "+0+0",          {300, 300}, true,  false, false, {0,   0  }},
  {"PlaceFromBottomRight",     "-0-0",          {300, 300}, true,  true,  true,  {0,   0  }},
  {"PlaceFromRightEdge",       "-10+20",        {300, 300}, true,  true,  false, {10,  20 }},
  {"PlaceFromBottomEdge",      "+20-10",        {300, 300}, true,  false, true,  {20,  10 }},
  {"LeadingEquals",            "=+10+20",       {300, 300}, true,  false, false, {10,  20 }},
  {"WidthLeftOut",             "x200",          {300, 200}, false, false, false, {0,   0  }},
  {"HeightLeftOut",            "200",           {200, 300}, false, false, false, {0,   0  }},
  {"ZeroSize",                 "0x0",           {300, 300}, false, false, false, {0,   0  }},
  {"ZeroWidthFromBottomRight", "0x200-0-0",     {300, 200}, true,  true,  true,  {0,   0  }},
  {"HeightMissingAfterX",      "300x",          {300, 300}, false, false, false, {0,   0  }},
  {"Unparseable",              "abc",           {300, 300}, false, false, false, {0,   0  }},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Options, Geometry, testing::ValuesIn(kGeometryCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace e2e
