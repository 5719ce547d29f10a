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

// The display callback while the window rests: GLUT still asks for a redisplay as the window is
// configured, exposed or mapped under a frame that is not, and draws nothing in its place.
void drawNothing() {}

void rest(bool hiddenNow) {
  const int hidden = hiddenNow ? 1 : 0;
  if (hidden == scene.windowHidden) {
    return;  // a hidden window that is also iconified, or a shown one that is uncovered
  }
  scene.windowHidden = hidden;
  const WindowCallbacks& callbacks = windowCallbacks();
  if (hidden != 0) {
    gfx::glutIdleFunc(nullptr);
    if (callbacks.display != nullptr) {
      gfx::glutDisplayFunc(drawNothing);
    }
    pauseFrameCount();
  } else {
    resumeFrameCount();
    if (callbacks.display != nullptr) {
      gfx::glutDisplayFunc(callbacks.display);
    }
    gfx::glutIdleFunc(callbacks.idle);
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
