// GLUT's bitmap fonts, a row each: the symbol and the figures that the program relies on, which
// the capture, the overlay's layout and the tests take from here. The overlay's one font is a
// row of them, kOverlayFont.
#pragma once

#include <iterator>
#include <string_view>

#include "gfx/gl_api.h"

namespace gfx {

struct BitmapFont {
  const char* name;   // as freeglut's font data names it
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

// The cells are as small as holds every bitmap with some room, so that twelve of them fit the
// demo's own 300 pixels where they can.
// clang-format off
inline constexpr BitmapFont kBitmapFonts[] = {
  // name          symbol
  //               pitch ascent descent widest  cell
  {"Fixed8x13",    [] { return static_cast<void*>(glutBitmap8By13); },
                   11,   11,    3,      8,      {18, 2, 5}},
  {"Fixed9x15",    [] { return static_cast<void*>(glutBitmap9By15); },
                   14,   12,    4,      9,      {20, 2, 6}},
  {"Helvetica10",  [] { return static_cast<void*>(glutBitmapHelvetica10); },
                   10,   11,    3,      11,     {18, 2, 5}},
  {"Helvetica12",  [] { return static_cast<void*>(glutBitmapHelvetica12); },
                   12,   12,    4,      12,     {24, 6, 8}},
  {"Helvetica18",  [] { return static_cast<void*>(glutBitmapHelvetica18); },
                   18,   18,    5,      18,     {25, 1, 6}},
  {"TimesRoman10", [] { return static_cast<void*>(glutBitmapTimesRoman10); },
                   11,   10,    4,      10,     {18, 2, 6}},
  {"TimesRoman24", [] { return static_cast<void*>(glutBitmapTimesRoman24); },
                   24,   22,    7,      23,     {33, 2, 9}},
};
// clang-format on

constexpr int fontRow(std::string_view name) {
  for (int row = 0; row < static_cast<int>(std::size(kBitmapFonts)); ++row) {
    if (kBitmapFonts[row].name == name) {
      return row;
    }
  }
  return -1;
}

// The overlay's font.
inline constexpr const BitmapFont& kOverlayFont = kBitmapFonts[fontRow("Helvetica12")];

// A bitmap that left its cell would draw into its neighbour's, and the capture would then
// fail its proof: the overlay would lose its fast text without a word.
constexpr bool cellsHoldTheirBitmaps() {
  int overrun = 0;
  for (const BitmapFont& font : kBitmapFonts) {
    const bool holds = font.cell.penY >= font.descent &&
                       font.cell.penY + font.ascent <= font.cell.size && font.cell.penX >= 0 &&
                       font.cell.penX + font.widestAdvance <= font.cell.size;
    overrun += holds ? 0 : 1;
  }
  return overrun == 0;
}
static_assert(cellsHoldTheirBitmaps(), "a glyph's bitmap overruns its capture cell");

}  // namespace gfx
