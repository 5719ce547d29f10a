// GLUT over the page's canvas: the window is the canvas, its WebGL context the GL context, and
// the loop the browser's animation frames, asked for one at a time while there is something to
// draw. A hidden page, with no idle callback left, or a lost context asks for none until it
// shows again or is restored; keys, sizes and the page's events come from
// platform/web/web_glut.js.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/web/web_font_data.h"
#include "platform/web/web_gl.h"

extern "C" {
void webglutListen();
void webglutShowWindow(int width, int height);
void webglutRequestFrame();
void webglutCancelFrame();
[[noreturn]] void webglutMainLoop();
void webglutEnd();
}

namespace gfx::web {
namespace {

constexpr const char* kCanvas = "#canvas";

struct Window {
  int width = 300, height = 300;  // GLUT's first size, before the program asks for one
  bool created = false, looping = false, reshapePending = false, redisplayPending = false;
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

// Once the loop runs, the next frame is asked for while there is something to draw in it.
void wake() {
  if (window.looping && !window.contextLost &&
      (window.idle != nullptr || window.redisplayPending)) {
    webglutRequestFrame();
  }
}

// The window's new size: the drawing buffer's at once, the program's at the next frame, as a
// window's resize.
void resize(int width, int height) {
  window.width = width;
  window.height = height;
  webglutShowWindow(width, height);
  window.reshapePending = true;
  window.redisplayPending = true;
  wake();
}

void deliverEvents() {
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

// One frame of the browser's: the events, then the idle callback, which draws; then the next
// frame, if there is something to draw.
void iterate() {
  if (window.contextLost || !window.looping) {
    return;
  }
  const bool redisplay = window.redisplayPending;
  deliverEvents();
  if (window.idle != nullptr && (!redisplay || window.display == nullptr)) {
    window.idle();
  }
  wake();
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

// GLUT's bitmap fonts, each named by the address of its symbol, as in freeglut, and drawn from
// freeglut's own data (web_font_data.h).
void* glutBitmap8By13 = nullptr;
void* glutBitmap9By15 = nullptr;
void* glutBitmapHelvetica10 = nullptr;
void* glutBitmapHelvetica12 = nullptr;
void* glutBitmapHelvetica18 = nullptr;
void* glutBitmapTimesRoman10 = nullptr;
void* glutBitmapTimesRoman24 = nullptr;

namespace {

struct Font {
  void* const* symbol;
  const SFG_Font* data;
};
const Font kFonts[] = {
    {&glutBitmap8By13, &fgFontFixed8x13},           {&glutBitmap9By15, &fgFontFixed9x15},
    {&glutBitmapHelvetica10, &fgFontHelvetica10},   {&glutBitmapHelvetica12, &fgFontHelvetica12},
    {&glutBitmapHelvetica18, &fgFontHelvetica18},   {&glutBitmapTimesRoman10, &fgFontTimesRoman10},
    {&glutBitmapTimesRoman24, &fgFontTimesRoman24},
};

}  // namespace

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
  webglutShowWindow(window.width, window.height);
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

// Without an idle callback and with nothing to redraw no frame is asked for, so a hidden page
// costs nothing; a new idle callback asks for one again.
void glutIdleFunc(void (*callback)()) {
  window.idle = callback;
  if (callback != nullptr) {
    wake();
  } else if (!window.redisplayPending) {
    webglutCancelFrame();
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

// The browser calls iterate once a frame. main does not return (its stack is unwound), and the
// run holds the runtime until the window is destroyed.
void glutMainLoop() {
  window.looping = true;
  wake();
  webglutMainLoop();
}

void glutMainLoopEvent() {
  deliverEvents();
}

void glutReshapeWindow(int width, int height) {
  resize(width, height);
}

// The browser shows the drawing buffer when the frame's task ends; the count is for the page.
void glutSwapBuffers() {
  ++window.swaps;
}

// As a desktop destroys a window with its GL context: the loop stops for good, the page's
// listeners go, the context goes back to the browser with every GL object on it, and the
// runtime is let go, so that the program's exit then ends it and the page shows its end.
void glutDestroyWindow(int) {
  if (!window.created) {
    return;
  }
  window.created = false;
  window.looping = false;
  webglutEnd();
  emscripten_webgl_destroy_context(window.context);
  window.context = 0;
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

// As freeglut draws a character: nothing for a font it does not know or a character outside the
// font's map.
void glutBitmapCharacter(void* font, int character) {
  for (const Font& known : kFonts) {
    const SFG_Font& data = *known.data;
    // A font is named by its symbol's address, which GLUT hands over as a plain pointer.
    if (static_cast<const void*>(known.symbol) == font && character >= 1 &&
        character < data.Quantity) {
      const GLubyte* face = data.Characters[character];
      drawBitmap(face[0], data.Height, data.xorig, data.yorig, face[0], face + 1);
    }
  }
}

}  // namespace gfx::web

// The page's events, from platform/web/web_glut.js, and the frames shown, for the page and its
// tests.
extern "C" {

EMSCRIPTEN_KEEPALIVE unsigned webglutSwapCount() {
  return gfx::web::window.swaps;
}

EMSCRIPTEN_KEEPALIVE void webglutFrame() {
  gfx::web::iterate();
}

// The page's visitor gave the window another size.
EMSCRIPTEN_KEEPALIVE void webglutReshaped(int width, int height) {
  using gfx::web::window;
  if (window.created && (width != window.width || height != window.height)) {
    gfx::web::resize(width, height);
  }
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
  webglutCancelFrame();
}

EMSCRIPTEN_KEEPALIVE void webglutContextRestored() {
  using gfx::web::window;
  window.contextLost = false;
  emscripten_webgl_make_context_current(window.context);
  gfx::web::restoreFixedFunction();
  window.redisplayPending = true;
  gfx::web::wake();
}

EMSCRIPTEN_KEEPALIVE void webglutVisibility(int hidden) {
  using gfx::web::window;
  if (window.windowStatus != nullptr) {
    window.windowStatus(hidden != 0 ? GLUT_HIDDEN : GLUT_FULLY_RETAINED);
  }
  if (hidden == 0) {
    window.redisplayPending = true;
    gfx::web::wake();
  }
}
}
