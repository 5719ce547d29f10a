// The glyph tracer on small hand-made bitmaps: how runs become rectangles, which cover a glyph
// keeps, where its rectangles lie relative to the pen, and the room the rectangles need; and
// the proof's sample laid out in lines, whatever the glyphs' advances.
#include "render/glyph_trace.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

// Comparisons and printers for the tracer's types, found by argument-dependent lookup.
bool operator==(const Span& a, const Span& b) {
  return std::tie(a.along0, a.along1, a.across0, a.across1) ==
         std::tie(b.along0, b.along1, b.across0, b.across1);
}
std::ostream& operator<<(std::ostream& out, const Span& s) {
  return out << "{" << s.along0 << ", " << s.along1 << ", " << s.across0 << ", " << s.across1
             << "}";
}

bool operator==(const GlyphRect& a, const GlyphRect& b) {
  return std::tie(a.x0, a.y0, a.x1, a.y1) == std::tie(b.x0, b.y0, b.x1, b.y1);
}
std::ostream& operator<<(std::ostream& out, const GlyphRect& r) {
  return out << "{" << +r.x0 << ", " << +r.y0 << ", " << +r.x1 << ", " << +r.y1 << "}";
}

namespace {

// A bitmap drawn as text, top row first as it reads, '#' lit; stored bottom row first, as GL
// reads pixels back.
std::vector<std::uint8_t> bitmap(const std::vector<std::string>& rows) {
  std::vector<std::uint8_t> image;
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    for (const char c : *row) image.push_back(c == '#' ? 255 : 20);
  }
  return image;
}

std::vector<Span> cover(const std::vector<std::string>& rows, bool byColumns) {
  const int size = static_cast<int>(rows.size());
  std::vector<Span> spans = {{9, 9, 9, 9}};  // replaced, not added to
  traceCell(bitmap(rows).data(), CellGrid{size, 1, 0, 0}, 0, 0, byColumns, spans);
  return spans;
}

// The glyphs and rectangles of a one-cell image whose pen stands at (penX, penY).
struct Traced {
  bool fits;
  Glyph glyph;
  std::vector<GlyphRect> rects;
};
Traced traceOne(const std::vector<std::string>& rows, int penX, int penY, int maxRects = 64) {
  const int size = static_cast<int>(rows.size());
  Traced traced{false, {-1, -1, -1, 7}, std::vector<GlyphRect>(maxRects)};
  traced.fits = traceGlyphs(bitmap(rows).data(), CellGrid{size, 1, penX, penY}, 1, &traced.glyph,
                            traced.rects.data(), maxRects);
  traced.rects.resize(traced.fits ? traced.glyph.lineCount + traced.glyph.quadCount : 0);
  return traced;
}

}  // namespace

// A stem is one rectangle either way: its one-pixel row runs grow a single span upward.
TEST(TraceCell, StemAndBarAreOneSpanEachWay) {
  const std::vector<std::string> stem = {
      "....",
      ".#..",
      ".#..",
      ".#..",
  };
  EXPECT_EQ(cover(stem, false), (std::vector<Span>{{1, 2, 0, 3}}));
  EXPECT_EQ(cover(stem, true), (std::vector<Span>{{0, 3, 1, 2}}));
  const std::vector<std::string> bar = {
      "....",
      "....",
      ".###",
      "....",
  };
  EXPECT_EQ(cover(bar, false), (std::vector<Span>{{1, 4, 1, 2}}));
  EXPECT_EQ(cover(bar, true), (std::vector<Span>{{1, 2, 1, 4}}));
}

// A run grows the span of the row just below only if it repeats it exactly: not across a
// blank row, and not a run that is longer or shifted.
TEST(TraceCell, RunsMergeOnlyWithTheSameRunOfTheRowBefore) {
  const std::vector<std::string> rows = {
      "#...",  // across 3: the blank row below breaks it off
      "....",
      "##..",  // across 1: longer than the run below, so a span of its own
      "#.#.",  // across 0: two runs
  };
  EXPECT_EQ(cover(rows, false),
            (std::vector<Span>{{0, 1, 0, 1}, {2, 3, 0, 1}, {0, 2, 1, 2}, {0, 1, 3, 4}}));
}

// Lit pixels that touch only at corners are the most a cell can need: one span each.
TEST(TraceCell, CheckerboardIsOneSpanAPixel) {
  const std::vector<std::string> even = {"#.#.", ".#.#", "#.#.", ".#.#"};
  const std::vector<std::string> odd = {"#.#.#", ".#.#.", "#.#.#", ".#.#.", "#.#.#"};
  for (const bool byColumns : {false, true}) {
    EXPECT_EQ(cover(even, byColumns).size(), 8u) << "by columns " << byColumns;
    EXPECT_EQ(cover(odd, byColumns).size(), 13u) << "by columns " << byColumns;
    for (const Span& span : cover(odd, byColumns)) {
      EXPECT_EQ(span.along1 - span.along0, 1) << span;
      EXPECT_EQ(span.across1 - span.across0, 1) << span;
    }
  }
  EXPECT_TRUE(cover({"...", "...", "..."}, false).empty());
}

// The T is two rectangles by rows and three by columns, its mirror on its side the other way
// round; each keeps the fewer. The one-pixel stem goes first, as a line, then the bar as a
// quad; the rectangles are relative to the pen at (1, 1) in the cell.
TEST(TraceGlyphs, KeepsTheFewerCoverLinesFirstRelativeToThePen) {
  const Traced upright = traceOne(
      {
          "#####",
          "#####",
          "..#..",
          "..#..",
          "..#..",
      },
      1, 1);
  ASSERT_TRUE(upright.fits);
  EXPECT_EQ(upright.glyph.firstRect, 0);
  EXPECT_EQ(upright.glyph.lineCount, 1);
  EXPECT_EQ(upright.glyph.quadCount, 1);
  EXPECT_EQ(upright.glyph.advance, 7) << "the advance is the caller's";
  EXPECT_EQ(upright.rects, (std::vector<GlyphRect>{{1, -1, 2, 2}, {-1, 2, 4, 4}}));

  const Traced onItsSide = traceOne(
      {
          "##...",
          "##...",
          "#####",
          "##...",
          "##...",
      },
      1, 1);
  ASSERT_TRUE(onItsSide.fits);
  EXPECT_EQ(onItsSide.glyph.lineCount, 1);
  EXPECT_EQ(onItsSide.glyph.quadCount, 1);
  EXPECT_EQ(onItsSide.rects, (std::vector<GlyphRect>{{1, 1, 4, 2}, {-1, -1, 1, 4}}));

  // A tie keeps the rows' cover: the plus is three rectangles either way.
  const Traced plus = traceOne({"..#..", "..#..", "#####", "..#..", "..#.."}, 0, 0);
  EXPECT_EQ(plus.rects, (std::vector<GlyphRect>{{2, 0, 3, 2}, {0, 2, 5, 3}, {2, 3, 3, 5}}));
}

// Cells lie row by row from the bottom left; each glyph's rectangles follow the last glyph's,
// and a blank cell has none, at the place where the next glyph's start.
TEST(TraceGlyphs, CellsInOrderAndABlankCellHasNoRectangles) {
  // Cells 0 and 1 on the bottom row, 2 and 3 above them; the pen at (1, 0) in each.
  const std::vector<std::uint8_t> image = bitmap({
      "#.....",  // cell 2: (0, 2) in its cell
      "......",
      "...#..",  // cell 3: (0, 0)
      "......", "......",
      "....##",  // cell 1: a bar from (1, 0) to (2, 0); cell 0 blank
  });
  Glyph glyphs[4] = {};
  GlyphRect rects[8] = {};
  ASSERT_TRUE(traceGlyphs(image.data(), CellGrid{3, 2, 1, 0}, 4, glyphs, rects, 8));
  EXPECT_EQ(glyphs[0].lineCount + glyphs[0].quadCount, 0);
  EXPECT_EQ(glyphs[0].firstRect, 0);
  EXPECT_EQ(glyphs[1].firstRect, 0);
  EXPECT_EQ(glyphs[1].lineCount, 1);
  EXPECT_EQ(rects[0], (GlyphRect{0, 0, 2, 1}));
  EXPECT_EQ(glyphs[2].firstRect, 1);
  EXPECT_EQ(rects[1], (GlyphRect{-1, 2, 0, 3}));
  EXPECT_EQ(glyphs[3].firstRect, 2);
  EXPECT_EQ(glyphs[3].lineCount, 1);
  EXPECT_EQ(rects[2], (GlyphRect{-1, 0, 0, 1}));
}

// The checkerboard needs one rectangle a pixel, and the table must have room for every one.
TEST(TraceGlyphs, FailsWhenTheRectanglesDoNotFit) {
  const std::vector<std::string> checkerboard = {"#.#.", ".#.#", "#.#.", ".#.#"};
  const Traced fits = traceOne(checkerboard, 0, 0, 8);
  ASSERT_TRUE(fits.fits);
  EXPECT_EQ(fits.glyph.lineCount, 8);
  EXPECT_EQ(fits.glyph.quadCount, 0);
  EXPECT_FALSE(traceOne(checkerboard, 0, 0, 7).fits);
}

namespace {

// Twenty glyphs that advance 5 pixels, the first by `firstAdvance`, with one rectangle each,
// from 3 rows below the pen to 9 above it.
struct SampleGlyphs {
  explicit SampleGlyphs(int firstAdvance) {
    for (int i = 0; i < kCount; ++i) {
      glyphs[i] = {i, 0, 1, i == 0 ? firstAdvance : 5};
      rects[i] = {0, -3, 1, 9};
    }
  }
  static constexpr int kCount = 20;
  Glyph glyphs[kCount];
  GlyphRect rects[kCount];
};

}  // namespace

// A line's pen starts at 2 and stays 12 short of the 40-pixel edge: five glyphs of 5 a line.
// A first glyph that moves the pen back, by as much as the room on the right or more, still
// starts the first line, and every glyph is in the sample once, in order.
TEST(SampleLines, HoldEveryGlyphOnceInOrderWhateverTheFirstAdvance) {
  for (const int firstAdvance : {5, -11, -12, -1000}) {
    SCOPED_TRACE(testing::Message() << "first advance " << firstAdvance);
    const SampleGlyphs font(firstAdvance);
    SampleLines sample;
    ASSERT_TRUE(layOutSample(font.glyphs, font.kCount, font.rects, 40, 2, 12, sample));
    ASSERT_GE(sample.count, 1);
    int next = 0;
    for (int line = 0; line < sample.count; ++line) {
      EXPECT_EQ(sample.first[line], next) << "line " << line;
      EXPECT_GE(sample.length[line], 1) << "line " << line;
      next = sample.first[line] + sample.length[line];
    }
    EXPECT_EQ(next, font.kCount);
    EXPECT_EQ(sample.baseline, 3);
    EXPECT_EQ(sample.lineGap, 12);
    EXPECT_EQ(sample.height, 12 * sample.count);
    if (firstAdvance == 5) {
      EXPECT_EQ(std::vector<int>(sample.length, sample.length + sample.count),
                (std::vector<int>{5, 5, 5, 5}));
    }
  }
}

// Glyphs too wide to share a line take a line each, and more than the sample's lines fail.
TEST(SampleLines, FailWhenTheGlyphsNeedMoreLinesThanThereAre) {
  const SampleGlyphs font(5);
  SampleLines sample;
  EXPECT_TRUE(layOutSample(font.glyphs, SampleLines::kMaxLines, font.rects, 10, 2, 12, sample));
  EXPECT_EQ(sample.count, SampleLines::kMaxLines);
  EXPECT_FALSE(
      layOutSample(font.glyphs, SampleLines::kMaxLines + 1, font.rects, 10, 2, 12, sample));
}
