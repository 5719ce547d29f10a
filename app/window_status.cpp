// Frames nobody can see cost a core for nothing: while the window is hidden the event loop
// sleeps until the next event instead of drawing. freeglut's loop sleeps on its own connection
// and passes no property change on, so the desktop's word is polled; a poll twenty times a
// second costs next to nothing.
#include "app/window_status.h"

#include "app/window.h"
#include "gfx/gl_api.h"
#include "render/frame_rate.h"
#include "scene/scene_state.h"

#ifdef CUBEDEMO_X11
#include "platform/x11/x11_window_visibility.h"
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

#ifdef CUBEDEMO_X11
// Often enough that a restored window draws again before its user can tell, seldom enough that
// a resting demo costs a few thousandths of a core.
constexpr unsigned kPollMilliseconds = 50;

Display* watchedDisplay = nullptr;
Window watchedWindow = 0;
bool pollPending = false;  // a poll is waiting in GLUT's timers

void askDesktop() {
  desktopHidden = watchedDisplay != nullptr && desktopHidesWindow(watchedDisplay, watchedWindow);
}

void poll(int /*unused*/);

// While GLUT reports the window hidden, it also reports when it shows again, and a poll would
// find nothing new.
void schedulePoll() {
  if (watchedDisplay != nullptr && !glutHidden && !pollPending) {
    pollPending = true;
    gfx::glutTimerFunc(kPollMilliseconds, poll, 0);
  }
}

void poll(int /*unused*/) {
  pollPending = false;
  if (watchedDisplay != nullptr && !glutHidden) {
    askDesktop();
    rest(desktopHidden);
    schedulePoll();
  }
}
#endif

}  // namespace

void onWindowStatus(int state) {
  glutHidden = state == GLUT_HIDDEN;
#ifdef CUBEDEMO_X11
  // Asked again at once, not at the next poll, so that a restored window draws straight away.
  if (!glutHidden) {
    askDesktop();
    schedulePoll();
  }
#endif
  rest(glutHidden || desktopHidden);
}

void onWindowClose() {
#ifdef CUBEDEMO_X11
  watchedDisplay = nullptr;
  watchedWindow = 0;
#endif
}

#ifdef CUBEDEMO_X11
void watchDesktop(Display* display, Window window) {
  watchedDisplay = display;
  watchedWindow = window;
  schedulePoll();
}
#endif
