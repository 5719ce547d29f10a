// The harness's failures as lines on standard error, for programs without GoogleTest.
#include <cstdio>

#include "tests/support/report.h"

namespace support {

void reportFailure(const char*, int, const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());  // for the user, who has no use for our lines
}

}  // namespace support
