// Draws the status overlay in window pixels, with GLUT's Helvetica 12 bitmap font.
#include "render/status_overlay.h"

#include <cstdio>

#include "app/scene_state.h"
#include "gfx/gl_api.h"

namespace {

// Every line the formats can produce fits, the terminating zero included.
constexpr int kLineBufferSize = 32;

// Colour and starting point are latched by GL at glRasterPos2f; a start outside the window
// makes the raster position invalid and GL then draws none of the line.
void writeLine(const char* line, int length, GLfloat x, GLfloat y) {
  gfx::glRasterPos2f(x, y);
  for (int i = 0; i < length; ++i) {
    gfx::glutBitmapCharacter(gfx::glutBitmapHelvetica12, static_cast<unsigned char>(line[i]));
  }
}

template <typename... Args>
void formatLine(GLfloat x, GLfloat y, const char* format, Args... args) {
  char line[kLineBufferSize];
  const int length = std::snprintf(line, sizeof line, format, args...);
  writeLine(line, length < kLineBufferSize ? length : kLineBufferSize - 1, x, y);
}

}  // namespace

void drawStatusOverlay() {
  gfx::glLoadIdentity();  // drops the cube's transform from the model-view matrix
  gfx::glMatrixMode(GL_PROJECTION);
  gfx::glPushMatrix();
  gfx::glLoadIdentity();
  gfx::glOrtho(0.0, scene.windowWidth, 0.0, scene.windowHeight, -1.0, 1.0);  // one unit, one pixel
  gfx::glDisable(GL_TEXTURE_2D);
  gfx::glDisable(GL_LIGHTING);
  gfx::glDisable(GL_DEPTH_TEST);

  gfx::glColor4f(0.6f, 1.0f, 0.6f, 0.75f);
  formatLine(2.0f, 2.0f, "Mode: %s", envModeNames[scene.envModeIndex]);
  formatLine(2.0f, 14.0f, "AAdd: %d", scene.additiveAlphaOn);
  formatLine(2.0f, 26.0f, "Blend: %d", scene.blendingOn);
  formatLine(2.0f, 38.0f, "Light: %d", scene.lightingOn);
  formatLine(2.0f, 50.0f, "Tex: %d", scene.texturingOn);
  formatLine(2.0f, 62.0f, "Filt: %d", scene.filteringOn);

  // Applied to the projection: from here the origin is tied to the top-left corner.
  gfx::glTranslatef(6.0f, static_cast<GLfloat>(scene.windowHeight - 14), 0.0f);
  gfx::glColor4f(0.2f, 0.2f, 0.2f, 0.75f);
  gfx::glBegin(GL_QUADS);
  gfx::glVertex3f(0.0f, -2.0f, 0.0f);
  gfx::glVertex3f(0.0f, 12.0f, 0.0f);
  gfx::glVertex3f(140.0f, 12.0f, 0.0f);
  gfx::glVertex3f(140.0f, -2.0f, 0.0f);
  gfx::glEnd();

  gfx::glColor4f(0.9f, 0.2f, 0.2f, 0.75f);
  formatLine(6.0f, 0.0f, "FPS: %d F: %2d", scene.framesPerSecond, scene.frameCount);
  gfx::glPopMatrix();
}
