// Resolves the tests' and benchmarks' table through the platform's loader, before main runs,
// with the same status as the program's table when a symbol is missing.
#include "gfx/gl_test_api.h"

namespace gfx {

GFX_TEST_SYMBOLS(GFX_DEFINE_RESOLVED)

}  // namespace gfx
