// The start-up proof of the captured font: a driver or a capture that would make the composed
// text differ from glutBitmapCharacter's is caught, the overlay then draws its text glyph by
// glyph, and the proof itself leaves no trace in GL's state or the back buffer. And every font
// that GLUT draws keeps to the figures that its capture and the overlay rely on, and is proven.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "gfx/bitmap_font.h"
#include "gfx/gl_test_api.h"
#include "render/captured_font.h"
#include "render/frame.h"
#include "render/overlay_layout.h"
#include "render/status_overlay.h"
#include "scene/scene_state.h"
#include "tests/gl/gl_test_support.h"

namespace {

// The entry points a fault replaces, as the loader left them; taken when a test starts, since
// the loader may run after this file's statics are set.
decltype(gfx::glBegin) realBegin;
decltype(gfx::glVertex3f) realVertex3f;
decltype(gfx::glReadPixels) realReadPixels;

// A driver whose lines fall one pixel to the right of where the diamond-exit rule puts them.
GLenum currentPrimitive = GL_POINTS;
void recordingBegin(GLenum mode) {
  currentPrimitive = mode;
  realBegin(mode);
}
void shiftedLineVertex3f(GLfloat x, GLfloat y, GLfloat z) {
  realVertex3f(currentPrimitive == GL_LINES ? x + 1.0f : x, y, z);
}
void shiftLines() {
  gfx::glBegin = recordingBegin;
  gfx::glVertex3f = shiftedLineVertex3f;
}

// A capture that misses one lit pixel of the font, so that one traced rectangle comes out a
// pixel short. The capture is the only single-channel read.
void readPixelsMissingOne(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format,
                          GLenum type, void* pixels) {
  realReadPixels(x, y, width, height, format, type, pixels);
  if (format == GL_RED) {
    auto* bytes = static_cast<std::uint8_t*>(pixels);
    *std::find_if(bytes, bytes + width * height, [](std::uint8_t v) { return v > 128; }) = 0;
  }
}
void damageTrace() {
  gfx::glReadPixels = readPixelsMissingOne;
}

struct Fault {
  const char* name;
  void (*install)();
};
const Fault kFaults[] = {
    {"LinesOnePixelRight", shiftLines},
    {"TraceOnePixelShort", damageTrace},
};

int differingPixels(const std::vector<Rgba>& a, const std::vector<Rgba>& b) {
  int count = 0;
  for (size_t i = 0; i < a.size(); ++i) count += a[i] == b[i] ? 0 : 1;
  return count;
}

// Every test ends with the real entry points; the fixture's SetUp puts back the rest, the
// font captured without a fault among it.
class CapturedFontProof : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    realBegin = gfx::glBegin;
    realVertex3f = gfx::glVertex3f;
    realReadPixels = gfx::glReadPixels;
  }
  void TearDown() override {
    gfx::glBegin = realBegin;
    gfx::glVertex3f = realVertex3f;
    gfx::glReadPixels = realReadPixels;
  }

  // The program's own frames, opaque and blended, against glyph-by-glyph text.
  void expectGlyphByGlyphFrames() {
    for (const int blending : {0, 1}) {
      SCOPED_TRACE(blending != 0 ? "blended" : "opaque");
      SceneState state = scene;
      state.blendingOn = blending;
      setScene(state);
      const std::vector<Rgba> perGlyph = frameDrawnWith(OverlayText::PerGlyph);
      EXPECT_EQ(differingPixels(frameDrawnWith(OverlayText::Composed), perGlyph), 0);
    }
  }
};

// Without the proof the fault would reach the screen: the font captured at start-up, sent
// through lines that fall a pixel off, smears the text.
TEST_F(CapturedFontProof, ShiftedLinesWouldSmearTheComposedText) {
  ASSERT_TRUE(fontCaptured());
  shiftLines();
  const std::vector<Rgba> perGlyph = frameDrawnWith(OverlayText::PerGlyph);
  EXPECT_GT(differingPixels(frameDrawnWith(OverlayText::Composed), perGlyph), 500);
}

class CapturedFontFault : public CapturedFontProof, public testing::WithParamInterface<Fault> {};

TEST_P(CapturedFontFault, IsCaughtAndTheTextIsDrawnGlyphByGlyph) {
  GetParam().install();
  EXPECT_FALSE(captureOverlayGlyphs());
  EXPECT_FALSE(fontCaptured());
  expectGlyphByGlyphFrames();
}

INSTANTIATE_TEST_SUITE_P(Faults, CapturedFontFault, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<Fault>& instance) {
                           return instance.param.name;
                         });

// The proof blends and shades in the back buffer; whatever state it meets, it leaves it so,
// and the back buffer as cleared as a fresh window's.
TEST_F(CapturedFontProof, LeavesGlStateAsItFoundItAndTheBackBufferCleared) {
  const GLenum capabilities[] = {GL_BLEND, GL_TEXTURE_2D, GL_LIGHTING, GL_DEPTH_TEST};
  for (const GLenum capability : capabilities) gfx::glEnable(capability);
  gfx::glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  gfx::glColor4f(0.25f, 0.5f, 0.75f, 0.125f);
  const GlState found = GlState::read();
  ASSERT_EQ(found.matrixMode, GL_MODELVIEW);
  ASSERT_EQ(found.projectionDepth, 1);

  ASSERT_TRUE(captureOverlayGlyphs());
  EXPECT_EQ(GlState::read(), found);

  const std::vector<Rgba> pixels = readBackBuffer();
  const Rgba cleared = pixels.front();
  EXPECT_EQ(cleared.r, 26);  // the clear colour 0.1
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), cleared), static_cast<long>(pixels.size()));
}

class BitmapFonts : public GlTestWithParam<gfx::BitmapFont> {};

// Every printable glyph as GLUT draws it, each at a pen of its own a cell and 4 pixels from the
// next: its pen moves no farther than the widest advance, and its pixels light no more rows than
// a line pitch, within the rows and the width of its bitmap. A font that broke these would
// overrun its capture cell or the next line, and lose the overlay its fast text.
TEST_P(BitmapFonts, GlutsGlyphsKeepToTheFontsFigures) {
  const gfx::BitmapFont& font = GetParam();
  const int spacing = font.cell.size + 4, offsetX = font.cell.penX + 2,
            offsetY = font.cell.penY + 2;
  constexpr int kColumns = 10;
  resizeWindow(kColumns * spacing, kColumns * spacing);
  gfx::glMatrixMode(GL_PROJECTION);
  gfx::glLoadIdentity();
  gfx::glOrtho(0.0, scene.windowWidth, 0.0, scene.windowHeight, -1.0, 1.0);
  gfx::glMatrixMode(GL_MODELVIEW);
  gfx::glLoadIdentity();
  gfx::glClear(GL_COLOR_BUFFER_BIT);
  gfx::glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  std::vector<int> advance;
  for (int c = ' '; c <= '~'; ++c) {
    const int i = c - ' ';
    const GLfloat penX = static_cast<GLfloat>(i % kColumns * spacing + offsetX),
                  penY = static_cast<GLfloat>(i / kColumns * spacing + offsetY);
    gfx::glRasterPos2f(penX, penY);
    gfx::glutBitmapCharacter(font.symbol(), c);
    GLfloat pen[4];
    gfx::glGetFloatv(GL_CURRENT_RASTER_POSITION, pen);
    advance.push_back(static_cast<int>(pen[0] - penX));
    EXPECT_LE(advance.back(), font.widestAdvance)
        << "the advance of '" << static_cast<char>(c) << "'";
  }
  const std::vector<Rgba> pixels = readBackBuffer();
  int lowest = spacing, highest = -spacing;  // rows lit, relative to the pens
  std::set<char> overrun;
  for (int y = 0; y < scene.windowHeight; ++y) {
    for (int x = 0; x < scene.windowWidth; ++x) {
      if (pixels[static_cast<size_t>(y) * scene.windowWidth + x].r <= 128)
        continue;
      const int i = (y / spacing) * kColumns + x / spacing;
      const int dx = x % spacing - offsetX, dy = y % spacing - offsetY;
      ASSERT_LT(i, static_cast<int>(advance.size())) << "a pixel lit beyond the glyphs";
      if (dx < 0 || dx >= font.widestAdvance || dy < -font.descent || dy >= font.ascent) {
        overrun.insert(static_cast<char>(' ' + i));
      }
      lowest = std::min(lowest, dy);
      highest = std::max(highest, dy);
    }
  }
  EXPECT_EQ(std::string(overrun.begin(), overrun.end()), "")
      << "glyphs that light pixels outside their bitmaps";
  EXPECT_LE(highest - lowest + 1, font.linePitch) << "two lines a pitch apart would meet";
  EXPECT_EQ(*std::max_element(advance.begin(), advance.end()), font.widestAdvance);
}

// Any of GLUT's fonts is captured and proven, in a window that holds its capture area, as the
// overlay's is at start-up; in one a pixel too narrow for it, none is.
TEST_P(BitmapFonts, AreCapturedAndProven) {
  const gfx::BitmapFont& font = GetParam();
  const int width = font.cell.size * 12, height = font.cell.size * 8;
  resizeWindow(std::max(width, 300), std::max(height, 300));
  gfx::glMatrixMode(GL_PROJECTION);
  gfx::glLoadIdentity();
  gfx::glOrtho(0.0, scene.windowWidth, 0.0, scene.windowHeight, -1.0, 1.0);
  gfx::glMatrixMode(GL_MODELVIEW);
  gfx::glLoadIdentity();
  EXPECT_TRUE(captureFont(font, scene.windowWidth, scene.windowHeight, kOverlayTextColours,
                          static_cast<int>(std::size(kOverlayTextColours))));
  EXPECT_FALSE(captureFont(font, width - 1, scene.windowHeight, kOverlayTextColours,
                           static_cast<int>(std::size(kOverlayTextColours))));
}

INSTANTIATE_TEST_SUITE_P(Glut, BitmapFonts, testing::ValuesIn(gfx::kBitmapFonts),
                         [](const testing::TestParamInfo<gfx::BitmapFont>& instance) {
                           return std::string(instance.param.name);
                         });

}  // namespace
