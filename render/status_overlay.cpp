// Draws the status overlay in window pixels, in GLUT's Helvetica 12 bitmap font: from glyph
// rectangles read back once from GLUT's own drawing, or glyph by glyph.
#include "render/status_overlay.h"

#include <cstdio>
#include <iterator>

#include "gfx/gl_api.h"
#include "render/captured_font.h"
#include "scene/scene_state.h"

OverlayText overlayText = OverlayText::Composed;

namespace {

// Every line the formats can produce fits, the terminating zero included.
constexpr int kLineBufferSize = 32;
using LineBuffer = char[kLineBufferSize];

// An alias, because clang-format 14 and 19 space a bare member pointer differently.
using SceneFlag = int SceneState::*;

struct FlagLine {
  const char* format;
  SceneFlag flag;
  GLfloat y;
};

// The status lines start at x = 2: the mode line lowest, the five flag lines above it.
// clang-format off
constexpr GLfloat  kStatusX       = 2.0f;
constexpr GLfloat  kModeLineY     = 2.0f;
constexpr FlagLine kFlagLines[]   = {
  {"AAdd: %d",  &SceneState::additiveAlphaOn, 14.0f},
  {"Blend: %d", &SceneState::blendingOn,      26.0f},
  {"Light: %d", &SceneState::lightingOn,      38.0f},
  {"Tex: %d",   &SceneState::texturingOn,     50.0f},
  {"Filt: %d",  &SceneState::filteringOn,     62.0f},
};
constexpr int      kFlagLineCount = static_cast<int>(std::size(kFlagLines));
// The panel's frame: its origin lies 6 pixels right of the window's left edge and 14 below
// its top; the panel and the frame-rate line are given in it.
constexpr GLfloat  kPanelX        = 6.0f;
constexpr int      kPanelBelowTop = 14;
constexpr GLfloat  kFrameRateX    = 6.0f;
constexpr GLfloat  kFrameRateY    = 0.0f;
// clang-format on

// The text's two colours, in the order the overlay draws them; the start-up proof of the
// captured font draws its sample in both.
// clang-format off
constexpr TextColour kTextColours[] = {
  {0.6f, 1.0f, 0.6f, 0.75f},  // pale green: the status lines
  {0.9f, 0.2f, 0.2f, 0.75f},  // red: the frame-rate line
};
constexpr TextColour kPanelColour   = {0.2f, 0.2f, 0.2f, 0.75f};  // dark grey
// clang-format on
constexpr const TextColour& kStatusColour = kTextColours[0];
constexpr const TextColour& kFrameRateColour = kTextColours[1];

void setColour(const TextColour& c) {
  gfx::glColor4f(c.r, c.g, c.b, c.a);
}

template <typename... Args>
int formatLine(LineBuffer& line, const char* format, Args... args) {
  const int length = std::snprintf(line, kLineBufferSize, format, args...);
  return length < kLineBufferSize ? length : kLineBufferSize - 1;
}

// Saves the projection and replaces it with one unit a pixel, the origin at the window's
// bottom-left corner and y growing upward; GL_PROJECTION stays current.
void pushPixelProjection() {
  gfx::glMatrixMode(GL_PROJECTION);
  gfx::glPushMatrix();
  gfx::glLoadIdentity();
  gfx::glOrtho(0.0, scene.windowWidth, 0.0, scene.windowHeight, -1.0, 1.0);
}

void emitPanel() {
  gfx::glVertex3f(0.0f, -2.0f, 0.0f);
  gfx::glVertex3f(0.0f, 12.0f, 0.0f);
  gfx::glVertex3f(140.0f, 12.0f, 0.0f);
  gfx::glVertex3f(140.0f, -2.0f, 0.0f);
}

// --- Glyph by glyph -----------------------------------------------------------------------

// Colour and starting point are latched by GL at glRasterPos2f; a start outside the window
// makes the raster position invalid and GL then draws none of the line.
void writeLine(const char* line, int length, GLfloat x, GLfloat y) {
  gfx::glRasterPos2f(x, y);
  for (int i = 0; i < length; ++i) {
    gfx::glutBitmapCharacter(static_cast<void*>(gfx::glutBitmapHelvetica12),
                             static_cast<unsigned char>(line[i]));
  }
}

// The pale green colour is current on entry.
void drawGlyphByGlyph(bool withText, GLfloat panelY) {
  LineBuffer line;
  if (withText) {
    writeLine(line, formatLine(line, "Mode: %s", envModeNames[scene.envModeIndex]), kStatusX,
              kModeLineY);
    for (const FlagLine& flagLine : kFlagLines) {
      writeLine(line, formatLine(line, flagLine.format, scene.*flagLine.flag), kStatusX,
                flagLine.y);
    }
  }
  // Applied to the projection: from here the origin is tied to the top-left corner.
  gfx::glTranslatef(kPanelX, panelY, 0.0f);
  setColour(kPanelColour);
  gfx::glBegin(GL_QUADS);
  emitPanel();
  gfx::glEnd();
  setColour(kFrameRateColour);
  if (withText) {
    writeLine(line, formatLine(line, "FPS: %d F: %2d", scene.framesPerSecond, scene.frameCount),
              kFrameRateX, kFrameRateY);
  }
}

// --- Composed from the captured font -------------------------------------------------------
//
// The text's rectangles go as primitives of the draws around the panel, which switch no
// state: the lines in draws of their own, the quads inside the panel's glBegin/glEnd.

// Whether each line's starting point lies inside the window. GL alone decides this exactly
// (a start on the right or top edge is inside), and the answer depends only on the window's
// size, so it is asked again only after a resize.
struct LineStarts {
  int width = 0, height = 0;
  bool modeLine = false;
  bool flagLines[kFlagLineCount] = {};
  bool frameRateLine = false;
};
LineStarts starts;

bool startsInside(GLfloat x, GLfloat y) {
  gfx::glRasterPos2f(x, y);
  GLint valid = GL_FALSE;
  gfx::glGetIntegerv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
  return valid != GL_FALSE;
}

// The pale green colour is current on entry.
void drawComposed(GLfloat panelY) {
  const bool resized = starts.width != scene.windowWidth || starts.height != scene.windowHeight;
  if (resized) {
    starts.modeLine = startsInside(kStatusX, kModeLineY);
    for (int i = 0; i < kFlagLineCount; ++i) {
      starts.flagLines[i] = startsInside(kStatusX, kFlagLines[i].y);
    }
  }
  gfx::glTranslatef(kPanelX, panelY, 0.0f);
  if (resized) {
    starts.frameRateLine = startsInside(kFrameRateX, kFrameRateY);
    starts.width = scene.windowWidth;
    starts.height = scene.windowHeight;
  }

  // The status lines are given in the panel's frame too, so that their quads and the panel's
  // share one glBegin.
  LineBuffer line;
  const auto statusText = [&](GlyphPart part) {
    if (starts.modeLine) {
      emitCapturedText(line, formatLine(line, "Mode: %s", envModeNames[scene.envModeIndex]),
                       kStatusX - kPanelX, kModeLineY - panelY, part);
    }
    for (int i = 0; i < kFlagLineCount; ++i) {
      if (starts.flagLines[i]) {
        const FlagLine& flagLine = kFlagLines[i];
        emitCapturedText(line, formatLine(line, flagLine.format, scene.*flagLine.flag),
                         kStatusX - kPanelX, flagLine.y - panelY, part);
      }
    }
  };
  const auto frameRateText = [&](GlyphPart part) {
    if (starts.frameRateLine) {
      emitCapturedText(line,
                       formatLine(line, "FPS: %d F: %2d", scene.framesPerSecond, scene.frameCount),
                       kFrameRateX, kFrameRateY, part);
    }
  };
  // No two pixels of the text overlap, so only the panel has a place in the order: after all
  // of the status lines and before all of the frame-rate line.
  gfx::glBegin(GL_LINES);
  statusText(GlyphPart::Lines);
  gfx::glEnd();
  gfx::glBegin(GL_QUADS);
  statusText(GlyphPart::Quads);
  setColour(kPanelColour);
  emitPanel();
  setColour(kFrameRateColour);
  frameRateText(GlyphPart::Quads);
  gfx::glEnd();
  gfx::glBegin(GL_LINES);
  frameRateText(GlyphPart::Lines);
  gfx::glEnd();
}

}  // namespace

bool captureOverlayGlyphs() {
  pushPixelProjection();
  const bool captured = captureFont(scene.windowWidth, scene.windowHeight, kTextColours,
                                    static_cast<int>(std::size(kTextColours)));
  gfx::glPopMatrix();
  gfx::glMatrixMode(GL_MODELVIEW);
  return captured;
}

void drawStatusOverlay() {
  gfx::glLoadIdentity();  // drops the cube's transform from the model-view matrix
  pushPixelProjection();
  gfx::glDisable(GL_TEXTURE_2D);
  gfx::glDisable(GL_LIGHTING);
  gfx::glDisable(GL_DEPTH_TEST);

  setColour(kStatusColour);
  const GLfloat panelY = static_cast<GLfloat>(scene.windowHeight - kPanelBelowTop);
  if (overlayText == OverlayText::Composed && fontCaptured()) {
    drawComposed(panelY);
  } else {
    drawGlyphByGlyph(overlayText != OverlayText::Omitted, panelY);
  }
  gfx::glPopMatrix();
}
