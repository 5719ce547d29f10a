// A private Xvfb: on a shared server, the windows of tests running side by side would cover
// each other at the same place and take each other's keyboard focus. The end-to-end tests start
// one each, a gl test program one when it finds no DISPLAY, and the private_display tool one
// for the command it runs.
#pragma once

#include <memory>
#include <string>

#include "tests/support/child_process.h"

namespace support {

class PrivateDisplay {
 public:
  // Starts Xvfb on a display number it picks itself, with one 1280x1024 screen of 24 bits, and
  // returns once it accepts clients; if it does not, name() is empty and the cause is reported
  // (report.h).
  PrivateDisplay();
  ~PrivateDisplay();  // stops the server
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;

  const std::string& name() const { return name_; }  // ":N", for DISPLAY

 private:
  std::unique_ptr<ChildProcess> server_;
  std::string name_;
};

}  // namespace support
