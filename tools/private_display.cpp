// private_display COMMAND [ARGUMENT...]: runs a command on a private Xvfb, for the scripts
// (run.sh among them) and the shell tests, with DISPLAY set to it; stops the server once the
// command ends. Exits with the command's status, 128 + the signal that ended it, or 125 if the
// display did not start or no command was given.
#include <sys/wait.h>

#include <cstdio>

#include "tests/support/child_process.h"
#include "tests/support/private_display.h"

int main(int argc, char** argv) {
  constexpr int kNoDisplay = 125;
  if (argc < 2) {
    std::fprintf(stderr, "Usage: %s COMMAND [ARGUMENT...]\n", argv[0]);
    return kNoDisplay;
  }
  const support::PrivateDisplay display;
  if (display.name().empty()) {
    return kNoDisplay;
  }
  support::Launch launch;
  launch.argv.assign(argv + 1, argv + argc);
  launch.environment = support::environmentWith({"DISPLAY=" + display.name()});
  launch.endSignal = SIGTERM;  // a script that we leave may still clean up after itself
  support::ChildProcess command(launch);
  command.wait();
  const int status = command.status();
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
