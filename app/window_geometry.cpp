// Reads -geometry as the X library's geometry parser does, without its library.
#include "app/window_geometry.h"

#include <climits>
#include <cstring>

namespace {

// An optional sign and the digits after it, as the X parser takes them: a sign with no digits
// reads as 0 but has consumed its character. Saturates instead of overflowing.
bool readInteger(const char*& text, int& value) {
  const char* start = text;
  int sign = 1;
  if (*text == '+' || *text == '-') {
    sign = *text == '-' ? -1 : 1;
    ++text;
  }
  long long magnitude = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    magnitude = magnitude * 10 + (*text - '0');
    if (magnitude > INT_MAX) {
      magnitude = INT_MAX;
    }
  }
  value = static_cast<int>(sign * magnitude);
  return text != start;
}

// "{+|-}offset": the sign before the offset says which edge it counts from, and the offset's
// own digits may carry another sign.
bool readOffset(const char*& text, int& offset, bool& fromFarEdge) {
  fromFarEdge = *text == '-';
  ++text;
  if (!readInteger(text, offset)) {
    return false;
  }
  if (fromFarEdge) {
    offset = -offset;
  }
  return true;
}

}  // namespace

const char* geometryArgument(int argc, char* const* argv) {
  const char* geometry = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-display") == 0) {
      ++i;
    } else if (std::strcmp(argv[i], "-geometry") == 0 && i + 1 < argc) {
      geometry = argv[++i];
    }
  }
  return geometry;
}

Geometry parseGeometry(const char* text) {
  Geometry g;
  if (text == nullptr) {
    return g;
  }
  if (*text == '=') {
    ++text;
  }
  if (*text != '+' && *text != '-' && *text != 'x' && *text != 'X') {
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

bool glutTakesGeometry(const Geometry& geometry) {
  return geometry.hasWidth && geometry.hasHeight && geometry.width > 0 && geometry.height > 0;
}

WindowPlacement placeWindow(const Geometry& geometry, int defaultWidth, int defaultHeight,
                            int screenWidth, int screenHeight) {
  WindowPlacement placement{};
  placement.width = geometry.hasWidth && geometry.width > 0 ? geometry.width : defaultWidth;
  placement.height = geometry.hasHeight && geometry.height > 0 ? geometry.height : defaultHeight;
  placement.placed = geometry.hasX && geometry.hasY;
  if (placement.placed) {
    placement.x = geometry.xFromRight ? screenWidth - placement.width + geometry.x : geometry.x;
    placement.y = geometry.yFromBottom ? screenHeight - placement.height + geometry.y : geometry.y;
  }
  return placement;
}
