// The X option -geometry as GLUT reads it, and the window's first size and place from it: a side
// that it leaves out, or gives as 0 or less, keeps the default, and a place counted from the
// right or bottom edge is measured with the size the window really gets.
#pragma once

// The value of the last -geometry on the command line, as GLUT finds it (the word after
// -display is that option's value, never an option), or nullptr if there is none.
const char* geometryArgument(int argc, char* const* argv);

// One -geometry value, [=][width{x|X}height][{+|-}x{+|-}y], with the parts it gives. A value
// that does not follow the form gives nothing at all, as the X library reads it.
struct Geometry {
  bool hasWidth = false, hasHeight = false;  // a size
  bool hasX = false, hasY = false;           // a place: y comes only after x
  bool xFromRight = false;                   // x counts from the right edge ("-x")
  bool yFromBottom = false;                  // y counts from the bottom edge ("-y")
  int width = 0, height = 0;                 // pixels, as written
  int x = 0, y = 0;                          // pixels, signed as written: "-10" is -10
};
Geometry parseGeometry(const char* text);

// GLUT takes a size only when both sides are given and positive; otherwise it starts the window
// at a size of 0 by 0, which the X server refuses, and measures a place from the right or bottom
// edge with that 0.
bool glutTakesGeometry(const Geometry& geometry);

struct WindowPlacement {
  int width, height;  // pixels
  bool placed;        // a place was given, both x and y
  int x, y;           // the window's top-left corner on the screen, in pixels, when placed
};
WindowPlacement placeWindow(const Geometry& geometry, int defaultWidth, int defaultHeight,
                            int screenWidth, int screenHeight);
