// The harness's failures as failures of the running test.
#include <gtest/gtest.h>

#include "tests/support/report.h"

namespace support {

void reportFailure(const char* file, int line, const std::string& message) {
  ADD_FAILURE_AT(file, line) << message;
}

}  // namespace support
