// The overlay's places and colours in constexpr tables; a status line's format is its mode's.
#include "render/overlay_layout.h"

#include <cstdio>

#include "gfx/bitmap_font.h"

namespace {

// The status lines start at x = 2, one a mode, the lowest at y = 2 and each next one a line
// pitch above it.
// clang-format off
constexpr GLfloat  kStatusX       = 2.0f;
constexpr GLfloat  kLowestLineY   = 2.0f;
constexpr GLfloat  kLinePitch     = gfx::kOverlayFont.linePitch;
// The panel's frame: its origin lies 6 pixels right of the window's left edge, and a line
// pitch and 2 pixels below its top, so that the panel, a line pitch high above the origin,
// ends 2 pixels below the top.
constexpr GLfloat  kPanelX        = 6.0f;
constexpr int      kPanelBelowTop = gfx::kOverlayFont.linePitch + 2;
constexpr GLfloat  kFrameRateX    = 6.0f;
constexpr GLfloat  kFrameRateY    = 0.0f;
constexpr TextColour kPanelColour = {0.2f, 0.2f, 0.2f, 0.75f};  // dark grey
// clang-format on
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
  for (int i = 0; i < kStatusLineCount; ++i) {
    const Mode& mode = kModes[i];
    OverlayLine& line = layout.statusLines[i];
    const GLfloat y = kLowestLineY + kLinePitch * static_cast<GLfloat>(i);
    const int value = state.*mode.member;
    if (mode.names != nullptr) {
      setLine(line, kStatusX, y, kStatusColour, mode.line, mode.names[value]);
    } else {
      setLine(line, kStatusX, y, kStatusColour, mode.line, value);
    }
  }
  setLine(layout.frameRateLine, kFrameRateX, kFrameRateY, kFrameRateColour, "FPS: %d F: %2d",
          state.framesPerSecond, state.frameCount);
  layout.panelOriginX = kPanelX;
  layout.panelOriginY = static_cast<GLfloat>(state.windowHeight - kPanelBelowTop);
  layout.panelX0 = 0.0f;
  layout.panelY0 = -2.0f;
  layout.panelX1 = 140.0f;
  layout.panelY1 = kLinePitch;
  layout.panelColour = &kPanelColour;
}
