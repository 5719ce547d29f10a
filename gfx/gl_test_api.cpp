// Resolves the tests' and benchmarks' table through the platform's loader, before main runs,
// with the same status as the program's table when a symbol is missing: the platforms whose
// loader opens libraries (X11, Windows) build it; the web binds its own (web_gl_test_api.cpp).
#include "gfx/gl_test_api.h"

namespace gfx {

GFX_TEST_SYMBOLS(GFX_DEFINE_RESOLVED)

}  // namespace gfx
