// Frames nobody can see cost a core for nothing: while the window is hidden the event loop
// sleeps until the next event instead of drawing.
#include "app/window_status.h"

#include "app/window.h"
#include "gfx/gl_api.h"
#include "render/frame_rate.h"
#include "scene/scene_state.h"

void onWindowStatus(int state) {
  const int hidden = state == GLUT_HIDDEN ? 1 : 0;
  if (hidden == scene.windowHidden) {
    return;  // a hidden window that is also iconified, or a shown one that is uncovered
  }
  scene.windowHidden = hidden;
  if (hidden != 0) {
    gfx::glutIdleFunc(nullptr);
    pauseFrameCount();
  } else {
    resumeFrameCount();
    gfx::glutIdleFunc(windowCallbacks().idle);
  }
}
