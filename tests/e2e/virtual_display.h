// A private Xvfb for one test: on a shared server, the windows of tests running side by side
// would cover each other at the same place and take each other's keyboard focus.
#pragma once

#include <sys/types.h>

#include <string>

#include "tests/e2e/xlib.h"

namespace e2e {

class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  const std::string& name() const { return name_; }  // ":N", for DISPLAY
  Display* x() const { return connection_; }

 private:
  pid_t server_ = -1;
  std::string name_;
  Display* connection_ = nullptr;
};

}  // namespace e2e
