// The overlay's layout without GL: the text of every line for a scene, the longest lines the
// figures can make, and the places that follow the window's height.
#include "render/overlay_layout.h"

#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <string>

namespace {

std::string textOf(const OverlayLine& line) {
  return std::string(line.text, static_cast<std::string::size_type>(line.length));
}

}  // namespace

TEST(OverlayLayout, EachLineShowsItsModeOrFigures) {
  SceneState state;
  state.envModeIndex = 1;
  state.additiveAlphaOn = 1;
  state.lightingOn = 1;
  state.filteringOn = 1;
  state.framesPerSecond = 62;
  state.frameCount = 7;
  OverlayLayout layout;
  layOutOverlay(state, layout);
  const char* const expected[] = {"Mode: GL_MODULATE", "AAdd: 1", "Blend: 0",
                                  "Light: 1",          "Tex: 0",  "Filt: 1"};
  ASSERT_EQ(static_cast<int>(std::size(expected)), kStatusLineCount);
  for (int i = 0; i < kStatusLineCount; ++i) {
    EXPECT_EQ(textOf(layout.statusLines[i]), expected[i]) << "status line " << i;
    EXPECT_EQ(layout.statusLines[i].colour, &kOverlayTextColours[0]) << "status line " << i;
  }
  EXPECT_EQ(textOf(layout.frameRateLine), "FPS: 62 F:  7");  // the count padded to two places
  EXPECT_EQ(layout.frameRateLine.colour, &kOverlayTextColours[1]);
}

// The extreme figures make the longest frame-rate line, which must still fit whole.
TEST(OverlayLayout, LongestLinesFitWhole) {
  SceneState state;
  state.framesPerSecond = INT_MIN;
  state.frameCount = INT_MIN;
  state.blendingOn = INT_MIN;
  OverlayLayout layout;
  layOutOverlay(state, layout);
  EXPECT_EQ(textOf(layout.frameRateLine), "FPS: -2147483648 F: -2147483648");
  EXPECT_EQ(textOf(layout.statusLines[2]), "Blend: -2147483648");
  for (int mode = 0; mode < kEnvModeCount; ++mode) {
    state.envModeIndex = mode;
    layOutOverlay(state, layout);
    EXPECT_EQ(textOf(layout.statusLines[0]), std::string("Mode: ") + envModeNames[mode]);
  }
}

// The status lines stay at the bottom left, 12 pixels apart; the panel's frame follows the
// top edge, 14 pixels below it, even where the window is lower than that.
TEST(OverlayLayout, StatusLinesStayLowAndThePanelFollowsTheTop) {
  for (const int height : {300, 62, 14, 1}) {
    SceneState state;
    state.windowHeight = height;
    OverlayLayout layout;
    layOutOverlay(state, layout);
    for (int i = 0; i < kStatusLineCount; ++i) {
      EXPECT_EQ(layout.statusLines[i].x, 2.0f);
      EXPECT_EQ(layout.statusLines[i].y, 2.0f + 12.0f * static_cast<float>(i));
    }
    EXPECT_EQ(layout.panelOriginX, 6.0f);
    EXPECT_EQ(layout.panelOriginY, static_cast<float>(height - 14)) << "height " << height;
    EXPECT_EQ(layout.frameRateLine.x, 6.0f);
    EXPECT_EQ(layout.frameRateLine.y, 0.0f);
  }
}
