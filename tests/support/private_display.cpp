// Xvfb started with -displayfd, which has it write its display number and a newline on a pipe
// once it accepts clients.
#include "tests/support/private_display.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/pipes.h"
#include "tests/support/report.h"
#include "tests/support/wait_until.h"

namespace support {

PrivateDisplay::PrivateDisplay() {
  int ready[2];
  makePipe(ready);
  Launch launch;
  // -noreset: by default an X server resets as its last client leaves, and a client that
  // connects during the reset is closed with the others (XOpenDisplay fails). On a display that
  // test programs share one after another, on a loaded machine, one start in eight failed so.
  launch.argv = {"Xvfb",      "-displayfd", std::to_string(ready[1]),
                 "-screen",   "0",          "1280x1024x24",
                 "-nolisten", "tcp",        "-noreset"};
  // Starved of the processor by the tests around it, the server answers slowly; ahead of them
  // it keeps up. Only root may raise a priority, and nice runs Xvfb in its own process, so the
  // pid stays the server's.
  if (geteuid() == 0) {
    launch.argv.insert(launch.argv.begin(), {"nice", "-n", "-10"});
  }
  launch.in = launch.out = launch.err = kDevNull;
  launch.kept = {ready[1]};
  launch.endSignal = SIGTERM;
  server_ = std::make_unique<ChildProcess>(launch);
  close(ready[1]);
  fcntl(ready[0], F_SETFL, O_NONBLOCK);

  std::string number;
  bool closed = false;
  waitUntil(
      [&] {
        closed = !drain(ready[0], number);
        return closed || number.find('\n') != std::string::npos;
      },
      kPatience, "Xvfb to give its display number");
  close(ready[0]);
  if (number.find('\n') == std::string::npos) {
    if (closed) {
      server_->wait();  // it closed the pipe as it ended
      reportFailure(__FILE__, __LINE__,
                    WIFEXITED(server_->status()) && WEXITSTATUS(server_->status()) == 127
                        ? "Xvfb did not start: it is not installed"
                        : "Xvfb ended before it took a display");
    }
    return;
  }
  name_ = ":" + number.substr(0, number.find('\n'));
}

PrivateDisplay::~PrivateDisplay() = default;

}  // namespace support
