// Starting the demo with its standard streams on pipes, and reading them without blocking.
#include "tests/e2e/demo_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/e2e/windows_text.h"
#include "tests/support/pipes.h"

namespace e2e {
namespace {

// The environment handed to the demo: ours, with DISPLAY set or unset, the library folder put
// in front of LD_LIBRARY_PATH, and the options' own changes.
std::vector<std::string> demoEnvironment(const DemoOptions& options) {
  std::vector<std::string> changes = {options.display.empty() ? "DISPLAY"
                                                              : "DISPLAY=" + options.display};
  if (!options.libraryDir.empty()) {
    const char* old = std::getenv("LD_LIBRARY_PATH");
    changes.push_back("LD_LIBRARY_PATH=" + options.libraryDir +
                      (old != nullptr ? std::string(":") + old : ""));
  }
  changes.insert(changes.end(), options.environment.begin(), options.environment.end());
  return support::environmentWith(changes);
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
    return support::drain(fd, text);
  }
  const bool open = support::drain(fd, raw);
  appendWindowsText(raw, text, !open);
  return open;
}

}  // namespace

DemoProcess::DemoProcess(const DemoOptions& options) {
  int out[2], err[2];
  support::makePipe(out);
  support::makePipe(err);
  support::Launch launch;
  launch.argv = kCommand;
  if (!options.program.empty()) {
    launch.argv.back() = options.program;
  }
  launch.argv.insert(launch.argv.end(), options.args.begin(), options.args.end());
  launch.environment = demoEnvironment(options);
  launch.in = support::kDevNull;
  launch.out = out[1];
  launch.err = err[1];
  for (const int fd : options.closed) {
    (fd == STDIN_FILENO    ? launch.in
     : fd == STDOUT_FILENO ? launch.out
                           : launch.err) = support::kClosed;
  }
  launch.workDir = options.workDir;
  launch.stackKiB = options.stackKiB;
  launch.ignored = options.ignored;
  process_ = std::make_unique<support::ChildProcess>(launch);
  close(out[1]);
  close(err[1]);
  outPipe_ = out[0];
  if (options.stdoutUnread) {
    close(outPipe_);
    outPipe_ = -1;
  }
  errPipe_ = err[0];
  if (outPipe_ >= 0) {
    fcntl(outPipe_, F_SETFL, O_NONBLOCK);
  }
  fcntl(errPipe_, F_SETFL, O_NONBLOCK);
}

DemoProcess::~DemoProcess() {
  process_.reset();  // killed if it still runs
  if (outPipe_ >= 0)
    close(outPipe_);
  if (errPipe_ >= 0)
    close(errPipe_);
}

bool DemoProcess::readOutput() {
  if (outPipe_ >= 0 && !drainText(outPipe_, rawOut_, out_)) {
    close(outPipe_);
    outPipe_ = -1;
  }
  if (errPipe_ >= 0 && !drainText(errPipe_, rawErr_, err_)) {
    close(errPipe_);
    errPipe_ = -1;
  }
  return outPipe_ >= 0 || errPipe_ >= 0;
}

bool DemoProcess::waitForStdout(const std::string& text, Duration timeout) {
  waitUntil([&] { return !readOutput() || out_.find(text) != std::string::npos; }, timeout,
            "the demo to write " + text);
  return out_.find(text) != std::string::npos;
}

std::optional<int> DemoProcess::waitForExit(Duration timeout) {
  if (waited_) {
    ADD_FAILURE() << "the demo has been waited for already";
    return std::nullopt;
  }
  waited_ = true;
  if (!waitUntil(
          [&] {
            readOutput();
            return process_->ended();
          },
          timeout, "the demo to end")) {
    process_->stop(SIGKILL);
    return std::nullopt;
  }
  // Its pipes close with it, unless something it started still holds them: then what they
  // hold when it ends is all it wrote.
  readOutput();
  const int status = process_->status();
  if (!WIFEXITED(status)) {
    return std::nullopt;
  }
  return WEXITSTATUS(status);
}

int DemoProcess::endSignal() const {
  const int status = process_->status();
  return waited_ && WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

}  // namespace e2e
