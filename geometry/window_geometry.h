// The X option -geometry as GLUT reads it, and the window's first size and place from it: a side
// that it leaves out, or gives as 0 or less as GLUT stores it, keeps the default, and a place
// counted from the right or bottom edge is measured with the size the window really gets.
#pragma once

// Where the value of the last -geometry on the command line is, as GLUT finds it (the word
// after -display is that option's value, never an option): its index in argv, or 0 if there is
// none.
int geometryValueIndex(int argc, char* const* argv);

// One -geometry value, [=][width{x|X}height][{+|-}x{+|-}y], read exactly as the X library's
// XParseGeometry reads it: the parts it gives, their values, and numbers that wrap modulo 2^32
// where they are too long. A value that does not follow the form gives nothing at all, and a
// width never starts with a capital X.
struct Geometry {
  bool hasWidth = false, hasHeight = false;  // a size
  bool hasX = false, hasY = false;           // a place: y comes only after x
  bool xFromRight = false;                   // x counts from the right edge ("-x")
  bool yFromBottom = false;                  // y counts from the bottom edge ("-y")
  unsigned width = 0, height = 0;            // pixels, as X reads them
  int x = 0, y = 0;                          // pixels, signed as X reads them: "-10" is -10
};
Geometry parseGeometry(const char* text);

// The size of the complete form: each side as GLUT stores it, in an int, where that is given
// and positive and not a multiple of 65536 (which the X protocol's 16 bits carry as 0), and the
// default otherwise. GLUT itself would start the window at a side that it did not read or that
// is 0 or less, which the X server refuses.
struct WindowSize {
  int width, height;  // pixels, each at least 1
};
WindowSize sizeWindow(const Geometry& geometry, int defaultWidth, int defaultHeight);

struct WindowPlacement {
  int width, height;  // pixels, each at least 1
  bool placed;        // a place was given, both x and y
  int x, y;           // the window's top-left corner on the screen, in pixels, when placed
};
// The size and place that the complete form, the size above with the place as given, gives on
// a screen of the size given. A place measured from the far edge wraps modulo 2^32, as GLUT's
// int sum for a complete form does, but without overflowing; the X protocol carries a place in
// 16 bits, so the server sees the same place either way.
WindowPlacement placeWindow(const Geometry& geometry, int defaultWidth, int defaultHeight,
                            int screenWidth, int screenHeight);
