// Waiting on the running demo's picture: new frames on the frame-rate panel, or the cube
// turning below it.
#pragma once

// First: it brings in GoogleTest before the X headers, whose macros would break it.
#include "tests/e2e/demo_process.h"

namespace e2e {

// The frame-rate panel, whose frame count changes with every frame, everything below it, and
// the whole window.
Rect framePanel(const Image& image);
Rect belowFramePanel(const Image& image);
Rect wholeWindow(const Image& image);

// Grabs the window until `region` has changed three times in a row, so that one repaint on
// exposure does not pass, and returns the last grab; a failure if a change takes longer than
// kPatience.
Image afterThreeChanges(Display* display, Window window, Rect (*region)(const Image&));

}  // namespace e2e
