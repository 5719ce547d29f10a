// The one drawing callback: render modes, transform, the exploded cube, the overlay, the swap,
// the spin and the frame count.
#pragma once

// The GLUT display and idle callback: one complete frame per call.
void displayFrame();

// Everything displayFrame draws before its swap, so that the back buffer can be read back.
void drawFrame();

// The first two steps of drawFrame, apart so that the state they set can be queried before
// the overlay changes it: the GL state that follows the modes each frame, and the cube's
// model-view transform.
void applyRenderModes();
void setCubeTransform();
