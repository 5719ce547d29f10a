// The web build's GL, GLU and GLUT: every symbol of the tables in gfx/gl_api.h and
// gfx/gl_test_api.h, declared with the system headers' own types in a namespace of its own, where
// the WebGL functions of the same names cannot meet them. platform/web/web_gl_api.cpp and
// platform/web/web_gl_test_api.cpp point the tables at them.
#pragma once

#include "gfx/gl_api.h"
#include "gfx/gl_test_api.h"

namespace gfx::web {

// Names, pasted where parentheses cannot go; declarations only, so nothing is initialised here.
// NOLINTNEXTLINE(bugprone-macro-parentheses,bugprone-dynamic-static-initializers)
#define GFX_WEB_DECLARE(library, name) extern decltype(::name) name;
GFX_SYMBOLS(GFX_WEB_DECLARE)
GFX_TEST_SYMBOLS(GFX_WEB_DECLARE)
#undef GFX_WEB_DECLARE

// Draws a bitmap at the raster position in its colour and moves the position on, as glBitmap
// does with the unpack settings GLUT gives it: rows from the bottom, each a whole number of
// bytes, the leftmost pixel in the top bit.
void drawBitmap(int width, int height, float xOrigin, float yOrigin, float xMove,
                const GLubyte* bits);

// Readies the fixed-function layer on the WebGL context just made current.
void startFixedFunction();

// Makes every GL object and piece of state again on a lost context that the browser restored.
void restoreFixedFunction();

}  // namespace gfx::web

// Defines a table's pointer at the web build's own function, for the two files that fill the
// tables. Names again.
// NOLINTNEXTLINE(bugprone-macro-parentheses)
#define GFX_BIND_WEB(library, name) decltype(&::name) name = &web::name;
