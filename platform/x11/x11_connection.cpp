// Xlib's handler of a broken connection writes its line and calls exit(1). Exit handlers run in
// the reverse order of their registration, so one registered after freeglut's runs first, and
// ends the process there once the connection is known to be broken.
#include "platform/x11/x11_connection.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "platform/x11/x11_xlib_api.h"

namespace {

XIOErrorHandler xlibsOwn = nullptr;
bool broken = false;
XErrorHandler xlibsErrorHandler = nullptr;
Window ownWindow = 0;
int glxErrorBase = -1;  // GLX's first error code on the display, -1 without GLX

int onBrokenConnection(Display* display) {
  broken = true;
  return xlibsOwn != nullptr ? xlibsOwn(display) : 0;
}

void endIfBroken() {
  if (broken) {
    std::fflush(stdout);  // what the keys have printed, as exit would have written it
    _exit(1);
  }
}

// A write to a server that has gone raises SIGPIPE, whose default ends the process at once,
// silently, before Xlib can see the broken connection; that happens when the server's end
// comes while a request is being written rather than read. A standard stream whose reader has
// gone, the one other way to the signal, still ends the process so; for any other the write
// fails instead, and Xlib reports the broken connection as it does a failed read.
void onBrokenPipe(int signal) {
  pollfd streams[] = {{STDOUT_FILENO, 0, 0}, {STDERR_FILENO, 0, 0}};
  const short gone = POLLERR | POLLHUP;  // how a pipe and a socket show a reader gone
  if (poll(streams, 2, 0) > 0 && ((streams[0].revents | streams[1].revents) & gone) != 0) {
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigaction(signal, &fallback, nullptr);
    raise(signal);
  }
}

// GLX's errors for a drawable gone, counted from its first (GLXBadDrawable,
// GLXBadCurrentDrawable and GLXBadWindow of GL/glxproto.h, a header of the protocol's own types).
constexpr int kGlxGoneCodes[] = {2, 11, 12};

// A window or drawable gone, as X or GLX names it. A buffer swap into the window destroyed
// meets MIT-SHM's BadDrawable with Mesa 22 and GLX's GLXBadDrawable with Mesa 25.
bool goneCode(int code) {
  return code == BadWindow || code == BadDrawable ||
         (glxErrorBase >= 0 && std::any_of(std::begin(kGlxGoneCodes), std::end(kGlxGoneCodes),
                                           [&](int glx) { return code == glxErrorBase + glx; }));
}

// A window or drawable that is gone can only be the window destroyed: the program makes no
// other resource that names it.
int onError(Display* display, XErrorEvent* error) {
  if (ownWindow != 0 && error->resourceid == ownWindow && goneCode(error->error_code)) {
    endWindowDestroyed();
  }
  return xlibsErrorHandler != nullptr ? xlibsErrorHandler(display, error) : 0;
}

}  // namespace

void endWhenWindowDestroyed(Display* display, Window window) {
  ownWindow = window;
  if (window != 0 && xlibsErrorHandler == nullptr) {
    int eventBase = 0;
    if (gfx::x11::glXQueryExtension(display, &glxErrorBase, &eventBase) == False) {
      glxErrorBase = -1;
    }
    xlibsErrorHandler = gfx::x11::XSetErrorHandler(onError);
  }
}

void endWindowDestroyed() {
  std::fflush(stdout);  // what the keys have printed, as exit would have written it
  std::fputs("cubedemo: the window was destroyed\n", stderr);
  _exit(1);
}

void endOnBrokenConnection() {
  xlibsOwn = gfx::x11::XSetIOErrorHandler(onBrokenConnection);
  std::atexit(endIfBroken);
  // A launcher that started the demo with the signal ignored (a shell's trap '' PIPE) expects
  // every write to a reader gone to fail with EPIPE instead, as in any program; then Xlib
  // meets a server's end on a write as a failed write, and the signal is left as it was.
  struct sigaction inherited = {};
  sigaction(SIGPIPE, nullptr, &inherited);
  if (inherited.sa_handler == SIG_IGN) {
    return;
  }
  struct sigaction brokenPipe = {};
  brokenPipe.sa_handler = onBrokenPipe;
  sigaction(SIGPIPE, &brokenPipe, nullptr);
}
