// Opens the demo's window through GLUT.
#include "app/window.h"

#include "app/scene_state.h"
#include "gfx/gl_api.h"

void createWindow(int* argc, char** argv, const char* title) {
  gfx::glutInit(argc, argv);
  // A window manager's close returns from the loop, so it ends with status 1 like every other
  // normal end, instead of freeglut's own exit with 0.
  gfx::glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
  gfx::glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
  gfx::glutInitWindowSize(scene.windowWidth, scene.windowHeight);
  scene.windowId = gfx::glutCreateWindow(title);
}
