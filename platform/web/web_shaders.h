// The web GL's shader programs: one for each way that GL 1.1's fixed function colours a vertex
// (as given, or lit by GL_LIGHT1) and a fragment (untextured, or by one texture-environment
// mode), all compiled at start and again on a restored context; and the uniforms each was last
// sent, so that a program is switched and a uniform sent only when it changes.
#pragma once

#include <GLES2/gl2.h>

namespace gfx::web {

// GL_LIGHT1's lighting of a vertex, in eye coordinates.
struct Lighting {
  GLfloat modelView[16];
  GLfloat lightPosition[4];
  GLfloat lightAmbient[3];  // black, with the diffuse colour, while the light is off
  GLfloat lightDiffuse[3];
  bool colourMaterial;  // the material's ambient and diffuse colours are the vertex's
};

// How a fragment takes the texture: the row of the texture-environment mode given (GL_DECAL,
// GL_MODULATE, GL_BLEND or GL_REPLACE), or kUntextured. A mode the layer does not implement
// is never set.
constexpr int kUntextured = 0;
int textureRow(GLint environmentMode);

// Makes every program on a new or restored context, and forgets what the old ones were sent.
void makePrograms();

// Puts the program that colours as asked into use, unless it is already, and sends it the
// matrix and the lighting (nullptr: unlit) where they differ from what it holds.
void useProgram(int textureRow, const GLfloat modelViewProjection[16], const Lighting* lighting);

}  // namespace gfx::web
