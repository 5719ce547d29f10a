// The one drawing callback: render modes, transform, the exploded cube, the overlay, the swap,
// the spin and the frame count.
#pragma once

// The GLUT display and idle callback: one complete frame per call.
void displayFrame();

// Everything displayFrame draws before its swap, so that the back buffer can be read back.
void drawFrame();

// angle + spin in single precision, folded back within one turn so the spin never stalls.
float advanceAngle(float angle, float spin);
