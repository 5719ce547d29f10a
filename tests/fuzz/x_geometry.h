// The checks that the unit test and the fuzz target share: the project's reading of a -geometry
// value against libX11's own XParseGeometry, and the placement against exact arithmetic.
#pragma once

#include <string>

namespace xcheck {

// Empty if parseGeometry reads `text` as XParseGeometry does: the same parts, values and signs.
// Otherwise says what differs.
std::string differenceFromX(const char* text);

// Empty if placeWindow, for the reading of `text`, gives usable sides and the complete form's
// place, worked out in 64 bits and wrapped to 32 as GLUT's int sum wraps, on a few screens.
std::string placementFault(const char* text);

}  // namespace xcheck
