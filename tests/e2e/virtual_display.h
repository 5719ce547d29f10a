// A private Xvfb for one end-to-end test, and the test's own connection to it.
#pragma once

#include <string>

#include "tests/e2e/xlib.h"
#include "tests/support/private_display.h"

namespace e2e {

class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  const std::string& name() const { return server_.name(); }  // ":N", for DISPLAY
  Display* x() const { return connection_; }

 private:
  support::PrivateDisplay server_;
  Display* connection_ = nullptr;
};

}  // namespace e2e
