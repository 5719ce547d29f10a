// The flat overlay over the cube: six mode lines at the bottom left, and the frame-rate line
// on a translucent panel near the top left.
#pragma once

// How the overlay's text reaches GL. The program always draws Composed: the glyphs as GLUT's
// font drew them at start-up, sent as lines and quads around and inside the panel's own
// glBegin/glEnd, so the text switches no state. PerGlyph, one glutBitmapCharacter per
// character, is the reference that Composed matches pixel for pixel; Omitted leaves the text
// out. The last two exist for the benchmark and the identity test.
enum class OverlayText { Composed, PerGlyph, Omitted };
extern OverlayText overlayText;

// Draws the font's printable characters into the back buffer and reads their pixels back.
// initGraphics calls it last, when the window and its 300 by 300 back buffer exist and
// blending, texturing, lighting and the depth test are still off; the next frame's clear
// wipes what it drew. Until it has run, or if it returned false because the window was too
// small for it or what it read back was no font, the overlay draws its text glyph by glyph.
bool captureOverlayGlyphs();

// Expects GL_MODELVIEW current; returns with GL_PROJECTION current, the projection restored,
// an identity model-view matrix, and texturing, lighting and the depth test disabled.
void drawStatusOverlay();
