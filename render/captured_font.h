// The overlay's bitmap font (gfx/bitmap_font.h) as GLUT itself draws it, read back once at start-up
// and traced into rectangles, so that text can be sent as lines and quads among other primitives.
#pragma once

#include <cstdint>

#include "gfx/gl_headers.h"
#include "render/text_colour.h"

namespace gfx {
struct BitmapFont;
}

// A glyph's rectangles one pixel wide or high go as GL_LINES, the others as GL_QUADS.
enum class GlyphPart : std::uint8_t { Lines, Quads };

// Draws the printable characters of `font`, any of GLUT's, with glutBitmapCharacter into the back
// buffer of a window of `width` by `height` pixels, reads their pixels back and traces them. Then
// proves the result on this driver: a sample of every glyph in each of `colours`, blended over a
// shaded background, drawn once as lines and quads and once glyph by glyph, must read back the same
// to the byte. Expects a projection of one unit a pixel, origin at the bottom left, and an
// identity model-view matrix; leaves the back buffer cleared and every other piece of GL
// state as it found it. Returns false, and leaves no font, if the window is too small for it,
// what it read back was no font, or the proof failed.
bool captureFont(const gfx::BitmapFont& font, int width, int height, const TextColour* colours,
                 int colourCount);

// Whether a font has been captured and proven; text is drawn glyph by glyph until it is.
bool fontCaptured();

// Sends the vertices of the `part` rectangles of a line of text, the pen starting at (x, y),
// inside the caller's glBegin(GL_LINES) or glBegin(GL_QUADS). Characters outside the font are
// skipped. Text drawn so matches glutBitmapCharacter pixel for pixel where GL draws a line's
// pixels by the diamond-exit rule.
void emitCapturedText(const char* text, int length, GLfloat x, GLfloat y, GlyphPart part);
