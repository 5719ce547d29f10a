// The flat overlay over the cube: the modes' lines at the bottom left, and the frame-rate line
// on a translucent panel near the top left.
#pragma once

#include <cstdint>

// How the overlay's text reaches GL. The program always draws Composed: the glyphs as GLUT's
// font drew them at start-up, sent as lines and quads around and inside the panel's own
// glBegin/glEnd, so the text switches no state. PerGlyph, one glutBitmapCharacter per
// character, is the reference that Composed matches pixel for pixel; Omitted leaves the text
// out. The last two exist for the benchmark and the identity test.
enum class OverlayText : std::uint8_t { Composed, PerGlyph, Omitted };
extern OverlayText overlayText;

// Captures the font's printable characters from GLUT's own drawing and proves that the
// composed text draws exactly what glutBitmapCharacter draws on this driver, in the overlay's
// colours (render/captured_font.h). initGraphics calls it last, when the window and its back
// buffer exist at the window's first size; it leaves the back buffer cleared and the rest of
// GL's state as it was. Until it has run, or if it returned false because the window was
// too small for it, what it read back was no font, or the proof failed, the overlay draws its
// text glyph by glyph.
bool captureOverlayGlyphs();

// Draws the overlay that render/overlay_layout.h lays out for the scene. Expects GL_MODELVIEW
// current; returns with GL_PROJECTION current, the projection and its stack restored, an
// identity model-view matrix, and every capability that a frame switches for a mode (kModes:
// texturing, lighting, the depth test) disabled.
void drawStatusOverlay();
