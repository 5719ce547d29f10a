// Captures the overlay font's glyphs from GLUT's own drawing, has them traced into rectangles
// (render/glyph_trace.h), proves the result, and sends the rectangles as lines and quads.
#include "render/captured_font.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "gfx/bitmap_font.h"
#include "gfx/gl_api.h"
#include "render/glyph_trace.h"

namespace {

// Mesa turns every run of glBitmap calls into a draw of its own, with a texture made from the
// bitmap and its own fragment program; seven of them cost several times what the few hundred
// small rectangles of the text's lit pixels cost as primitives of the draws around them,
// which switch no state. Rectangles one pixel wide or high go as lines, one primitive each
// where a quad is two triangles.

// The printable ASCII characters. Each is drawn for capture in a cell of its own, which holds
// its whole bitmap (gfx/bitmap_font.h).
// clang-format off
constexpr int kFirstGlyph    = ' ';
constexpr int kGlyphCount    = '~' - ' ' + 1;
constexpr int kCellColumns   = 12;
constexpr int kCellRows      = (kGlyphCount + kCellColumns - 1) / kCellColumns;
constexpr int kMaxRects      = 2048;  // every GLUT font takes under 1200 rectangles
// clang-format on

// The area that a font's glyphs are captured in: its cells, row by row, every row packed
// without padding (288 by 192 pixels for Helvetica 12).
struct CaptureArea {
  explicit CaptureArea(const gfx::BitmapFont& captured)
      : font(captured),
        grid{captured.cell.size, kCellColumns, captured.cell.penX, captured.cell.penY},
        width(captured.cell.size * kCellColumns),
        height(captured.cell.size * kCellRows) {}
  const gfx::BitmapFont& font;
  CellGrid grid;
  int width, height;
};

Glyph glyphs[kGlyphCount];
GlyphRect glyphRects[kMaxRects];
bool captured = false;

// GL draws a pixel of a line where the line leaves the pixel's diamond. Starting a quarter
// pixel into the first pixel and ending a quarter pixel into the one past the last keeps both
// ends clear of every diamond's edge, so the line draws exactly the rectangle's pixels.
// Vertical lines run downward: where the window's top edge cuts one, clipping moves its start
// onto the top corners of the top row's diamonds. llvmpipe and softpipe both draw the pixel of
// a line that starts on that corner; softpipe leaves it out for one that ends there.
void emitAsLine(GLfloat x0, GLfloat y0, GLfloat x1, GLfloat y1, bool vertical) {
  if (vertical) {
    gfx::glVertex3f(x0 + 0.5f, y1 - 0.25f, 0.0f);
    gfx::glVertex3f(x0 + 0.5f, y0 - 0.25f, 0.0f);
  } else {
    gfx::glVertex3f(x0 + 0.25f, y0 + 0.5f, 0.0f);
    gfx::glVertex3f(x1 + 0.25f, y0 + 0.5f, 0.0f);
  }
}

void emitAsQuad(GLfloat x0, GLfloat y0, GLfloat x1, GLfloat y1) {
  gfx::glVertex3f(x0, y0, 0.0f);
  gfx::glVertex3f(x0, y1, 0.0f);
  gfx::glVertex3f(x1, y1, 0.0f);
  gfx::glVertex3f(x1, y0, 0.0f);
}

// Whether the trace shows a font: a blank space, and every other character with pixels. A
// read-back of something else, a lit space or another character blank, is not used.
bool looksLikeFont() {
  for (int i = 0; i < kGlyphCount; ++i) {
    const bool blank = glyphs[i].lineCount + glyphs[i].quadCount == 0;
    if (blank != (i == 0)) {
      return false;
    }
  }
  return true;
}

// --- The proof ------------------------------------------------------------------------------
//
// The lines' pixels rest on one rule of GL's that drivers are free to bend, and the trace on
// what was read back; so the font is used only once its text reads back exactly as GLUT's.

// The smooth shading makes every pixel behind the text a colour of its own, so a text pixel
// drawn twice, once too few or blended a shade off cannot match by chance.
void drawBackground(int width, int height) {
  const GLfloat w = static_cast<GLfloat>(width), h = static_cast<GLfloat>(height);
  gfx::glDisable(GL_BLEND);
  gfx::glBegin(GL_QUADS);
  gfx::glColor4f(0.1f, 0.1f, 0.4f, 1.0f);
  gfx::glVertex3f(0.0f, 0.0f, 0.0f);
  gfx::glColor4f(0.5f, 0.2f, 0.1f, 1.0f);
  gfx::glVertex3f(0.0f, h, 0.0f);
  gfx::glColor4f(0.3f, 0.5f, 0.2f, 1.0f);
  gfx::glVertex3f(w, h, 0.0f);
  gfx::glColor4f(0.4f, 0.3f, 0.5f, 1.0f);
  gfx::glVertex3f(w, 0.0f, 0.0f);
  gfx::glEnd();
  gfx::glEnable(GL_BLEND);
  gfx::glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

std::vector<std::uint8_t> readSample(int width, int height) {
  std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  gfx::glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

// The sample (SampleLines, render/glyph_trace.h): every glyph once, in order, broken into lines
// that fit the capture area, the lines taking the colours in turn. Where a glyph's pixels fall
// does not depend on its colour, and how a colour blends does not depend on the glyph, so this
// proves every glyph and every colour at half the cost of every glyph in every colour. No
// glyph lights a pixel beyond the widest advance, the lines' room on the right.
bool drawsAsGlutDoes(const CaptureArea& area, const TextColour* colours, int colourCount) {
  const int penX = area.grid.penX;
  SampleLines sample;
  if (!layOutSample(glyphs, kGlyphCount, glyphRects, area.width, penX, area.font.widestAdvance,
                    sample) ||
      sample.height > area.height) {
    return false;
  }
  char text[kGlyphCount];
  for (int i = 0; i < kGlyphCount; ++i) {
    text[i] = static_cast<char>(kFirstGlyph + i);
  }
  const auto lineStart = [&](int line) {
    const TextColour& c = colours[line % colourCount];
    gfx::glColor4f(c.r, c.g, c.b, c.a);
    return static_cast<GLfloat>(sample.baseline + line * sample.lineGap);
  };

  // As the overlay sends it: all of the lines in one draw, then all of the quads in another.
  drawBackground(area.width, sample.height);
  for (const GlyphPart part : {GlyphPart::Lines, GlyphPart::Quads}) {
    gfx::glBegin(part == GlyphPart::Lines ? GL_LINES : GL_QUADS);
    for (int l = 0; l < sample.count; ++l) {
      const GLfloat y = lineStart(l);
      emitCapturedText(text + sample.first[l], sample.length[l], penX, y, part);
    }
    gfx::glEnd();
  }
  const std::vector<std::uint8_t> composed = readSample(area.width, sample.height);

  drawBackground(area.width, sample.height);
  for (int l = 0; l < sample.count; ++l) {
    gfx::glRasterPos2f(static_cast<GLfloat>(penX), lineStart(l));
    for (int i = sample.first[l]; i < sample.first[l] + sample.length[l]; ++i) {
      gfx::glutBitmapCharacter(area.font.symbol(), kFirstGlyph + i);
    }
  }
  return readSample(area.width, sample.height) == composed;
}

// A window taller than GL's largest viewport is drawn in a viewport that does not cover it, where
// a unit is no longer a pixel, so no capture could be proven there. Mesa's read-back fails
// there too: as if it counted rows from the window's top in 16 bits, a read whose first row
// lies 32768 or more rows below the top reads outside the buffer, and crashes.
bool viewportCoversRows(int height) {
  GLint maxViewport[2] = {0, 0};
  gfx::glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
  return height <= maxViewport[1];
}

}  // namespace

bool captureFont(const gfx::BitmapFont& font, int width, int height, const TextColour* colours,
                 int colourCount) {
  captured = false;
  const CaptureArea area(font);
  if (width < area.width || height < area.height || !viewportCoversRows(height)) {
    return false;
  }
  gfx::glPushAttrib(GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_ENABLE_BIT);
  gfx::glDisable(GL_TEXTURE_2D);
  gfx::glDisable(GL_LIGHTING);
  gfx::glDisable(GL_DEPTH_TEST);
  // A throwaway draw of the proof's background, cleared at once, leaves the capture's bitmaps
  // in the proof's state (opaque white blends to itself), so llvmpipe builds one triangle
  // set-up and fragment shader for both instead of two: a quicker start, the same pixels.
  drawBackground(area.width, area.height);
  gfx::glClear(GL_COLOR_BUFFER_BIT);
  gfx::glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  for (int i = 0; i < kGlyphCount; ++i) {
    const int penX = i % kCellColumns * area.grid.cellSize + area.grid.penX;
    const int penY = i / kCellColumns * area.grid.cellSize + area.grid.penY;
    gfx::glRasterPos2f(static_cast<GLfloat>(penX), static_cast<GLfloat>(penY));
    gfx::glutBitmapCharacter(font.symbol(), kFirstGlyph + i);
    GLfloat pen[4];
    gfx::glGetFloatv(GL_CURRENT_RASTER_POSITION, pen);
    glyphs[i].advance = static_cast<int>(std::lround(pen[0])) - penX;
  }
  std::vector<std::uint8_t> image(static_cast<size_t>(area.width) * area.height);
  gfx::glReadBuffer(GL_BACK);
  gfx::glReadPixels(0, 0, area.width, area.height, GL_RED, GL_UNSIGNED_BYTE, image.data());

  const bool traced =
      traceGlyphs(image.data(), area.grid, kGlyphCount, glyphs, glyphRects, kMaxRects) &&
      looksLikeFont();
  captured = traced && drawsAsGlutDoes(area, colours, colourCount);
  gfx::glClear(GL_COLOR_BUFFER_BIT);  // leaves the back buffer as a fresh window has it
  gfx::glPopAttrib();
  return captured;
}

bool fontCaptured() {
  return captured;
}

void emitCapturedText(const char* text, int length, GLfloat x, GLfloat y, GlyphPart part) {
  for (int i = 0; i < length; ++i) {
    const int index = static_cast<unsigned char>(text[i]) - kFirstGlyph;
    if (index < 0 || index >= kGlyphCount) {
      continue;
    }
    const Glyph& glyph = glyphs[index];
    const bool lines = part == GlyphPart::Lines;
    const int first = glyph.firstRect + (lines ? 0 : glyph.lineCount);
    const int end = first + (lines ? glyph.lineCount : glyph.quadCount);
    for (int r = first; r < end; ++r) {
      const GlyphRect& rect = glyphRects[r];
      const GLfloat x0 = x + rect.x0, x1 = x + rect.x1, y0 = y + rect.y0, y1 = y + rect.y1;
      if (lines) {
        emitAsLine(x0, y0, x1, y1, rect.x1 - rect.x0 == 1);
      } else {
        emitAsQuad(x0, y0, x1, y1);
      }
    }
    x += static_cast<GLfloat>(glyph.advance);
  }
}
