// Connects to the private display, on which windows come and go while the test looks at them.
#include "tests/e2e/virtual_display.h"

namespace e2e {
namespace {

// An error about a window that has gone is expected and must not end the test process, as
// Xlib's default handler would.
int ignoreXError(Display*, XErrorEvent*) {
  return 0;
}

}  // namespace

VirtualDisplay::VirtualDisplay() {
  if (server_.name().empty()) {
    return;  // the failure is reported
  }
  connection_ = XOpenDisplay(server_.name().c_str());
  if (connection_ == nullptr) {
    ADD_FAILURE() << "cannot connect to Xvfb on " << server_.name();
    return;
  }
  XSetErrorHandler(ignoreXError);
}

VirtualDisplay::~VirtualDisplay() {
  if (connection_ != nullptr) {
    XCloseDisplay(connection_);
  }
}

}  // namespace e2e
