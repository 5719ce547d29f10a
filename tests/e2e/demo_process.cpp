// Starting the demo with its standard streams on pipes, and reading them without blocking.
#include "tests/e2e/demo_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include "tests/e2e/pipes.h"
#include "tests/e2e/windows_text.h"

extern char** environ;

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

// The environment handed to the demo: ours, with DISPLAY and LD_LIBRARY_PATH replaced.
std::vector<std::string> demoEnvironment(const DemoOptions& options) {
  std::vector<std::string> env;
  std::string libraryPath = options.libraryDir;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable = *entry;
    if (variable.rfind("DISPLAY=", 0) == 0) {
      continue;
    }
    if (variable.rfind("LD_LIBRARY_PATH=", 0) == 0) {
      const std::string old = variable.substr(std::strlen("LD_LIBRARY_PATH="));
      libraryPath = libraryPath.empty() ? old : libraryPath + ":" + old;
      continue;
    }
    env.push_back(variable);
  }
  if (!options.display.empty()) {
    env.push_back("DISPLAY=" + options.display);
  }
  if (!libraryPath.empty()) {
    env.push_back("LD_LIBRARY_PATH=" + libraryPath);
  }
  return env;
}

// A Windows build's cubedemo.exe, configured with the launcher that runs it (Wine), writes
// Windows text (tests/CMakeLists.txt, CUBEDEMO_WINDOWS_EXE).
#ifdef CUBEDEMO_LAUNCHER
const std::vector<std::string> kCommand = {CUBEDEMO_LAUNCHER, CUBEDEMO_WINDOWS_EXE};
constexpr bool kWindowsText = true;
#else
const std::vector<std::string> kCommand = {CUBEDEMO_BINARY};
constexpr bool kWindowsText = false;
#endif

// Appends what the pipe holds to `text`, as Windows text from a Windows build; false once the
// pipe is closed.
bool drainText(int fd, std::string& raw, std::string& text) {
  if (!kWindowsText) {
    return drain(fd, text);
  }
  const bool open = drain(fd, raw);
  appendWindowsText(raw, text, !open);
  return open;
}

std::vector<char*> pointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

DemoProcess::DemoProcess(const DemoOptions& options) {
  int out[2], err[2];
  makePipe(out);
  makePipe(err);
  std::vector<std::string> env = demoEnvironment(options);
  std::vector<std::string> argv = kCommand;
  if (!options.program.empty()) {
    argv.back() = options.program;
  }
  argv.insert(argv.end(), options.args.begin(), options.args.end());
  std::vector<char*> envPointers = pointersTo(env);
  std::vector<char*> argvPointers = pointersTo(argv);

  pid_ = fork();
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int devNull = open("/dev/null", O_RDONLY);
    dup2(devNull, STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    for (const int fd : options.closed) close(fd);
    if (options.stackKiB > 0) {
      rlimit stack{};
      getrlimit(RLIMIT_STACK, &stack);
      stack.rlim_cur = static_cast<rlim_t>(options.stackKiB) * 1024;
      if (setrlimit(RLIMIT_STACK, &stack) != 0) {
        _exit(126);
      }
    }
    if (!options.workDir.empty() && chdir(options.workDir.c_str()) != 0) {
      _exit(126);
    }
    execve(argvPointers[0], argvPointers.data(), envPointers.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  outPipe_ = out[0];
  errPipe_ = err[0];
  fcntl(outPipe_, F_SETFL, O_NONBLOCK);
  fcntl(errPipe_, F_SETFL, O_NONBLOCK);
}

DemoProcess::~DemoProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (outPipe_ >= 0)
    close(outPipe_);
  if (errPipe_ >= 0)
    close(errPipe_);
}

bool DemoProcess::readOutput(Duration timeout) {
  pollfd fds[2] = {{outPipe_, POLLIN, 0}, {errPipe_, POLLIN, 0}};
  if (poll(fds, 2, static_cast<int>(timeout.count())) > 0) {
    if (outPipe_ >= 0 && fds[0].revents != 0 && !drainText(outPipe_, rawOut_, out_)) {
      close(outPipe_);
      outPipe_ = -1;
    }
    if (errPipe_ >= 0 && fds[1].revents != 0 && !drainText(errPipe_, rawErr_, err_)) {
      close(errPipe_);
      errPipe_ = -1;
    }
  }
  return outPipe_ >= 0 || errPipe_ >= 0;
}

bool DemoProcess::waitForStdout(const std::string& text, Duration timeout) {
  const auto deadline = Clock::now() + timeout;
  while (out_.find(text) == std::string::npos) {
    if (Clock::now() >= deadline || !readOutput(Duration{10})) {
      return out_.find(text) != std::string::npos;
    }
  }
  return true;
}

std::optional<int> DemoProcess::waitForExit(Duration timeout) {
  if (pid_ <= 0) {
    ADD_FAILURE() << "the demo has been waited for already";
    return std::nullopt;
  }
  const auto deadline = Clock::now() + timeout;
  int status = 0;
  pid_t ended = 0;
  while ((ended = waitpid(pid_, &status, WNOHANG)) == 0) {
    if (Clock::now() >= deadline) {
      ADD_FAILURE() << "the demo did not end within " << timeout.count() << " ms; killed";
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
      return std::nullopt;
    }
    if (!readOutput(Duration{10})) {
      std::this_thread::sleep_for(Duration{10});
    }
  }
  pid_ = -1;
  // Its pipes close with it, unless something it started still holds them.
  while (readOutput(Duration{10}) && Clock::now() < deadline) {
  }
  if (ended < 0 || !WIFEXITED(status)) {
    return std::nullopt;
  }
  return WEXITSTATUS(status);
}

}  // namespace e2e
