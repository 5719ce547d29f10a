// The colour of a line of text, shared by the overlay's layout and the captured font's proof.
#pragma once

#include "gfx/gl_headers.h"

// As glColor4f takes it.
struct TextColour {
  GLfloat r, g, b, a;
};
