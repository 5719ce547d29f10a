// Frames nobody can see cost a core for nothing: while the window is hidden the event loop
// sleeps until the next event instead of drawing.
#include "app/window_status.h"

#include "app/window.h"
#include "gfx/gl_api.h"
#include "platform/platform.h"
#include "render/frame_rate.h"
#include "scene/scene_state.h"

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
  platform::glutReportsHidden(glutHidden);
  rest(glutHidden || desktopHidden);
}

void onDesktopStatus(bool hidden) {
  desktopHidden = hidden;
  rest(glutHidden || desktopHidden);
}
