// The WebGL state that the web GL last sent, so that a value already sent is not sent again:
// the capabilities, blend function, clear values, depth function, pack alignment, viewport,
// bound texture and program in use. What the program asks for is the web GL's own state; this
// is the context's.
#pragma once

#include <GLES2/gl2.h>

namespace gfx::web {

// A new context's state, as at start and after a restore: the next values differ from it.
void forgetSentState();

void sendCapability(GLenum capability, bool on);  // GL_BLEND or GL_DEPTH_TEST
void sendBlendFunction(GLenum source, GLenum destination);
void sendClearColour(const GLfloat colour[4]);
void sendClearDepth(GLfloat depth);
void sendDepthFunction(GLenum function);
void sendPackAlignment(GLint alignment);
void sendViewport(const GLint viewport[4]);
void sendTexture(GLuint texture);  // bound to GL_TEXTURE_2D
void sendProgram(GLuint program);

}  // namespace gfx::web
