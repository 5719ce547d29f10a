// freeglut's loop sleeps on its own connection, so the events that tell of a change of the
// desktop's word are selected there (x11_window_visibility.cpp), where they wake it: the window
// draws again within a frame of being shown. A poll twenty times a second, at next to no cost,
// is the fail-safe for what no event tells, such as a frame unmapped above the window.
#include "platform/x11/x11_desktop_watch.h"

#include "gfx/gl_api.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_window_visibility.h"

namespace {

// Often enough that what no event tells is noticed before a user can tell, seldom enough that a
// resting demo costs a few thousandths of a core.
constexpr unsigned kPollMilliseconds = 50;

void (*report)(bool hidden) = nullptr;
bool watching = false;
bool glutHidden = false;
bool pollPending = false;  // a poll is waiting in GLUT's timers
bool askPending = false;   // an ask at once, after an event, is waiting there

// A window no longer watched counts as seen.
void askDesktop() {
  if (report != nullptr) {
    report(watching && desktopHidesWindow());
  }
}

void poll(int /*unused*/);

// While GLUT reports the window hidden, it also reports when it shows again, and a poll would
// find nothing new.
void schedulePoll() {
  if (watching && !glutHidden && !pollPending) {
    pollPending = true;
    gfx::glutTimerFunc(kPollMilliseconds, poll, 0);
  }
}

void poll(int /*unused*/) {
  pollPending = false;
  if (watching && !glutHidden) {
    askDesktop();
    schedulePoll();
  }
}

void askAfterEvents(int /*unused*/) {
  askPending = false;
  if (watching && !glutHidden) {
    askDesktop();
  }
}

// Asked once GLUT has handled the events it has read, right after them in the same turn of its
// loop: a window manager's change comes as a few events at once, and one answer serves them all.
void scheduleAsk() {
  if (watching && !glutHidden && !askPending) {
    askPending = true;
    gfx::glutTimerFunc(0, askAfterEvents, 0);
  }
}

}  // namespace

void reportDesktopTo(void (*desktopHides)(bool hidden)) {
  report = desktopHides;
  askDesktop();
}

void startDesktopWatch(Display* display, Window window) {
  watchWindow(display, window);
  endWhenWindowDestroyed(display, window);
  watching = true;
  schedulePoll();
}

void stopDesktopWatch() {
  watching = false;
  forgetWindow();
  endWhenWindowDestroyed(nullptr, 0);
}

void followGlutStatus(bool hidden) {
  glutHidden = hidden;
  if (!glutHidden) {
    askDesktop();
    schedulePoll();
  }
}

void noteDesktopEvent(const XEvent& event) {
  const DesktopNews news = noteEvent(event);
  if (news == DesktopNews::Destroyed) {
    endWindowDestroyed();
  }
  if (news == DesktopNews::Changed) {
    scheduleAsk();
  }
}
