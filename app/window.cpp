// Opens the demo's window through GLUT.
#include "app/window.h"

#include "gfx/gl_api.h"
#include "scene/scene_state.h"

void createWindow(int* argc, char** argv, const char* title) {
  // Before glutInit, so that a size given with -geometry replaces it; freeglut also places a
  // window given from the right or bottom edge by the size it holds at that moment.
  gfx::glutInitWindowSize(scene.windowWidth, scene.windowHeight);
  gfx::glutInit(argc, argv);
  // A window manager's close returns from the loop, so it ends with status 1 like every other
  // normal end, instead of freeglut's own exit with 0.
  gfx::glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
  gfx::glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
  scene.windowId = gfx::glutCreateWindow(title);
  scene.windowWidth = gfx::glutGet(GLUT_WINDOW_WIDTH);
  scene.windowHeight = gfx::glutGet(GLUT_WINDOW_HEIGHT);
}
