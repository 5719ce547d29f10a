// Opens the demo's window through GLUT.
#include "app/window.h"

#include <cstdio>

#include "app/gl_setup.h"
#include "geometry/window_geometry.h"
#include "gfx/gl_api.h"
#include "platform/platform.h"
#include "scene/scene_state.h"

namespace {

WindowCallbacks registered;

// GLUT reads -geometry inside glutInit. It would start the window at a side that it did not
// read or that is 0 or less, measure a place from the far edge with that side in an int sum
// that can overflow, and read sides that the value leaves out from memory it never set. So it
// is handed the complete form's size alone, in place of the value, and the place is set once
// glutInit has opened the display and the screen's size is known. glutInitWindowPosition takes
// a negative place only once that is allowed, as GLUT's own -geometry path takes one.
char completeSize[24];  // "WxH": two ints of at most 10 digits

void createWindow(int* argc, char** argv, const char* title) {
  // Read before glutInit, which takes its options out of argv.
  const int geometryIndex = geometryValueIndex(*argc, argv);
  const char* geometryText = geometryIndex > 0 ? argv[geometryIndex] : nullptr;
  const Geometry geometry = parseGeometry(geometryText);
  if (geometryText != nullptr) {
    const WindowSize size = sizeWindow(geometry, scene.windowWidth, scene.windowHeight);
    std::snprintf(completeSize, sizeof completeSize, "%dx%d", size.width, size.height);
    argv[geometryIndex] = completeSize;
  }
  // Before glutInit, so that a size given with -geometry replaces it.
  gfx::glutInitWindowSize(scene.windowWidth, scene.windowHeight);
  gfx::glutInit(argc, argv);
  platform::afterGlutInit();
  if (geometry.hasX && geometry.hasY) {
    const WindowPlacement placement =
        placeWindow(geometry, scene.windowWidth, scene.windowHeight,
                    gfx::glutGet(GLUT_SCREEN_WIDTH), gfx::glutGet(GLUT_SCREEN_HEIGHT));
    gfx::glutSetOption(GLUT_ALLOW_NEGATIVE_WINDOW_POSITION, 1);
    gfx::glutInitWindowPosition(placement.x, placement.y);
  }
  // A window manager's close returns from the loop, so it ends with status 1 like every other
  // normal end, instead of freeglut's own exit with 0.
  gfx::glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
  gfx::glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
  platform::beforeCreateWindow(title, geometry);
  scene.windowId = gfx::glutCreateWindow(title);
  scene.windowWidth = gfx::glutGet(GLUT_WINDOW_WIDTH);
  scene.windowHeight = gfx::glutGet(GLUT_WINDOW_HEIGHT);
}

}  // namespace

void openWindow(int* argc, char** argv, const char* title, const WindowCallbacks& callbacks) {
  createWindow(argc, argv, title);
  registered = callbacks;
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
  if (callbacks.desktopStatus != nullptr) {
    platform::watchDesktop(callbacks.desktopStatus);
  }
  initGraphics(scene.windowWidth, scene.windowHeight);
}

const WindowCallbacks& windowCallbacks() {
  return registered;
}
