// The overlay's places and colours in constexpr tables, and each line's format written once.
#include "render/overlay_layout.h"

#include <cstdio>
#include <iterator>

namespace {

// An alias, because clang-format 14 and 19 space a bare member pointer differently.
using SceneFlag = int SceneState::*;

struct FlagLine {
  const char* format;
  SceneFlag flag;
  GLfloat y;
};

// The status lines start at x = 2: the mode line lowest, the five flag lines above it.
// clang-format off
constexpr GLfloat  kStatusX       = 2.0f;
constexpr GLfloat  kModeLineY     = 2.0f;
constexpr FlagLine kFlagLines[]   = {
  {"AAdd: %d",  &SceneState::additiveAlphaOn, 14.0f},
  {"Blend: %d", &SceneState::blendingOn,      26.0f},
  {"Light: %d", &SceneState::lightingOn,      38.0f},
  {"Tex: %d",   &SceneState::texturingOn,     50.0f},
  {"Filt: %d",  &SceneState::filteringOn,     62.0f},
};
// The panel's frame: its origin lies 6 pixels right of the window's left edge and 14 below
// its top.
constexpr GLfloat  kPanelX        = 6.0f;
constexpr int      kPanelBelowTop = 14;
constexpr GLfloat  kFrameRateX    = 6.0f;
constexpr GLfloat  kFrameRateY    = 0.0f;
constexpr TextColour kPanelColour = {0.2f, 0.2f, 0.2f, 0.75f};  // dark grey
// clang-format on
static_assert(std::size(kFlagLines) + 1 == kStatusLineCount);

constexpr const TextColour& kStatusColour = kOverlayTextColours[0];
constexpr const TextColour& kFrameRateColour = kOverlayTextColours[1];

template <typename... Args>
void setLine(OverlayLine& line, GLfloat x, GLfloat y, const TextColour& colour, const char* format,
             Args... args) {
  line.x = x;
  line.y = y;
  line.colour = &colour;
  const int length = std::snprintf(line.text, kOverlayLineSize, format, args...);
  line.length = length < kOverlayLineSize ? length : kOverlayLineSize - 1;
}

}  // namespace

void layOutOverlay(const SceneState& state, OverlayLayout& layout) {
  setLine(layout.statusLines[0], kStatusX, kModeLineY, kStatusColour, "Mode: %s",
          envModeNames[state.envModeIndex]);
  for (int i = 0; i + 1 < kStatusLineCount; ++i) {
    const FlagLine& flagLine = kFlagLines[i];
    setLine(layout.statusLines[i + 1], kStatusX, flagLine.y, kStatusColour, flagLine.format,
            state.*flagLine.flag);
  }
  setLine(layout.frameRateLine, kFrameRateX, kFrameRateY, kFrameRateColour, "FPS: %d F: %2d",
          state.framesPerSecond, state.frameCount);
  layout.panelOriginX = kPanelX;
  layout.panelOriginY = static_cast<GLfloat>(state.windowHeight - kPanelBelowTop);
  layout.panelX0 = 0.0f;
  layout.panelY0 = -2.0f;
  layout.panelX1 = 140.0f;
  layout.panelY1 = 12.0f;
  layout.panelColour = &kPanelColour;
}
