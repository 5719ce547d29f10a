// Reads -geometry as the X library's geometry parser does, without its library.
#include "geometry/window_geometry.h"

#include <climits>
#include <cstring>

namespace {

// An optional sign and the digits after it, as the X parser takes them: its int sum wraps
// modulo 2^32, which the unsigned sum here does without overflowing, and a sign with no digits
// reads as 0 but has consumed its character. Returns false if it consumed nothing.
bool readInteger(const char*& text, unsigned& value) {
  const char* start = text;
  bool negative = false;
  if (*text == '+' || *text == '-') {
    negative = *text == '-';
    ++text;
  }
  value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10u + static_cast<unsigned>(*text - '0');
  }
  if (negative) {
    value = 0u - value;
  }
  return text != start;
}

// "{+|-}offset": the sign before the offset says which edge it counts from and negates the
// offset's own reading, whose digits may carry another sign.
bool readOffset(const char*& text, int& offset, bool& fromFarEdge) {
  fromFarEdge = *text == '-';
  ++text;
  unsigned value = 0;
  if (!readInteger(text, value)) {
    return false;
  }
  offset = static_cast<int>(fromFarEdge ? 0u - value : value);
  return true;
}

// A side as GLUT stores it, in an int, if that is positive and the X server would not see it as
// 0; otherwise the default. The protocol carries a side in 16 bits, so one that is a multiple
// of 65536 arrives as 0, which the server refuses.
int usableSide(bool given, unsigned side, int fallback) {
  return given && side >= 1 && side <= INT_MAX && side % 65536u != 0 ? static_cast<int>(side)
                                                                     : fallback;
}

// The place of a window's near edge from an offset counted from the far edge, wrapping as an
// int sum would, without its overflow.
int fromFarEdge(int offset, int screenSide, int windowSide) {
  return static_cast<int>(static_cast<unsigned>(offset) + static_cast<unsigned>(screenSide) -
                          static_cast<unsigned>(windowSide));
}

}  // namespace

int geometryValueIndex(int argc, char* const* argv) {
  int value = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-display") == 0) {
      ++i;
    } else if (std::strcmp(argv[i], "-geometry") == 0 && i + 1 < argc) {
      value = ++i;
    }
  }
  return value;
}

Geometry parseGeometry(const char* text) {
  Geometry g;
  if (text == nullptr) {
    return g;
  }
  if (*text == '=') {
    ++text;
  }
  // Only a small x says that the width is left out: a capital X there is no width, and voids.
  if (*text != '+' && *text != '-' && *text != 'x') {
    if (!readInteger(text, g.width)) {
      return {};
    }
    g.hasWidth = true;
  }
  if (*text == 'x' || *text == 'X') {
    ++text;
    if (!readInteger(text, g.height)) {
      return {};
    }
    g.hasHeight = true;
  }
  if (*text == '+' || *text == '-') {
    if (!readOffset(text, g.x, g.xFromRight)) {
      return {};
    }
    g.hasX = true;
    if (*text == '+' || *text == '-') {
      if (!readOffset(text, g.y, g.yFromBottom)) {
        return {};
      }
      g.hasY = true;
    }
  }
  if (*text != '\0') {
    return {};  // anything after the form makes the whole value void
  }
  return g;
}

WindowSize sizeWindow(const Geometry& geometry, int defaultWidth, int defaultHeight) {
  return {usableSide(geometry.hasWidth, geometry.width, defaultWidth),
          usableSide(geometry.hasHeight, geometry.height, defaultHeight)};
}

WindowPlacement placeWindow(const Geometry& geometry, int defaultWidth, int defaultHeight,
                            int screenWidth, int screenHeight) {
  const WindowSize size = sizeWindow(geometry, defaultWidth, defaultHeight);
  WindowPlacement placement{};
  placement.width = size.width;
  placement.height = size.height;
  placement.placed = geometry.hasX && geometry.hasY;
  if (placement.placed) {
    placement.x =
        geometry.xFromRight ? fromFarEdge(geometry.x, screenWidth, placement.width) : geometry.x;
    placement.y =
        geometry.yFromBottom ? fromFarEdge(geometry.y, screenHeight, placement.height) : geometry.y;
  }
  return placement;
}
