// How the harness reports a failure: as a failure of the running test in a GoogleTest program
// (report_as_test_failure.cpp), as a line on standard error in a tool or benchmark
// (report_on_stderr.cpp). Each program links exactly one of the two.
#pragma once

#include <string>

namespace support {

void reportFailure(const char* file, int line, const std::string& message);

}  // namespace support
