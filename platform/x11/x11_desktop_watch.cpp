// freeglut's loop sleeps on its own connection and passes no property change on, so the
// desktop's word is polled; a poll twenty times a second costs next to nothing.
#include "platform/x11/x11_desktop_watch.h"

#include "gfx/gl_api.h"
#include "platform/x11/x11_window_visibility.h"

namespace {

// Often enough that a restored window draws again before its user can tell, seldom enough that
// a resting demo costs a few thousandths of a core.
constexpr unsigned kPollMilliseconds = 50;

void (*report)(bool hidden) = nullptr;
Display* watchedDisplay = nullptr;
Window watchedWindow = 0;
bool glutHidden = false;
bool pollPending = false;  // a poll is waiting in GLUT's timers

// A window no longer watched counts as seen.
void askDesktop() {
  if (report != nullptr) {
    report(watchedDisplay != nullptr && desktopHidesWindow(watchedDisplay, watchedWindow));
  }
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
    schedulePoll();
  }
}

}  // namespace

void reportDesktopTo(void (*desktopHides)(bool hidden)) {
  report = desktopHides;
}

void startDesktopWatch(Display* display, Window window) {
  watchedDisplay = display;
  watchedWindow = window;
  schedulePoll();
}

void stopDesktopWatch() {
  watchedDisplay = nullptr;
  watchedWindow = 0;
}

void followGlutStatus(bool hidden) {
  glutHidden = hidden;
  if (!glutHidden) {
    askDesktop();
    schedulePoll();
  }
}
