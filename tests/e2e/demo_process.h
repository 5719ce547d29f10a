// The real cubedemo binary started as a user starts it, with its output captured byte for byte.
// The end-to-end tests include this one header for the whole harness: the display it runs on,
// the window queries, the input and the screen grabs come with it.
#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/title.h"
#include "tests/e2e/screen_grab.h"
#include "tests/e2e/virtual_display.h"
#include "tests/e2e/x_input.h"
#include "tests/e2e/x_windows.h"
#include "tests/support/banner.h"
#include "tests/support/child_process.h"
#include "tests/support/wait_until.h"

namespace e2e {

using support::Duration;
using support::kHangBound;
using support::kPatience;
using support::waitUntil;

// Everything the demo writes on standard output before its event loop starts, as the tests'
// own copy has it (tests/support/banner.h); the window's title, kTitle, is the program's own
// (app/title.h), which the banner's second line holds it to (tests/unit/banner_test.cpp).
inline const std::string kBanner = support::expectedBanner();

struct DemoOptions {
  std::string program;            // a copy to start in place of the built one; empty for that
  std::string display;            // DISPLAY for the demo; empty leaves it unset
  std::string libraryDir;         // put in front of LD_LIBRARY_PATH when not empty
  std::string workDir;            // the demo's working directory; empty keeps ours
  std::vector<std::string> args;  // after argv[0]
  std::vector<int> closed;        // standard descriptors (0, 1, 2) it starts without
  bool stdoutUnread = false;      // stdout a pipe whose reader has gone, as in `cubedemo | true`
  std::vector<int> ignored;       // signals it starts ignoring, as `trap '' PIPE` leaves SIGPIPE
  int stackKiB = 0;               // the stack limit, as ulimit -s sets it; 0 keeps ours
  std::vector<std::string> environment;  // NAME=value to set, or NAME to take out, for the demo
};

class DemoProcess {
 public:
  explicit DemoProcess(const DemoOptions& options);
  ~DemoProcess();  // kills the demo if it is still running
  DemoProcess(const DemoProcess&) = delete;
  DemoProcess& operator=(const DemoProcess&) = delete;

  pid_t pid() const { return process_->pid(); }
  // Everything read from its standard output and error so far, exactly as written (a Windows
  // build's read as text, windows_text.h).
  const std::string& out() const { return out_; }
  const std::string& err() const { return err_; }

  // Reads its output until stdout holds `text`; false if its output ends first, or if that
  // takes longer than `timeout`, which is reported as a failure.
  bool waitForStdout(const std::string& text, Duration timeout = kPatience);

  // Waits for the end and reads the rest of its output. The exit status, or nothing if it was
  // killed by a signal, or did not end in time: then it is killed and the test fails.
  std::optional<int> waitForExit(Duration timeout = kPatience);
  // The signal that ended it, once waitForExit has returned; 0 if none did.
  int endSignal() const;

 private:
  bool readOutput();  // what the pipes hold now; false once both are closed

  std::unique_ptr<support::ChildProcess> process_;
  bool waited_ = false;
  int outPipe_ = -1;
  int errPipe_ = -1;
  std::string out_;
  std::string err_;
  std::string rawOut_;  // a Windows build's output not yet read as text
  std::string rawErr_;
};

}  // namespace e2e
