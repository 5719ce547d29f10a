// The web form of gl_test_api.cpp: the tests' table points at the web build's own GL and GLUT
// (web_gl.h), linked in as the program's table is (web_gl_api.cpp).
#include "gfx/gl_test_api.h"

#include "platform/web/web_gl.h"

namespace gfx {

GFX_TEST_SYMBOLS(GFX_BIND_WEB)

}  // namespace gfx
