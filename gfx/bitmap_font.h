// The overlay's one font, GLUT's Helvetica 12 bitmaps: its symbol and the figures the program
// relies on, which the capture, the overlay's layout and the web build's GLUT all take from here.
#pragma once

#include "gfx/gl_api.h"

namespace gfx {

struct BitmapFont {
  void* (*symbol)();  // the font as glutBitmapCharacter takes it
  int linePitch;      // pixels from a line's pen to the next one's; no glyph lights more rows
  int ascent;         // rows of every glyph's bitmap from the pen's row up, that row included
  int descent;        // rows of every glyph's bitmap below the pen's row
  int widestAdvance;  // pixels that the widest glyph moves the pen; no bitmap is wider
  struct {
    int size;        // pixels along each side of the square cell a glyph is captured in
    int penX, penY;  // where the pen stands in its cell
  } cell;
};

inline void* helvetica12() {
  return static_cast<void*>(glutBitmapHelvetica12);
}

inline constexpr BitmapFont kOverlayFont = {helvetica12, 12, 12, 4, 12, {24, 6, 8}};

// A bitmap that left its cell would draw into its neighbour's, and the capture would then
// fail its proof: the overlay would lose its fast text without a word.
static_assert(kOverlayFont.cell.penY >= kOverlayFont.descent &&
                  kOverlayFont.cell.penY + kOverlayFont.ascent <= kOverlayFont.cell.size &&
                  kOverlayFont.cell.penX >= 0 &&
                  kOverlayFont.cell.penX + kOverlayFont.widestAdvance <= kOverlayFont.cell.size,
              "a glyph's bitmap overruns its capture cell");

}  // namespace gfx
