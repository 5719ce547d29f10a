// Every process the harness starts, started one way: fork; in the child the death signal that
// takes it with us, its standard descriptors, its folder and stack limit; then exec. Everything the
// child uses is made ready before the fork, so that the child calls only what is safe after a fork
// in a process with threads, such as one running llvmpipe.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace support {

// What one of the child's standard descriptors is: ours, /dev/null, closed, or (0 and up) a
// descriptor of ours.
constexpr int kInherit = -1;
constexpr int kDevNull = -2;
constexpr int kClosed = -3;

struct Launch {
  std::vector<std::string> argv;
  std::string program;  // what runs, argv[0] if empty; looked up on PATH unless it has a slash
  // The child's whole environment, NAME=value entries; ours if not given. See environmentWith.
  std::optional<std::vector<std::string>> environment;
  int in = kInherit, out = kInherit, err = kInherit;
  std::vector<int> kept;  // close-on-exec descriptors of ours that the child inherits all the same
  std::string workDir;    // the child's working directory, ours if empty; it exits 126 if it fails
  int stackKiB = 0;       // its main thread's stack limit, as ulimit -s sets it; 0 keeps ours
  std::vector<int> ignored;  // signals it starts ignoring, as a shell's `trap '' SIG` leaves them
  // Ends the child: sent by the kernel if the thread that started it ends first, so that a test
  // killed on timeout takes its children with it, and by the destructor if it still runs.
  int endSignal = SIGKILL;
};

// Our environment with `changes` made: a NAME=value entry is set in place of any NAME, and an
// entry of a NAME alone takes NAME out.
std::vector<std::string> environmentWith(const std::vector<std::string>& changes);

class ChildProcess {
 public:
  explicit ChildProcess(const Launch& launch);  // if exec fails, the child exits 127
  ~ChildProcess();                              // stop(endSignal) unless it has ended
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }  // -1 if the fork failed

  // Whether it has ended, without blocking; once it has, status() holds how it ended.
  bool ended();
  // Blocks until it ends; stop() sends `signal` first unless it has ended, and SIGKILL if it
  // has not ended five seconds later.
  void wait();
  void stop(int signal);
  // waitpid's status once it has ended; that of a process killed by SIGKILL if it never ran.
  int status() const { return status_; }

 private:
  pid_t pid_ = -1;
  bool ended_ = false;
  int status_ = SIGKILL;
  int endSignal_ = SIGKILL;
};

}  // namespace support
