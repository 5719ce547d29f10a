// Opens the demo's window through GLUT.
#include "app/window.h"

#include "app/gl_setup.h"
#include "app/window_geometry.h"
#include "gfx/gl_api.h"
#include "scene/scene_state.h"

namespace {

// Where -geometry gives no usable size, GLUT would start the window at sides it did not read or
// that are 0 or less, and measure a place from the right or bottom edge with them; the defaults
// and the real size go in instead. glutInitWindowPosition takes a negative place only once it
// is allowed, as GLUT's own -geometry path takes one.
void mendGeometry(const Geometry& geometry) {
  const WindowPlacement placement =
      placeWindow(geometry, scene.windowWidth, scene.windowHeight, gfx::glutGet(GLUT_SCREEN_WIDTH),
                  gfx::glutGet(GLUT_SCREEN_HEIGHT));
  gfx::glutInitWindowSize(placement.width, placement.height);
  if (placement.placed) {
    gfx::glutSetOption(GLUT_ALLOW_NEGATIVE_WINDOW_POSITION, 1);
    gfx::glutInitWindowPosition(placement.x, placement.y);
  }
}

void createWindow(int* argc, char** argv, const char* title) {
  // Read before glutInit, which takes its options out of argv.
  const char* geometryText = geometryArgument(*argc, argv);
  // Before glutInit, so that a size given with -geometry replaces it.
  gfx::glutInitWindowSize(scene.windowWidth, scene.windowHeight);
  gfx::glutInit(argc, argv);
  if (geometryText != nullptr) {
    const Geometry geometry = parseGeometry(geometryText);
    if (!glutTakesGeometry(geometry)) {
      mendGeometry(geometry);
    }
  }
  // A window manager's close returns from the loop, so it ends with status 1 like every other
  // normal end, instead of freeglut's own exit with 0.
  gfx::glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
  gfx::glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
  scene.windowId = gfx::glutCreateWindow(title);
  scene.windowWidth = gfx::glutGet(GLUT_WINDOW_WIDTH);
  scene.windowHeight = gfx::glutGet(GLUT_WINDOW_HEIGHT);
}

}  // namespace

void openWindow(int* argc, char** argv, const char* title, const WindowCallbacks& callbacks) {
  createWindow(argc, argv, title);
  if (callbacks.display != nullptr) {
    gfx::glutDisplayFunc(callbacks.display);
  }
  if (callbacks.idle != nullptr) {
    gfx::glutIdleFunc(callbacks.idle);
  }
  if (callbacks.reshape != nullptr) {
    gfx::glutReshapeFunc(callbacks.reshape);
  }
  if (callbacks.keyboard != nullptr) {
    gfx::glutKeyboardFunc(callbacks.keyboard);
  }
  if (callbacks.special != nullptr) {
    gfx::glutSpecialFunc(callbacks.special);
  }
  if (callbacks.windowStatus != nullptr) {
    gfx::glutWindowStatusFunc(callbacks.windowStatus);
  }
  initGraphics(scene.windowWidth, scene.windowHeight);
}
