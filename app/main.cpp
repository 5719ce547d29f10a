// The program entry: the window, the callbacks, the one-time set-up, the banner, the loop.
#include <cstdio>

#include "app/gl_setup.h"
#include "app/title.h"
#include "app/window.h"
#include "app/window_status.h"
#include "gfx/gl_api.h"
#include "input/keyboard.h"
#include "render/frame.h"
#include "scene/exit_status.h"
#include "scene/scene_state.h"

int main(int argc, char** argv) {
  // The idle callback draws too, continuously whenever no events are pending; the window
  // status stops that while the window is hidden.
  openWindow(
      &argc, argv, kTitle,
      {displayFrame, displayFrame, onReshape, onKey, onSpecialKey, onWindowStatus, onWindowClose});

  std::printf("\n%s\n\n", kTitle);
  std::printf("Use arrow keys to rotate, 'R' to reverse, 'S' to stop.\n");
  std::printf("Page up/down will move cube away from/towards camera.\n\n");
  std::printf("Use first letter of shown display mode settings to alter.\n\n");
  std::printf("Q or [Esc] to quit; OpenGL window must have focus for input.\n");
  std::fflush(stdout);

  gfx::glutMainLoop();
  return kExitNormal;  // the window manager closed the window
}
