// The overlay composed from captured glyphs draws exactly what glyph-by-glyph drawing with
// glutBitmapCharacter draws: every byte of the window, over window sizes that cut lines or
// leave them out, and under the states that change the text or how it is blended.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "gfx/gl_test_api.h"
#include "input/keyboard.h"
#include "render/captured_font.h"
#include "render/frame.h"
#include "render/status_overlay.h"
#include "scene/modes.h"
#include "scene/scene_state.h"
#include "tests/gl/gl_test_support.h"

namespace {

struct OverlayState {
  const char* name;
  const char* keys;  // the mode keys pressed, every mode at its first; '*' presses each once
  int framesPerSecond, frameCount;
};

// Blending shows a glyph pixel drawn twice or a colour a shade off; GL_MODULATE makes the
// longest status line; the extreme figures make the longest frame-rate line the buffer holds.
// clang-format off
constexpr OverlayState kStates[] = {
  //  name         keys      fps       count
  {"initial",      "",       0,        0},
  {"blended",      "mb",     10000,    99},
  {"everyMode",    "*m",     INT_MAX,  7},
  {"textured",     "mmmatf", INT_MIN,  INT_MIN},
};
// clang-format on

void applyState(const OverlayState& state) {
  SceneState next = scene;
  for (const Mode& mode : kModes) next.*mode.member = 0;
  next.framesPerSecond = state.framesPerSecond;
  next.frameCount = state.frameCount;
  setScene(next);
  for (const char* key = state.keys; *key != '\0'; ++key) {
    if (*key != '*' && modeRowOfKey(*key) < 0)
      ADD_FAILURE() << state.name << ": " << *key << " is no mode's key";
    for (int row = 0; row < kModeCount; ++row) {
      if (*key == '*' || modeRowOfKey(*key) == row)
        applyCommand(KeyCommand::switchMode(row));
    }
  }
}

struct WindowSize {
  int width, height;
};

void PrintTo(const WindowSize& size, std::ostream* out) {
  *out << size.width << "x" << size.height;
}

// Lines start at y = 2, 14, ..., 62 and the frame-rate line at height - 14, at x = 2 and 12.
// clang-format off
constexpr WindowSize kSizes[] = {
  {300,  300},   // the demo's own window
  {100,  300},   // the longest lines cut at the right edge
  {300,  55},    // the top edge cuts through the letters of "Tex"
  {300,  62},    // the top status line starts on the top edge
  {300,  61},    // ... and just above it
  {300,  38},    // "Light" starts on the top edge: only the descender of its g shows
  {300,  37},    // ... and just above it: the descender must not show
  {300,  14},    // the frame-rate line starts on the bottom edge
  {300,  13},    // ... and just below it
  {300,  2},     // the mode line starts on the top edge, its underscores below
  {300,  1},     // no line starts inside
  {12,   300},   // the frame-rate line starts on the right edge
  {2,    300},   // the status lines start on the right edge
  {1,    300},   // no line starts inside
  {641,  479},   // sizes whose projections are not exact in binary
  {1280, 1024},
};
// clang-format on

class OverlayIdentity : public GlTestWithParam<WindowSize> {};

TEST_P(OverlayIdentity, ComposedTextMatchesGlyphByGlyphInEveryState) {
  resizeWindow(GetParam().width, GetParam().height);
  for (const OverlayState& state : kStates) {
    SCOPED_TRACE(state.name);
    applyState(state);
    const std::vector<Rgba> perGlyph = frameDrawnWith(OverlayText::PerGlyph);
    EXPECT_TRUE(samePixels(frameDrawnWith(OverlayText::Composed), perGlyph));
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, OverlayIdentity, testing::ValuesIn(kSizes),
                         [](const testing::TestParamInfo<WindowSize>& instance) {
                           return std::to_string(instance.param.width) + "x" +
                                  std::to_string(instance.param.height);
                         });

// A fresh start's first frame already draws composed text, from the capture that initGraphics
// made and proved (the fixture makes it again as initGraphics does); and the text is really
// there, so the comparison above compares text.
TEST_F(OverlayIdentity, FirstFrameIsComposedAndShowsText) {
  ASSERT_TRUE(fontCaptured()) << "the start-up proof failed on this driver";
  const std::vector<Rgba> composed = frameDrawnWith(OverlayText::Composed);
  EXPECT_TRUE(samePixels(composed, frameDrawnWith(OverlayText::PerGlyph)));
  EXPECT_FALSE(samePixels(composed, frameDrawnWith(OverlayText::Omitted)));
}

// A window too small for the capture leaves the overlay on glyph-by-glyph drawing, not blank.
TEST_F(OverlayIdentity, WithoutACaptureTheTextIsDrawnGlyphByGlyph) {
  resizeWindow(200, 150);
  ASSERT_FALSE(captureOverlayGlyphs());
  const std::vector<Rgba> composed = frameDrawnWith(OverlayText::Composed);
  EXPECT_TRUE(samePixels(composed, frameDrawnWith(OverlayText::PerGlyph)));
  EXPECT_FALSE(samePixels(composed, frameDrawnWith(OverlayText::Omitted)));
}

// What the composed path leaves behind is what glyph-by-glyph drawing leaves, for every piece
// of state that the cube, the keys or the next frame read.
TEST_F(OverlayIdentity, LeavesTheStateThatGlyphByGlyphLeaves) {
  applyState(kStates[2]);  // every mode
  const auto after = [](OverlayText how) {
    frameDrawnWith(how);
    return GlState::read();
  };
  const GlState perGlyph = after(OverlayText::PerGlyph);
  EXPECT_EQ(after(OverlayText::Composed), perGlyph);
}

}  // namespace
