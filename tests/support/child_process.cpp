// fork and exec, with the child's side limited to async-signal-safe calls.
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace support {
namespace {

// The pointers lead into the strings' own buffers, so the strings must outlive the result and stay
// unchanged until exec. The null at the end is how execve finds where the list stops.
std::vector<char*> pointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// The program as exec finds it: a name without a slash is looked up on our PATH.
std::string programPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (name.find('/') != std::string::npos || path == nullptr) {
    return name;
  }
  // Each turn tries one entry; the loop's ++dir then steps over the colon that dir was left on.
  // With PATH "/bin:/usr/bin" and the name "ls", it tries "/bin/ls", then "/usr/bin/ls".
  for (const char* dir = path;; ++dir) {
    const char* end = std::strchr(dir, ':');
    const std::string candidate =
        std::string(dir, end == nullptr ? std::strlen(dir) : static_cast<size_t>(end - dir)) + "/" +
        name;
    if (access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    if (end == nullptr) {
      return name;  // exec fails, and the child exits 127
    }
    dir = end;
  }
}

// kInherit matches no branch, so the descriptor stays as the fork copied it. A duplicate made by
// dup2 does not carry close-on-exec, so it survives exec though devNull itself does not.
void setStandard(int fd, int what, int devNull) {
  if (what == kDevNull) {
    dup2(devNull, fd);
  } else if (what == kClosed) {
    close(fd);
  } else if (what >= 0) {
    dup2(what, fd);
  }
}

}  // namespace

std::vector<std::string> environmentWith(const std::vector<std::string>& changes) {
  const auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable = *entry;
    bool changed = false;
    // An entry without '=' is its own name, so both "HOME" and "HOME=/tmp" drop the inherited
    // HOME; only the second is added back below.
    for (const std::string& change : changes) changed |= nameOf(change) == nameOf(variable);
    if (!changed) {
      env.push_back(variable);
    }
  }
  for (const std::string& change : changes) {
    if (change.find('=') != std::string::npos) {
      env.push_back(change);
    }
  }
  return env;
}

ChildProcess::ChildProcess(const Launch& launch) : endSignal_(launch.endSignal) {
  std::vector<std::string> argv = launch.argv;
  std::vector<std::string> env;
  if (launch.environment) {
    env = *launch.environment;
  } else {
    for (char** entry = environ; *entry != nullptr; ++entry) env.push_back(*entry);
  }
  const std::string program = programPath(launch.program.empty() ? argv.at(0) : launch.program);
  std::vector<char*> argvPointers = pointersTo(argv);
  std::vector<char*> envPointers = pointersTo(env);
  const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
  // Taken before the fork: once the parent has ended, the child's getppid gives another process's
  // id.
  const pid_t parent = getpid();

  pid_ = fork();
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, launch.endSignal);
    if (getppid() != parent) {
      _exit(127);  // we ended before the death signal was set
    }
    setStandard(STDIN_FILENO, launch.in, devNull);
    setStandard(STDOUT_FILENO, launch.out, devNull);
    setStandard(STDERR_FILENO, launch.err, devNull);
    for (const int fd : launch.kept) fcntl(fd, F_SETFD, 0);
    // Ignored signals stay ignored across exec, whereas handlers would be reset to the default.
    for (const int signal : launch.ignored) {
      struct sigaction ignore = {};
      ignore.sa_handler = SIG_IGN;
      sigaction(signal, &ignore, nullptr);
    }
    // A relative program path containing a slash is resolved by execve after this, so from
    // workDir.
    if (!launch.workDir.empty() && chdir(launch.workDir.c_str()) != 0) {
      _exit(126);
    }
    if (launch.stackKiB > 0) {
      rlimit stack{};
      getrlimit(RLIMIT_STACK, &stack);
      // Only the soft limit changes; a value above the hard limit makes setrlimit fail, and the
      // child exits 126.
      stack.rlim_cur = static_cast<rlim_t>(launch.stackKiB) * 1024;
      if (setrlimit(RLIMIT_STACK, &stack) != 0) {
        _exit(126);
      }
    }
    execve(program.c_str(), argvPointers.data(), envPointers.data());
    _exit(127);
  }
  if (devNull >= 0) {
    close(devNull);
  }
  // A failed fork counts as ended, which keeps pid -1 away from kill and waitpid, where it would
  // mean many processes instead of one.
  ended_ = pid_ < 0;
}

ChildProcess::~ChildProcess() {
  stop(endSignal_);
}

bool ChildProcess::ended() {
  if (!ended_) {
    int status = 0;
    const pid_t result = waitpid(pid_, &status, WNOHANG);
    // Zero means still running. An error also counts as ended, with SIGKILL as the status, since
    // nothing is left to wait for.
    if (result != 0) {
      ended_ = true;
      status_ = result == pid_ ? status : SIGKILL;
    }
  }
  return ended_;
}

void ChildProcess::wait() {
  if (!ended_) {
    int status = 0;
    pid_t result = 0;
    while ((result = waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
    }
    ended_ = true;
    status_ = result == pid_ ? status : SIGKILL;
  }
}

// A child that does not end within a few seconds of its signal is killed: xfwm4 has been seen
// to deadlock in its own handler of SIGTERM.
void ChildProcess::stop(int signal) {
  // Once reaped, the pid may belong to another process, so no signal is sent after that.
  if (ended()) {
    return;
  }
  kill(pid_, signal);
  constexpr int kTenthsOfGrace = 50;
  for (int tenth = 0; tenth < kTenthsOfGrace && !ended(); ++tenth) {
    const timespec pause{0, 100'000'000};
    nanosleep(&pause, nullptr);
  }
  if (!ended()) {
    kill(pid_, SIGKILL);
    // Reaps the killed child, so that none is left as a zombie and status() is set.
    wait();
  }
}

}  // namespace support
