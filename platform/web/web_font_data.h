/* freeglut's font data (its fg_font_data.c) as the web build compiles it: the one thing the
   data needs of freeglut's internal header, fg_internal.h, whose platform headers Emscripten
   lacks, is the font record, laid out here as freeglut lays it out. This folder's
   CMakeLists.txt compiles the data beside this file as its fg_internal.h; the web GLUT reads
   the fonts through it (web_glut.cpp). C and C++ alike. */
#pragma once

#include "gfx/gl_headers.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tagSFG_Font {
  char* Name;                 /* the X font it was made from */
  int Quantity;               /* characters in the map */
  int Height;                 /* rows of every bitmap */
  const GLubyte** Characters; /* each character's width, then its rows, the lowest first */
  float xorig, yorig;         /* the pen's place in the bitmaps */
} SFG_Font;

/* Declarations only: clang-tidy with the web build's target takes them for definitions. */
/* NOLINTBEGIN(bugprone-dynamic-static-initializers) */
extern SFG_Font fgFontFixed8x13, fgFontFixed9x15, fgFontHelvetica10, fgFontHelvetica12,
    fgFontHelvetica18, fgFontTimesRoman10, fgFontTimesRoman24;
/* NOLINTEND(bugprone-dynamic-static-initializers) */

#ifdef __cplusplus
}
#endif
