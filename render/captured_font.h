// GLUT's Helvetica 12 bitmap font as GLUT itself draws it, read back once at start-up and
// traced into rectangles, so that text can be sent as lines and quads among other primitives.
#pragma once

#include <GL/gl.h>

// A glyph's rectangles one pixel wide or high go as GL_LINES, the others as GL_QUADS.
enum class GlyphPart { Lines, Quads };

// Draws the printable characters with glutBitmapCharacter into the back buffer of a window of
// `width` by `height` pixels and reads their pixels back. Expects a projection of one unit a
// pixel, origin at the bottom left, an identity model-view matrix, and texturing, lighting
// and the depth test off; leaves the back buffer cleared. Returns false, and leaves no font,
// if the window is too small for it or what it read back was no font.
bool captureFont(int width, int height);

// Whether a font has been captured, and so whether emitCapturedText sends anything.
bool fontCaptured();

// Sends the vertices of the `part` rectangles of a line of text, the pen starting at (x, y),
// inside the caller's glBegin(GL_LINES) or glBegin(GL_QUADS). Characters outside the font are
// skipped. Text drawn so matches glutBitmapCharacter pixel for pixel where GL draws a line's
// pixels by the diamond-exit rule.
void emitCapturedText(const char* text, int length, GLfloat x, GLfloat y, GlyphPart part);
