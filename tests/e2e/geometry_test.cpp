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
  const char* asked = nullptr;  // a size beyond what the GL driver draws, which it is told
};

// llvmpipe's largest viewport and renderbuffer, 16384 a side: a window beyond it opens at that
// size, with one line that says so.
std::string beyondTheDriver(const char* asked, Size size) {
  return std::string("cubedemo: a ") + asked +
         " window is larger than the GL driver can draw; it opens at " +
         std::to_string(size.width) + "x" + std::to_string(size.height) + "\n";
}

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
  EXPECT_EQ(demo.process().err(), c.asked != nullptr ? beyondTheDriver(c.asked, c.size) : "");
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
  // As libX11 reads them: a capital X only after a width, numbers that wrap modulo 2^32, a
  // width negative as GLUT stores it, and places that land off the screen's top-left. The
  // window must show on the screen to be found, so none of them is placed wholly off it.
  {"CapitalXWithoutWidth",     "X5",            {300, 300}, false, false, false, {0,   0  }},
  {"CapitalXWithPlace",        "X300+10+20",    {300, 300}, false, false, false, {0,   0  }},
  {"WidthWrapsToZero",         "4294967296x5",  {300, 5},   false, false, false, {0,   0  }},
  {"WidthNegativeAsInt",       "2147483648x5",  {300, 5},   false, false, false, {0,   0  }},
  {"WidthOf65536",             "65536x300",     {300, 300}, false, false, false, {0,   0  }},
  {"HeightOf131072",           "300x131072",    {300, 300}, false, false, false, {0,   0  }},
  {"NegativePlace",            "+-5+-5",        {300, 300}, true,  false, false, {-5,  -5 }},
  {"PastTheLeftEdge",          "-1200+0",       {300, 300}, true,  true,  false, {1200, 0 }},
  {"WiderThanTheScreen",       "2000x0-0-0",    {2000, 300}, true, true,  true,  {0,   0  }},
  // Beyond the largest viewport and renderbuffer of the driver, on one side or both, up to the
  // largest side that X carries: the window opens at the largest size the driver draws.
  // llvmpipe would crash at 32705 a side and more, which in memory comes to 4 GiB or more.
  {"WiderThanTheDriver",       "16385x300",     {16384, 300},   false, false, false, {0, 0}, "16385x300"},
  {"TallerThanTheDriver",      "300x40000",     {300, 16384},   false, false, false, {0, 0}, "300x40000"},
  {"Sides32705",               "32705x32705",   {16384, 16384}, false, false, false, {0, 0}, "32705x32705"},
  {"Sides32768",               "32768x32768",   {16384, 16384}, false, false, false, {0, 0}, "32768x32768"},
  {"Sides65535",               "65535x65535",   {16384, 16384}, false, false, false, {0, 0}, "65535x65535"},
  {"SidesOfTheDriverAndX",     "16384x65535",   {16384, 16384}, false, false, false, {0, 0}, "16384x65535"},
  // Placed from the far edge, the place is measured with the size it opens at.
  {"BeyondTheDriverFromBottomRight", "300x20000-0-0", {300, 16384}, true, true, true, {0, 0}, "300x20000"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Options, Geometry, testing::ValuesIn(kGeometryCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace e2e
