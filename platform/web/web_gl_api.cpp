// The web form of gl_api.cpp: the table points at the web build's own GL, GLU and GLUT
// (web_gl.h), linked into the program, so there is nothing to open and nothing missing.
#include "gfx/gl_api.h"

#include "platform/web/web_gl.h"

namespace gfx {

GFX_SYMBOLS(GFX_BIND_WEB)

}  // namespace gfx
