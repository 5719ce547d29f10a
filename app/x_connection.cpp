// Xlib's handler of a broken connection writes its line and calls exit(1). Exit handlers run in
// the reverse order of their registration, so one registered after freeglut's runs first, and
// ends the process there once the connection is known to be broken.
#include "app/x_connection.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "gfx/x11_api.h"

namespace {

XIOErrorHandler xlibsOwn = nullptr;
bool broken = false;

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

}  // namespace

void endOnBrokenConnection() {
  xlibsOwn = gfx::x11::XSetIOErrorHandler(onBrokenConnection);
  std::atexit(endIfBroken);
}
