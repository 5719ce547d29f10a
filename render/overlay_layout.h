// The status overlay laid out once, without GL: the text, place and colour of the modes' status
// lines and of the frame-rate line, and the panel, as both ways of drawing the text use them.
#pragma once

#include "gfx/gl_headers.h"
#include "render/text_colour.h"
#include "scene/modes.h"
#include "scene/scene_state.h"

// The text's two colours, in the order the overlay draws them; the start-up proof of the
// captured font draws its sample in both.
// clang-format off
inline constexpr TextColour kOverlayTextColours[] = {
  {0.6f, 1.0f, 0.6f, 0.75f},  // pale green: the status lines
  {0.9f, 0.2f, 0.2f, 0.75f},  // red: the frame-rate line
};
// clang-format on

constexpr int kOverlayLineSize = 32;  // every line the formats make fits, its terminating zero too
constexpr int kStatusLineCount = kModeCount;  // a line for each mode

struct OverlayLine {
  GLfloat x, y;  // where the pen starts, in pixels of the line's frame (see OverlayLayout)
  const TextColour* colour;
  int length;  // characters, the terminating zero left out
  char text[kOverlayLineSize];
};

// The status lines are placed in window pixels, origin at the bottom-left corner. The panel
// and the frame-rate line are placed in the panel's frame, whose origin lies at panelOrigin
// in window pixels, so that they stay tied to the window's top-left corner.
struct OverlayLayout {
  OverlayLine statusLines[kStatusLineCount];  // in the modes' order, the lowest first
  OverlayLine frameRateLine;
  GLfloat panelOriginX, panelOriginY;
  GLfloat panelX0, panelY0, panelX1, panelY1;  // the panel's corners, in its frame
  const TextColour* panelColour;
};

// Lays the overlay out for `state`: its modes, frame-rate figures and window height. Every
// place is a whole number of pixels.
void layOutOverlay(const SceneState& state, OverlayLayout& layout);
