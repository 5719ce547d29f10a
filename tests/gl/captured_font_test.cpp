// The start-up proof of the captured font: a driver or a capture that would make the composed
// text differ from glutBitmapCharacter's is caught, the overlay then draws its text glyph by
// glyph, and the proof itself leaves no trace in GL's state or the back buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "gfx/gl_test_api.h"
#include "render/captured_font.h"
#include "render/frame.h"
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

}  // namespace
