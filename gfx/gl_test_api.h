// The GL and GLUT entry points that only the tests and benchmarks call: driving the window and
// its events by hand, and reading state back. A second table beside the program's, linked
// only into them (cubedemo_test_gl), so a library without one of these still runs the demo.
#pragma once

#include "gfx/gl_api.h"

// One row per symbol, as in GFX_SYMBOLS.
// clang-format off
#define GFX_TEST_SYMBOLS(X)                  \
  /* window and events */                    \
  X(GLUT, glutMainLoopEvent)                 \
  X(GLUT, glutReshapeWindow)                 \
  X(GLUT, glutGetWindow)                     \
  X(GLUT, glutHideWindow)                    \
  X(GLUT, glutShowWindow)                    \
  /* read-back */                            \
  X(GL,   glFinish)                          \
  X(GL,   glPixelStorei)                     \
  X(GL,   glIsEnabled)                       \
  X(GL,   glGetLightfv)                      \
  X(GL,   glGetTexEnviv)                     \
  X(GL,   glGetTexParameteriv)               \
  X(GL,   glGetTexLevelParameteriv)
// clang-format on

namespace gfx {

// Declarations only, as gfx/gl_api.h's are.
// NOLINTNEXTLINE(bugprone-dynamic-static-initializers)
GFX_TEST_SYMBOLS(GFX_DECLARE)

}  // namespace gfx
