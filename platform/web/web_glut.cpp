// GLUT over the page's canvas: the window is the canvas, its WebGL context the GL context, and
// the loop the browser's requestAnimationFrame. A hidden page, with no idle callback left, or a
// lost context stops the loop until it shows again or is restored; keys come from
// platform/web/web_glut.js as freeglut maps them.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gfx/bitmap_font.h"
#include "platform/web/web_gl.h"

extern "C" void webglutListen();

namespace gfx::web {
namespace {

// The overlay's font from freeglut's own font data, taken from its source by
// platform/web/web_font.cmake, with its bitmaps' height and origin: they must be the font's
// figures.
#include "overlay_font.inc"

constexpr int widestPrintableGlyph() {
  int widest = 0;
  for (int c = ' '; c <= '~'; ++c) {
    widest = std::max<int>(widest, kFontCharacters[c][0]);
  }
  return widest;
}
static_assert(kFontHeight == kOverlayFont.ascent + kOverlayFont.descent &&
                  kFontYOrigin == kOverlayFont.descent && kFontXOrigin == 0.0f &&
                  widestPrintableGlyph() == kOverlayFont.widestAdvance,
              "freeglut's font data differs from the overlay font's figures");

constexpr const char* kCanvas = "#canvas";

struct Window {
  int width = 300, height = 300;  // GLUT's first size, before the program asks for one
  bool created = false, reshapePending = false, redisplayPending = false, paused = false;
  bool contextLost = false;
  unsigned swaps = 0;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  void (*display)() = nullptr;
  void (*idle)() = nullptr;
  void (*reshape)(int, int) = nullptr;
  void (*keyboard)(unsigned char, int, int) = nullptr;
  void (*special)(int, int, int) = nullptr;
  void (*windowStatus)(int) = nullptr;
};

Window window;

// The page's layout, or a script, may have given the canvas another size on the page: the
// drawing buffer follows it, and the program hears of it as a window's resize.
void followCanvasSize() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const int w = static_cast<int>(cssWidth), h = static_cast<int>(cssHeight);
  if (w > 0 && h > 0 && (w != window.width || h != window.height)) {
    window.width = w;
    window.height = h;
    emscripten_set_canvas_element_size(kCanvas, w, h);
    window.reshapePending = true;
    window.redisplayPending = true;
  }
}

void deliverEvents() {
  followCanvasSize();
  if (window.reshapePending) {
    window.reshapePending = false;
    if (window.reshape != nullptr) {
      window.reshape(window.width, window.height);
    } else {
      glViewport(0, 0, window.width, window.height);
    }
  }
  if (window.redisplayPending) {
    window.redisplayPending = false;
    if (window.display != nullptr) {
      window.display();
      return;
    }
  }
}

void pauseLoop() {
  if (!window.paused) {
    window.paused = true;
    emscripten_pause_main_loop();
  }
}

void resumeLoop() {
  if (window.paused && !window.contextLost) {
    window.paused = false;
    emscripten_resume_main_loop();
  }
}

// One frame of the browser's: the events, then the idle callback, which draws. A lost context
// stops the loop from inside it, where the loop's own bookkeeping expects a pause.
void iterate() {
  if (window.contextLost) {
    pauseLoop();
    return;
  }
  const bool redisplay = window.redisplayPending;
  deliverEvents();
  if (window.idle != nullptr && (!redisplay || window.display == nullptr)) {
    window.idle();
  }
  if (window.idle == nullptr && !window.redisplayPending) {
    pauseLoop();
  }
}

// freeglut's X options, taken out of argv as glutInit takes them; of them only the size of
// -geometry means anything on a page.
void takeOptions(int* argc, char** argv) {
  int kept = 1;
  for (int i = 1; i < *argc; ++i) {
    const char* option = argv[i];
    const bool withValue =
        std::strcmp(option, "-geometry") == 0 || std::strcmp(option, "-display") == 0;
    if (withValue && i + 1 < *argc) {
      int w = 0, h = 0;
      if (option[1] == 'g' && std::sscanf(argv[i + 1], "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
        window.width = w;
        window.height = h;
      }
      ++i;
    } else if (std::strcmp(option, "-iconic") != 0 && std::strcmp(option, "-sync") != 0 &&
               std::strcmp(option, "-gldebug") != 0 && std::strcmp(option, "-direct") != 0 &&
               std::strcmp(option, "-indirect") != 0) {
      argv[kept++] = argv[i];
    }
  }
  argv[kept] = nullptr;
  *argc = kept;
}

}  // namespace

void* glutBitmapHelvetica12 = nullptr;  // the one font: its address names it, as in freeglut

void glutInit(int* argc, char** argv) {
  takeOptions(argc, argv);
}

void glutInitDisplayMode(unsigned int) {}  // RGBA, double-buffered, with depth: the canvas's

void glutInitWindowSize(int width, int height) {
  window.width = width;
  window.height = height;
}

void glutInitWindowPosition(int, int) {}  // the page places the canvas

int glutCreateWindow(const char* title) {
  emscripten_set_window_title(title);
  emscripten_set_element_css_size(kCanvas, window.width, window.height);
  emscripten_set_canvas_element_size(kCanvas, window.width, window.height);
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.alpha = EM_FALSE;  // as the X visual: what is read back is opaque
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_FALSE;
  attributes.majorVersion = 1;
  window.context = emscripten_webgl_create_context(kCanvas, &attributes);
  // A browser without WebGL is a machine without the GL library: the program ends as the
  // loader ends it there, before anything is printed.
  if (window.context <= 0) {
    std::exit(kExitMissingLibrary);
  }
  emscripten_webgl_make_context_current(window.context);
  startFixedFunction();
  glViewport(0, 0, window.width, window.height);
  webglutListen();
  window.created = true;
  window.reshapePending = true;  // as the first map of a window reports its size
  window.redisplayPending = true;
  return 1;
}

void glutDisplayFunc(void (*callback)()) {
  window.display = callback;
}

// Without an idle callback and with nothing to redraw the loop stops at once, so a hidden page
// costs nothing; a new idle callback starts it again.
void glutIdleFunc(void (*callback)()) {
  window.idle = callback;
  if (callback != nullptr) {
    resumeLoop();
  } else if (window.created && !window.redisplayPending) {
    pauseLoop();
  }
}

void glutReshapeFunc(void (*callback)(int, int)) {
  window.reshape = callback;
}

void glutKeyboardFunc(void (*callback)(unsigned char, int, int)) {
  window.keyboard = callback;
}

void glutSpecialFunc(void (*callback)(int, int, int)) {
  window.special = callback;
}

void glutWindowStatusFunc(void (*callback)(int)) {
  window.windowStatus = callback;
}

void glutSetOption(GLenum, int) {}  // a page is never closed under a running loop

void glutMainLoop() {
  // The browser calls iterate once a frame; main does not return (its stack is unwound).
  emscripten_set_main_loop(iterate, 0, 1);
}

void glutMainLoopEvent() {
  deliverEvents();
}

void glutReshapeWindow(int width, int height) {
  emscripten_set_element_css_size(kCanvas, width, height);
}

// The browser shows the drawing buffer when the frame's task ends; the count is for the page.
void glutSwapBuffers() {
  ++window.swaps;
}

// The loop stops for good; the page shows the program's end when it exits.
void glutDestroyWindow(int) {
  emscripten_cancel_main_loop();
  window.created = false;
}

int glutGetWindow() {
  return window.created ? 1 : 0;
}

int glutGet(GLenum state) {
  switch (state) {
    case GLUT_WINDOW_WIDTH:
      return window.width;
    case GLUT_WINDOW_HEIGHT:
      return window.height;
    case GLUT_SCREEN_WIDTH:
      return EM_ASM_INT({ return screen.width; });
    case GLUT_SCREEN_HEIGHT:
      return EM_ASM_INT({ return screen.height; });
    case GLUT_ELAPSED_TIME:
      return static_cast<int>(emscripten_get_now());
    default:
      return 0;
  }
}

void glutHideWindow() {}
void glutShowWindow() {}

void glutBitmapCharacter(void*, int character) {
  if (character < 1 || character > 255) {
    return;
  }
  const GLubyte* face = kFontCharacters[character];
  drawBitmap(face[0], kFontHeight, kFontXOrigin, kFontYOrigin, face[0], face + 1);
}

}  // namespace gfx::web

// The page's events, from platform/web/web_glut.js, and the frames shown, for the page and its
// tests.
extern "C" {

EMSCRIPTEN_KEEPALIVE unsigned webglutSwapCount() {
  return gfx::web::window.swaps;
}

EMSCRIPTEN_KEEPALIVE void webglutKey(int special, int code) {
  using gfx::web::window;
  if (special != 0 && window.special != nullptr) {
    window.special(code, 0, 0);
  } else if (special == 0 && window.keyboard != nullptr) {
    window.keyboard(static_cast<unsigned char>(code), 0, 0);
  }
}

// The browser took the context away (a reset of the GPU, a tab's memory reclaimed): nothing is
// drawn until it gives it back.
EMSCRIPTEN_KEEPALIVE void webglutContextLost() {
  gfx::web::window.contextLost = true;
}

EMSCRIPTEN_KEEPALIVE void webglutContextRestored() {
  using gfx::web::window;
  window.contextLost = false;
  emscripten_webgl_make_context_current(window.context);
  gfx::web::restoreFixedFunction();
  window.redisplayPending = true;
  gfx::web::resumeLoop();
}

EMSCRIPTEN_KEEPALIVE void webglutVisibility(int hidden) {
  using gfx::web::window;
  if (window.windowStatus != nullptr) {
    window.windowStatus(hidden != 0 ? GLUT_HIDDEN : GLUT_FULLY_RETAINED);
  }
  if (hidden == 0) {
    window.redisplayPending = true;
    gfx::web::resumeLoop();
  }
}
}
