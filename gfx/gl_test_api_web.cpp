// The web form of gl_test_api.cpp: the tests' table points at the web build's own GL and GLUT
// (gfx/gl_web.h), linked in as the program's table is (gfx/gl_api_web.cpp).
#include "gfx/gl_test_api.h"

#include "gfx/gl_web.h"

namespace gfx {

GFX_TEST_SYMBOLS(GFX_BIND_WEB)

}  // namespace gfx
