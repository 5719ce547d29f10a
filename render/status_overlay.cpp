// Draws the status overlay from its one layout in window pixels, in its font (gfx/bitmap_font.h):
// from glyph rectangles read back once from GLUT's own drawing, or glyph by glyph.
#include "render/status_overlay.h"

#include <iterator>

#include "gfx/bitmap_font.h"
#include "gfx/gl_api.h"
#include "render/captured_font.h"
#include "render/overlay_layout.h"
#include "scene/modes.h"
#include "scene/scene_state.h"

OverlayText overlayText = OverlayText::Composed;

namespace {

// The current colour, set only when the next line or the panel asks for another: the status
// lines share one, so it goes to GL once for all of them.
class Colour {
 public:
  void set(const TextColour* c) {
    if (c != current_) {
      gfx::glColor4f(c->r, c->g, c->b, c->a);
      current_ = c;
    }
  }

 private:
  const TextColour* current_ = nullptr;
};

// Saves the projection and replaces it with one unit a pixel, the origin at the window's
// bottom-left corner and y growing upward; GL_PROJECTION stays current.
void pushPixelProjection() {
  gfx::glMatrixMode(GL_PROJECTION);
  gfx::glPushMatrix();
  gfx::glLoadIdentity();
  gfx::glOrtho(0.0, scene.windowWidth, 0.0, scene.windowHeight, -1.0, 1.0);
}

// Applied to the projection: from here the origin is the panel frame's.
void enterPanelFrame(const OverlayLayout& layout) {
  gfx::glTranslatef(layout.panelOriginX, layout.panelOriginY, 0.0f);
}

void emitPanel(const OverlayLayout& layout) {
  gfx::glVertex3f(layout.panelX0, layout.panelY0, 0.0f);
  gfx::glVertex3f(layout.panelX0, layout.panelY1, 0.0f);
  gfx::glVertex3f(layout.panelX1, layout.panelY1, 0.0f);
  gfx::glVertex3f(layout.panelX1, layout.panelY0, 0.0f);
}

// --- Glyph by glyph -----------------------------------------------------------------------

// Colour and starting point are latched by GL at glRasterPos2f; a start outside the window
// makes the raster position invalid and GL then draws none of the line.
void writeLine(const OverlayLine& line, bool withText, Colour& colour) {
  colour.set(line.colour);
  if (!withText) {
    return;
  }
  gfx::glRasterPos2f(line.x, line.y);
  for (int i = 0; i < line.length; ++i) {
    gfx::glutBitmapCharacter(gfx::kOverlayFont.symbol(), static_cast<unsigned char>(line.text[i]));
  }
}

void drawGlyphByGlyph(const OverlayLayout& layout, bool withText) {
  Colour colour;
  for (const OverlayLine& line : layout.statusLines) {
    writeLine(line, withText, colour);
  }
  enterPanelFrame(layout);
  colour.set(layout.panelColour);
  gfx::glBegin(GL_QUADS);
  emitPanel(layout);
  gfx::glEnd();
  writeLine(layout.frameRateLine, withText, colour);
}

// --- Composed from the captured font -------------------------------------------------------
//
// The text's rectangles go as primitives of the draws around the panel, which switch no
// state: the lines in draws of their own, the quads inside the panel's glBegin/glEnd.

// Which lines GL draws at all: those whose starting point lies inside the window. GL alone
// decides this exactly (a start on the right or top edge is inside), and the answer depends
// only on the window's size, so it is asked again only after a resize.
struct DrawnLines {
  int width = 0, height = 0;
  bool statusLines[kStatusLineCount] = {};
  bool frameRateLine = false;
};
DrawnLines drawnLines;

bool startsInside(GLfloat x, GLfloat y) {
  gfx::glRasterPos2f(x, y);
  GLint valid = GL_FALSE;
  gfx::glGetIntegerv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
  return valid != GL_FALSE;
}

void drawComposed(const OverlayLayout& layout) {
  DrawnLines& drawn = drawnLines;
  const bool resized = drawn.width != scene.windowWidth || drawn.height != scene.windowHeight;
  if (resized) {
    for (int i = 0; i < kStatusLineCount; ++i) {
      drawn.statusLines[i] = startsInside(layout.statusLines[i].x, layout.statusLines[i].y);
    }
  }
  enterPanelFrame(layout);
  const OverlayLine& frameRate = layout.frameRateLine;
  if (resized) {
    drawn.frameRateLine = startsInside(frameRate.x, frameRate.y);
    drawn.width = scene.windowWidth;
    drawn.height = scene.windowHeight;
  }

  // The status lines are sent in the panel's frame too, so that their quads and the panel's
  // share one glBegin.
  Colour colour;
  const auto statusText = [&](GlyphPart part) {
    for (int i = 0; i < kStatusLineCount; ++i) {
      if (drawn.statusLines[i]) {
        const OverlayLine& line = layout.statusLines[i];
        colour.set(line.colour);
        emitCapturedText(line.text, line.length, line.x - layout.panelOriginX,
                         line.y - layout.panelOriginY, part);
      }
    }
  };
  const auto frameRateText = [&](GlyphPart part) {
    if (drawn.frameRateLine) {
      emitCapturedText(frameRate.text, frameRate.length, frameRate.x, frameRate.y, part);
    }
  };
  // No two pixels of the text overlap, so only the panel has a place in the order: after all
  // of the status lines and before all of the frame-rate line.
  gfx::glBegin(GL_LINES);
  statusText(GlyphPart::Lines);
  gfx::glEnd();
  gfx::glBegin(GL_QUADS);
  statusText(GlyphPart::Quads);
  colour.set(layout.panelColour);
  emitPanel(layout);
  colour.set(frameRate.colour);
  frameRateText(GlyphPart::Quads);
  gfx::glEnd();
  gfx::glBegin(GL_LINES);
  frameRateText(GlyphPart::Lines);
  gfx::glEnd();
}

}  // namespace

bool captureOverlayGlyphs() {
  pushPixelProjection();
  const bool captured =
      captureFont(gfx::kOverlayFont, scene.windowWidth, scene.windowHeight, kOverlayTextColours,
                  static_cast<int>(std::size(kOverlayTextColours)));
  gfx::glPopMatrix();
  gfx::glMatrixMode(GL_MODELVIEW);
  return captured;
}

void drawStatusOverlay() {
  OverlayLayout layout;
  layOutOverlay(scene, layout);
  gfx::glLoadIdentity();  // drops the cube's transform from the model-view matrix
  pushPixelProjection();
  // The text and the panel are flat: no capability that a frame switches for a mode (the
  // texture, the light, the depth test) applies to them. Blending, which its key sets, does.
  for (const Mode& mode : kModes) {
    if (frameCapability(mode) != 0) {
      gfx::glDisable(frameCapability(mode));
    }
  }

  if (overlayText == OverlayText::Composed && fontCaptured()) {
    drawComposed(layout);
  } else {
    drawGlyphByGlyph(layout, overlayText != OverlayText::Omitted);
  }
  gfx::glPopMatrix();
}
