// The spin step, a pure rule of the scene: how an angle moves on by its spin each frame.
#pragma once

// angle + spin in single precision, folded back within one turn so the spin never stalls.
float advanceAngle(float angle, float spin);
