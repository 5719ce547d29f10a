// The harness's failures as failures of the running test.
#include <gtest/gtest.h>

#include "tests/support/report.h"

namespace support {

void reportFailure(const std::string& message) {
  ADD_FAILURE() << message;
}

}  // namespace support
