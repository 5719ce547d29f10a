// The only door to OpenGL, GLU and GLUT. Every entry point and data symbol the program uses
// is one row of the table below, and only those: the loader resolves them all before main
// runs. The tests and benchmarks add what only they call (gfx/gl_test_api.h). Call sites read
// gfx::glEnable(GL_BLEND), so a grep for the GL name finds every use.
#pragma once

#include <cstdint>

#include "gfx/gl_headers.h"

// The libraries the tables' rows come from. On X11 libX11 too, for the calls that the program
// makes itself on freeglut's window (platform/x11/x11_xlib_api.h).
#ifdef CUBEDEMO_X11
enum class GfxLibrary : std::uint8_t { GL, GLU, GLUT, X11 };
#else
enum class GfxLibrary : std::uint8_t { GL, GLU, GLUT };
#endif

// GLUT's bitmap fonts (gfx/bitmap_font.h). GLUT for X11 names a font by the address of its
// data symbol; freeglut on Windows by a number in its header, so there the fonts are no rows of
// the table.
#ifdef _WIN32
#define GFX_FONT_SYMBOLS(X)
#else
// clang-format off
#define GFX_FONT_SYMBOLS(X)                  \
  X(GLUT, glutBitmap8By13)                   \
  X(GLUT, glutBitmap9By15)                   \
  X(GLUT, glutBitmapHelvetica10)             \
  X(GLUT, glutBitmapHelvetica12)             \
  X(GLUT, glutBitmapHelvetica18)             \
  X(GLUT, glutBitmapTimesRoman10)            \
  X(GLUT, glutBitmapTimesRoman24)
// clang-format on
#endif

// On X11 the program also watches whether the desktop lets its window be seen, by a timer,
// until the window closes (platform/x11/x11_desktop_watch.cpp).
#ifdef CUBEDEMO_X11
#define GFX_X11_GLUT_SYMBOLS(X) X(GLUT, glutTimerFunc) X(GLUT, glutCloseFunc)
#else
#define GFX_X11_GLUT_SYMBOLS(X)
#endif

// One row per symbol: the library that provides it, then its name as the headers declare it.
// The pointer type of each row comes from the system header, so a mismatch cannot compile.
// clang-format off
#define GFX_SYMBOLS(X)                       \
  /* window and events */                    \
  X(GLUT, glutInit)                          \
  X(GLUT, glutInitDisplayMode)               \
  X(GLUT, glutInitWindowSize)                \
  X(GLUT, glutInitWindowPosition)            \
  X(GLUT, glutCreateWindow)                  \
  X(GLUT, glutDisplayFunc)                   \
  X(GLUT, glutIdleFunc)                      \
  X(GLUT, glutReshapeFunc)                   \
  X(GLUT, glutKeyboardFunc)                  \
  X(GLUT, glutSpecialFunc)                   \
  X(GLUT, glutWindowStatusFunc)              \
  GFX_X11_GLUT_SYMBOLS(X)                    \
  X(GLUT, glutSetOption)                     \
  X(GLUT, glutMainLoop)                      \
  X(GLUT, glutSwapBuffers)                   \
  X(GLUT, glutDestroyWindow)                 \
  X(GLUT, glutGet)                           \
  /* text */                                 \
  X(GLUT, glutBitmapCharacter)               \
  GFX_FONT_SYMBOLS(X)                        \
  /* fixed state */                          \
  X(GL,   glClearColor)                      \
  X(GL,   glClearDepth)                      \
  X(GL,   glDepthFunc)                       \
  X(GL,   glShadeModel)                      \
  X(GL,   glLightfv)                         \
  X(GL,   glColorMaterial)                   \
  X(GL,   glEnable)                          \
  X(GL,   glDisable)                         \
  X(GL,   glBlendFunc)                       \
  X(GL,   glPushAttrib)                      \
  X(GL,   glPopAttrib)                       \
  /* matrices */                             \
  X(GL,   glViewport)                        \
  X(GL,   glMatrixMode)                      \
  X(GL,   glLoadIdentity)                    \
  X(GL,   glPushMatrix)                      \
  X(GL,   glPopMatrix)                       \
  X(GL,   glTranslatef)                      \
  X(GL,   glRotatef)                         \
  X(GL,   glOrtho)                           \
  X(GLU,  gluPerspective)                    \
  /* drawing */                              \
  X(GL,   glClear)                           \
  X(GL,   glBegin)                           \
  X(GL,   glEnd)                             \
  X(GL,   glNormal3f)                        \
  X(GL,   glColor4f)                         \
  X(GL,   glTexCoord2f)                      \
  X(GL,   glVertex3f)                        \
  X(GL,   glRasterPos2f)                     \
  /* texture */                              \
  X(GL,   glGenTextures)                     \
  X(GL,   glBindTexture)                     \
  X(GLU,  gluBuild2DMipmaps)                 \
  X(GL,   glTexParameterf)                   \
  X(GL,   glTexEnvf)                         \
  X(GL,   glTexEnvi)                         \
  /* read-back: the overlay's glyph capture */ \
  X(GL,   glReadBuffer)                      \
  X(GL,   glReadPixels)                      \
  X(GL,   glGetIntegerv)                     \
  X(GL,   glGetFloatv)
// clang-format on

namespace gfx {

// The status of a process whose library will not open or whose symbol is missing, which the
// loaders end before main, silently. It lives here because every loader needs it and gfx/, a
// bottom floor, includes nothing of the program's; scene/exit_status.h has the other statuses.
constexpr int kExitMissingLibrary = 20;

// The address of `name` in `library`, the libraries opened at the first call and never closed;
// one that will not open, or a name it lacks, ends the process with kExitMissingLibrary. Each
// platform's loader defines it.
void* symbol(GfxLibrary library, const char* name);

// A table's pointers: declared, and defined each resolved by symbol() as the file that defines
// them is initialised, before main. The arguments are names, pasted where parentheses cannot go.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define GFX_DECLARE(library, name) extern decltype(&::name) name;
#define GFX_DEFINE_RESOLVED(library, name) \
  decltype(&::name) name = reinterpret_cast<decltype(&::name)>(symbol(GfxLibrary::library, #name));
// NOLINTEND(bugprone-macro-parentheses)

// Declarations only, so nothing is initialised here, in a header or not; clang-tidy with the
// web build's target takes them for definitions.
// NOLINTNEXTLINE(bugprone-dynamic-static-initializers)
GFX_SYMBOLS(GFX_DECLARE)

#ifdef _WIN32
inline void* const glutBitmap8By13 = GLUT_BITMAP_8_BY_13;
inline void* const glutBitmap9By15 = GLUT_BITMAP_9_BY_15;
inline void* const glutBitmapHelvetica10 = GLUT_BITMAP_HELVETICA_10;
inline void* const glutBitmapHelvetica12 = GLUT_BITMAP_HELVETICA_12;
inline void* const glutBitmapHelvetica18 = GLUT_BITMAP_HELVETICA_18;
inline void* const glutBitmapTimesRoman10 = GLUT_BITMAP_TIMES_ROMAN_10;
inline void* const glutBitmapTimesRoman24 = GLUT_BITMAP_TIMES_ROMAN_24;
#endif

// A capability that follows a mode: glEnable while `on`, glDisable otherwise.
inline void setCapability(GLenum capability, bool on) {
  if (on) {
    glEnable(capability);
  } else {
    glDisable(capability);
  }
}

}  // namespace gfx
