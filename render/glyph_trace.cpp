// Traces glyph cells into rectangles: runs of rows or of columns, merged where they repeat; and
// lays the proof's sample out in lines.
#include "render/glyph_trace.h"

#include <algorithm>

namespace {

// The narrowing to 8 bits needs each edge, exclusive ends included, to lie within -128 to 127 of
// the pen. With penX = 4, cell column 3 becomes x0 = -1, x1 = 0.
GlyphRect penRelative(const Span& span, const CellGrid& grid, bool byColumns) {
  const auto x = [&](int cellX) { return static_cast<std::int8_t>(cellX - grid.penX); };
  const auto y = [&](int cellY) { return static_cast<std::int8_t>(cellY - grid.penY); };
  return byColumns ? GlyphRect{x(span.across0), y(span.along0), x(span.across1), y(span.along1)}
                   : GlyphRect{x(span.along0), y(span.across0), x(span.along1), y(span.across1)};
}

// A lone pixel counts as thin too.
bool thin(const Span& span) {
  return span.along1 - span.along0 == 1 || span.across1 - span.across0 == 1;
}

}  // namespace

void traceCell(const std::uint8_t* image, const CellGrid& grid, int cellX, int cellY,
               bool byColumns, std::vector<Span>& spans) {
  const int size = grid.cellSize, width = grid.cellSize * grid.columns;
  const auto lit = [&](int along, int across) {
    const int x = byColumns ? across : along, y = byColumns ? along : across;
    return image[(cellY + y) * width + cellX + x] > 128;
  };
  spans.clear();
  for (int across = 0; across < size; ++across) {
    // No step here: a dark pixel moves on by one, a run jumps to its end.
    for (int along = 0; along < size;) {
      if (!lit(along, across)) {
        ++along;
        continue;
      }
      int end = along + 1;
      while (end < size && lit(end, across)) {
        ++end;
      }
      Span* before = nullptr;
      for (Span& span : spans) {
        // Requiring across1 == across admits only a rectangle that ended at the previous row or
        // column. The run 5..8 in rows 2, 3 and 4 makes one span across 2..5; the same run in row
        // 6, after a blank row 5, starts another.
        if (span.along0 == along && span.along1 == end && span.across1 == across) {
          before = &span;
        }
      }
      if (before != nullptr) {
        before->across1 = across + 1;
      } else {
        spans.push_back({along, end, across, across + 1});
      }
      along = end;
    }
  }
}

// Each rectangle costs two triangles every frame, so each glyph keeps the fewer of its row
// and column covers: stems come out fewer one way, bars the other.
bool traceGlyphs(const std::uint8_t* image, const CellGrid& grid, int glyphCount, Glyph* glyphs,
                 GlyphRect* rects, int maxRects) {
  // On the heap: a cell may need up to half its pixels' worth, too much for a small stack.
  std::vector<Span> rows, columns;
  // Alternating pixels give the most runs: a side of 5 allows 3 a row, so 15 spans. clear() keeps
  // this capacity from glyph to glyph.
  const std::size_t mostSpans = std::size_t(grid.cellSize) * ((grid.cellSize + 1) / 2);
  rows.reserve(mostSpans);
  columns.reserve(mostSpans);
  int rectCount = 0;
  for (int i = 0; i < glyphCount; ++i) {
    const int cellX = i % grid.columns * grid.cellSize, cellY = i / grid.columns * grid.cellSize;
    traceCell(image, grid, cellX, cellY, false, rows);
    traceCell(image, grid, cellX, cellY, true, columns);
    // A tie keeps the rows.
    const bool byColumns = columns.size() < rows.size();
    const std::vector<Span>& spans = byColumns ? columns : rows;
    const int count = static_cast<int>(spans.size());
    // Tested before anything of this glyph is written, so a failure leaves the earlier glyphs
    // filled in and rects within bounds.
    if (rectCount + count > maxRects) {
      return false;
    }
    glyphs[i].firstRect = rectCount;
    // Two passes put the thin spans first, the order that lineCount and quadCount rely on.
    for (const bool asLine : {true, false}) {
      for (const Span& span : spans) {
        if (thin(span) == asLine) {
          rects[rectCount++] = penRelative(span, grid, byColumns);
        }
      }
    }
    glyphs[i].lineCount = static_cast<int>(std::count_if(spans.begin(), spans.end(), thin));
    glyphs[i].quadCount = count - glyphs[i].lineCount;
  }
  return true;
}

bool layOutSample(const Glyph* glyphs, int glyphCount, const GlyphRect* rects, int width, int penX,
                  int rightPad, SampleLines& sample) {
  sample.count = 0;
  // Starting both at 0 keeps the pen's own height within the extent, so baseline is never
  // negative.
  int pen = penX, bottom = 0, top = 0;
  for (int i = 0; i < glyphCount; ++i) {
    const Glyph& glyph = glyphs[i];
    // An exact fit stays: with width 300, penX 2, rightPad 2 and advances of 8, the 37th glyph
    // reaches 300 and the 38th breaks the line.
    if (sample.count == 0 || pen + glyph.advance + rightPad > width) {
      if (sample.count == SampleLines::kMaxLines) {
        return false;
      }
      sample.first[sample.count] = i;
      sample.length[sample.count++] = 0;
      pen = penX;
    }
    ++sample.length[sample.count - 1];
    pen += glyph.advance;
    for (int r = glyph.firstRect; r < glyph.firstRect + glyph.lineCount + glyph.quadCount; ++r) {
      bottom = std::min<int>(bottom, rects[r].y0);
      top = std::max<int>(top, rects[r].y1);
    }
  }
  // Rectangles from -3 to 9 give baseline 3 and lineGap 12, so two lines are 24 high.
  sample.baseline = -bottom;
  sample.lineGap = top - bottom;
  sample.height = sample.count * sample.lineGap;
  return true;
}
