// The angle fold: plain addition within one turn, folded back once an angle leaves it.
#include "scene/spin.h"

#include <cmath>

float advanceAngle(float angle, float spin) {
  const float advanced = angle + spin;
  // fmod is exact, so within one turn the angle is what plain addition gives.
  return std::fabs(advanced) < 360.0f ? advanced : std::fmod(advanced, 360.0f);
}
