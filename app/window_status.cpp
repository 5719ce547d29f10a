// Frames nobody can see cost a core for nothing: while the window is hidden the event loop
// sleeps until the next event instead of drawing.
#include "app/window_status.h"

#include "app/window.h"
#include "gfx/gl_api.h"
#include "render/frame_rate.h"
#include "scene/scene_state.h"

#ifdef CUBEDEMO_X11
#include "app/window_visibility.h"
#endif

namespace {

bool glutHidden = false;
bool desktopHidden = false;

void rest(bool hiddenNow) {
  const int hidden = hiddenNow ? 1 : 0;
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

}  // namespace

void onWindowStatus(int state) {
  glutHidden = state == GLUT_HIDDEN;
#ifdef CUBEDEMO_X11
  pollDesktopVisibility(!glutHidden);
  // Asked again at once, not at the next poll, so that a restored window draws straight away.
  if (!glutHidden) {
    desktopHidden = desktopHidesWindow();
  }
#endif
  rest(glutHidden || desktopHidden);
}

void onDesktopVisibility(bool hidden) {
  desktopHidden = hidden;
  rest(glutHidden || desktopHidden);
}
