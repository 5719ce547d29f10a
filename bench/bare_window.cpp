// A bare GLUT window of the demo's size and display mode that only clears and swaps, through
// the same library loader: what the demo's start-up time is compared with.
#include "gfx/gl_api.h"

namespace {

void clearAndSwap() {
  gfx::glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  gfx::glutSwapBuffers();
}

}  // namespace

int main(int argc, char** argv) {
  gfx::glutInit(&argc, argv);
  gfx::glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
  gfx::glutInitWindowSize(300, 300);
  gfx::glutCreateWindow("bare window");
  gfx::glutDisplayFunc(clearAndSwap);
  gfx::glutIdleFunc(clearAndSwap);
  gfx::glutMainLoop();
  return 0;
}
