// -geometry as GLUT finds and reads it, and the first size and place the window gets from it.
#include "geometry/window_geometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

struct ArgumentCase {
  std::vector<std::string> args;  // after argv[0]
  const char* geometry;           // the value found, or nullptr
};

// clang-format off
const ArgumentCase kArgumentCases[] = {
  {{},                                                   nullptr},
  {{"-geometry", "640x480"},                             "640x480"},
  {{"-iconic", "-geometry", "+0+0", "-sync"},            "+0+0"},
  {{"-geometry", "10x10", "-geometry", "20x20"},         "20x20"},    // the last one wins
  {{"-geometry"},                                        nullptr},    // no value follows
  {{"-display", "-geometry"},                            nullptr},    // a display's name
  {{"-display", ":0", "-geometry", "-0-0"},              "-0-0"},
  {{"geometry", "640x480"},                              nullptr},
};
// clang-format on

TEST(GeometryArgument, IsTheValueOfTheLastGeometryOption) {
  for (const ArgumentCase& c : kArgumentCases) {
    std::vector<char*> argv = {const_cast<char*>("cubedemo")};
    for (const std::string& arg : c.args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const int index = geometryValueIndex(static_cast<int>(argv.size()) - 1, argv.data());
    const char* found = index > 0 ? argv[index] : nullptr;
    SCOPED_TRACE(testing::PrintToString(c.args));
    if (c.geometry == nullptr) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_STREQ(found, c.geometry);
    }
  }
}

struct PlaceCase {
  const char* geometry;
  WindowPlacement placement;
};

// On a 1280 by 1024 screen, with the demo's 300 by 300 default.
// clang-format off
const PlaceCase kPlaceCases[] = {
  {"640x480+10+20",  {640, 480, true,  10,   20 }},
  {"200x160-0-0",    {200, 160, true,  1080, 864}},
  {"120x90",         {120, 90,  false, 0,    0  }},
  {"640X480",        {640, 480, false, 0,    0  }},
  {"+100+100",       {300, 300, true,  100,  100}},
  {"+0+0",           {300, 300, true,  0,    0  }},
  {"-0-0",           {300, 300, true,  980,  724}},
  {"-10+20",         {300, 300, true,  970,  20 }},
  {"+20-10",         {300, 300, true,  20,   714}},
  {"=+10+20",        {300, 300, true,  10,   20 }},
  {"+100",           {300, 300, false, 0,    0  }},  // x alone is no place
  {"x200",           {300, 200, false, 0,    0  }},  // a side left out keeps 300
  {"200",            {200, 300, false, 0,    0  }},
  {"0x0",            {300, 300, false, 0,    0  }},
  {"0x200-0-0",      {300, 200, true,  980,  824}},
  {"x-20",           {300, 300, false, 0,    0  }},  // a negative side too
  {"300x",           {300, 300, false, 0,    0  }},  // not the form: nothing at all
  {"abc",            {300, 300, false, 0,    0  }},
  {"640x480+10+20z", {300, 300, false, 0,    0  }},
  {"640x480+",       {300, 300, false, 0,    0  }},  // a sign with nothing after it
  {"640x480++",      {640, 480, false, 0,    0  }},  // x's own lone sign reads as 0
  {"",               {300, 300, false, 0,    0  }},
  {"X5",             {300, 300, false, 0,    0  }},  // a capital X only after a width
  {"X300+10+20",     {300, 300, false, 0,    0  }},
  {"4294967296x1",   {300, 1,   false, 0,    0  }},  // X's numbers wrap: width 0
  {"2147483648x1",   {300, 1,   false, 0,    0  }},  // negative as GLUT's int
  {"2147483647x1",   {INT_MAX, 1, false, 0,  0  }},
  {"65536x300",      {300, 300, false, 0,    0  }},  // the protocol's 16 bits carry it as 0
  {"65535x131072-0-0", {65535, 300, true, -64255, 724}},
  {"65537x1",        {65537, 1, false, 0,    0  }},  // not a multiple: the server sees 1
  {"+-5+-5",         {300, 300, true,  -5,   -5 }},  // negative places land too
  {"-1300+0",        {300, 300, true,  -320, 0  }},
  {"2000x0-0-0",     {2000, 300, true, -720, 724}},
  {"10x20+-5+-5",    {10,  20,  true,  -5,   -5 }},
  // Far beyond the screen, the place wraps modulo 2^32, as an int sum would.
  {"--2147483647+0",    {300, 300, true, -2147482669, 0}},
  {"2147483647-1300+0", {INT_MAX, 300, true, 2147483629, 0}},
};
// clang-format on

TEST(PlaceWindow, KeepsTheDefaultForMissingSidesAndMeasuresEdgesWithTheRealSize) {
  for (const PlaceCase& c : kPlaceCases) {
    SCOPED_TRACE(c.geometry);
    const Geometry geometry = parseGeometry(c.geometry);
    const WindowPlacement p = placeWindow(geometry, 300, 300, 1280, 1024);
    EXPECT_EQ(p.width, c.placement.width);
    EXPECT_EQ(p.height, c.placement.height);
    EXPECT_EQ(p.placed, c.placement.placed);
    if (c.placement.placed) {
      EXPECT_EQ(p.x, c.placement.x);
      EXPECT_EQ(p.y, c.placement.y);
    }
  }
}

}  // namespace
