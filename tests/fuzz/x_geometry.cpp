// libX11 reads here without a display: XParseGeometry is pure string work.
#include "tests/fuzz/x_geometry.h"

#include <X11/Xutil.h>

#include <climits>
#include <cstdint>
#include <sstream>

#include "geometry/window_geometry.h"

namespace xcheck {
namespace {

// What a side or place in 64 bits comes to once wrapped to an int, as GLUT's sum wraps.
int wrapped(std::int64_t value) {
  // Going through unsigned types reduces the value modulo 2^32 without signed overflow: 2147483647
  // + 1280 - 300 = 2147484627 comes out as -2147482669.
  return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

}  // namespace

std::string differenceFromX(const char* text) {
  // Values that XParseGeometry must leave alone where a part is missing.
  int x = 12345, y = 23456;
  unsigned width = 34567, height = 45678;
  const int mask = XParseGeometry(text, &x, &y, &width, &height);
  const Geometry g = parseGeometry(text);
  std::ostringstream out;
  // Both sides widen to long long, so flags, signed places and unsigned sides all compare by
  // value, with no sign conversion.
  const auto differs = [&](const char* what, long long ours, long long theirs) {
    if (ours != theirs) {
      out << what << ": ours " << ours << ", X's " << theirs << "; ";
    }
  };
  differs("width given", g.hasWidth, (mask & WidthValue) != 0);
  differs("height given", g.hasHeight, (mask & HeightValue) != 0);
  differs("x given", g.hasX, (mask & XValue) != 0);
  differs("y given", g.hasY, (mask & YValue) != 0);
  differs("x from the right", g.xFromRight, (mask & XNegative) != 0);
  differs("y from the bottom", g.yFromBottom, (mask & YNegative) != 0);
  // A value is compared only where X found the part; elsewhere X's variable still holds its
  // starting number, and the flags above already report a part that only one side found.
  if ((mask & WidthValue) != 0)
    differs("width", g.width, width);
  if ((mask & HeightValue) != 0)
    differs("height", g.height, height);
  if ((mask & XValue) != 0)
    differs("x", g.x, x);
  if ((mask & YValue) != 0)
    differs("y", g.y, y);
  return out.str();
}

std::string placementFault(const char* text) {
  const Geometry g = parseGeometry(text);
  struct ScreenSize {
    int width, height;
  };
  // The empty screen sends places counted from the right or bottom negative; the largest pushes
  // their sums towards overflow.
  constexpr ScreenSize kScreens[] = {{1280, 1024}, {0, 0}, {32767, 32767}};
  std::ostringstream out;
  for (const ScreenSize& screen : kScreens) {
    const WindowPlacement p = placeWindow(g, 300, 300, screen.width, screen.height);
    // A side that is missing, zero, above INT_MAX or a multiple of 65536 falls back to 300, the
    // default handed to placeWindow: 65536 gives 300, 65537 stays. The range test comes before the
    // cast, so the cast keeps the value.
    const auto side = [](bool given, unsigned value) {
      return given && value >= 1 && value <= INT_MAX && value % 65536 != 0 ? static_cast<int>(value)
                                                                           : 300;
    };
    const int width = side(g.hasWidth, g.width), height = side(g.hasHeight, g.height);
    const bool placed = g.hasX && g.hasY;
    // Widening g.x first keeps this sum itself from overflowing. For 200x160-0-0 on 1280x1024, x
    // is 0 + 1280 - 200 = 1080.
    const int x = g.xFromRight ? wrapped(std::int64_t{g.x} + screen.width - width) : g.x;
    const int y = g.yFromBottom ? wrapped(std::int64_t{g.y} + screen.height - height) : g.y;
    // Without both x and y the window is unplaced, and its coordinates are not compared.
    if (p.width != width || p.height != height || p.placed != placed ||
        (placed && (p.x != x || p.y != y))) {
      out << "on " << screen.width << "x" << screen.height << ": " << p.width << "x" << p.height
          << (p.placed ? " at " : " unplaced ") << p.x << ", " << p.y << " where the complete "
          << "form gives " << width << "x" << height << (placed ? " at " : " unplaced ") << x
          << ", " << y << "; ";
    }
  }
  return out.str();
}

}  // namespace xcheck
