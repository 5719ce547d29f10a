// The captured font's side apart from GL: the glyph tracer, which covers the lit pixels of each
// glyph's cell in a read-back image with few rectangles, relative to the pen, as the captured
// font sends them; and the lines of the sample that its proof draws.
#pragma once

#include <cstdint>
#include <vector>

// Lit pixels of a glyph as rectangles relative to the pen; x1 and y1 are exclusive.
struct GlyphRect {
  std::int8_t x0, y0, x1, y1;
};

// A glyph's rectangles: first those one pixel wide or high, sent as lines, then the others.
struct Glyph {
  int firstRect, lineCount, quadCount;
  int advance;  // pixels the pen moves right
};

// Where the glyphs lie in the image: one square cell each, row by row from the bottom left,
// `columns` cells to a row of the image, which is exactly that wide. The pen stands at
// (penX, penY) in each cell.
struct CellGrid {
  int cellSize;  // pixels along each side
  int columns;
  int penX, penY;
};

// A rectangle of a cell's pixels, along and across the direction of the runs that made it;
// the ends are exclusive.
struct Span {
  int along0, along1, across0, across1;
};

// Covers the lit pixels (above 128, one byte a pixel, bottom row first) of the cell whose
// bottom-left pixel is (cellX, cellY) with rectangles: the runs of each row, or of each column
// if `byColumns`, where a run that repeats the one just before it grows that rectangle
// instead. Replaces the contents of `spans`.
void traceCell(const std::uint8_t* image, const CellGrid& grid, int cellX, int cellY,
               bool byColumns, std::vector<Span>& spans);

// Traces the first `glyphCount` cells into glyphs[0..glyphCount) and the rectangles they point
// into, each glyph by the fewer of its row and column covers; the glyphs' advances are left as
// they are. Returns false if the rectangles need more than `maxRects` entries.
bool traceGlyphs(const std::uint8_t* image, const CellGrid& grid, int glyphCount, Glyph* glyphs,
                 GlyphRect* rects, int maxRects);

// The proof's sample (render/captured_font.cpp): every glyph once, in order, broken into lines
// that fit an area `width` pixels wide, each line's pen starting at `penX` and ending at least
// `rightPad` pixels short of the right edge. The lines lie the glyphs' lit height apart, so that
// no two of them meet.
struct SampleLines {
  static constexpr int kMaxLines = 16;
  int count = 0;
  int first[kMaxLines], length[kMaxLines];  // glyph indices
  int baseline, lineGap, height;            // pixels
};

// Lays out glyphs[0..glyphCount), whose rectangles lie in `rects`, whatever their advances: the
// first glyph starts the first line even if it moves the pen back. Returns false if they need
// more than kMaxLines lines.
bool layOutSample(const Glyph* glyphs, int glyphCount, const GlyphRect* rects, int width, int penX,
                  int rightPad, SampleLines& sample);
