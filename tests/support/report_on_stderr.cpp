// The harness's failures as lines on standard error, for programs without GoogleTest.
#include <cstdio>

#include "tests/support/report.h"

namespace support {

void reportFailure(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
}

}  // namespace support
