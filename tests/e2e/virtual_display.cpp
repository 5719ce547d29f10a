// Starts Xvfb on a display number it picks itself, and connects to it.
#include "tests/e2e/virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/e2e/patience.h"
#include "tests/e2e/pipes.h"

namespace e2e {
namespace {

// Windows come and go while we look at them; an error about one that has gone is expected and
// must not end the test process, as Xlib's default handler would.
int ignoreXError(Display*, XErrorEvent*) {
  return 0;
}

}  // namespace

VirtualDisplay::VirtualDisplay() {
  int ready[2];
  makePipe(ready);
  const std::string readyFd = std::to_string(ready[1]);
  server_ = fork();
  if (server_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);  // a test killed on timeout takes its server with it
    fcntl(ready[1], F_SETFD, 0);       // the one descriptor Xvfb must inherit
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, STDERR_FILENO);
    execlp("Xvfb", "Xvfb", "-displayfd", readyFd.c_str(), "-screen", "0", "1280x1024x24",
           "-nolisten", "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(ready[1]);
  // Xvfb writes its display number and a newline once it accepts clients.
  std::string number;
  pollfd readable{ready[0], POLLIN, 0};
  while (number.find('\n') == std::string::npos &&
         poll(&readable, 1, static_cast<int>(kPatience.count())) > 0 && drain(ready[0], number)) {
  }
  close(ready[0]);
  if (number.empty()) {
    ADD_FAILURE() << "Xvfb did not start";
    return;
  }
  name_ = ":" + number.substr(0, number.find('\n'));
  connection_ = XOpenDisplay(name_.c_str());
  if (connection_ == nullptr) {
    ADD_FAILURE() << "cannot connect to Xvfb on " << name_;
    return;
  }
  XSetErrorHandler(ignoreXError);
}

VirtualDisplay::~VirtualDisplay() {
  if (connection_ != nullptr) {
    XCloseDisplay(connection_);
  }
  if (server_ > 0) {
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }
}

}  // namespace e2e
