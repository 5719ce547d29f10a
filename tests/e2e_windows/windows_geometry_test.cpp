// -geometry on Windows: the size is the drawing area's, exactly, as on X; the place is that of
// the window's frame, Windows' convention, which freeglut's Windows code follows (from the right
// and bottom edges it counts the drawing area's size, not the frame's). So the drawing area lies
// one and the same frame's width and caption away from the place asked for, in every case. The
// frame's measures are the window system's: Wine's own here, without a window manager.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include "tests/e2e/running_demo.h"

namespace e2e {
namespace {

struct GeometryCase {
  const char* geometry;
  Size size;
  bool fromBottomRight;  // the place counts from the screen's right and bottom edges
  Place offset;
};

// The drawing area's place less the place asked for: the frame's left edge and top.
Place frameOf(const VirtualDisplay& display, const GeometryCase& c) {
  DemoOptions options;
  options.args = {"-geometry", c.geometry};
  RunningDemo demo(display, options);
  if (!demo.awaitWindow()) {
    return {0, 0};
  }
  const Window window = demo.window();
  EXPECT_EQ(windowSize(display.x(), window), c.size);
  Place asked = c.offset;
  if (c.fromBottomRight) {
    const Screen* screen = DefaultScreenOfDisplay(display.x());
    asked = {WidthOfScreen(screen) - c.size.width - c.offset.x,
             HeightOfScreen(screen) - c.size.height - c.offset.y};
  }
  const Place place = screenPlace(display.x(), window);
  demo.press(XK_Escape);
  EXPECT_EQ(demo.process().waitForExit(), 1);
  EXPECT_EQ(demo.process().out(), kBanner);
  return {place.x - asked.x, place.y - asked.y};
}

TEST(WindowsGeometry, SizeOfTheDrawingAreaPlaceOfTheFrame) {
  // clang-format off
  const GeometryCase cases[] = {
    {"640x480+10+20", {640, 480}, false, {10, 20}},
    {"120x90+30+40",  {120, 90},  false, {30, 40}},
    {"200x160-0-0",   {200, 160}, true,  {0,  0 }},
  };
  // clang-format on
  // One display for all three starts. Under Wine, a start just after another program's display
  // has gone away waits some ten seconds for Wine's own helpers there; Windows has but one.
  VirtualDisplay display;
  const Place frame = frameOf(display, cases[0]);
  EXPECT_GT(frame.x, 0);
  EXPECT_GT(frame.y, frame.x) << "a caption above, thicker than the frame's side";
  for (const GeometryCase& c : {cases[1], cases[2]}) {
    SCOPED_TRACE(c.geometry);
    const Place other = frameOf(display, c);
    EXPECT_EQ(other, frame) << "at " << other.x << ", " << other.y << " from the place";
  }
}

}  // namespace
}  // namespace e2e
