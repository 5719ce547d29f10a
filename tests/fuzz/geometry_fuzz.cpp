// libFuzzer target: every -geometry value is read as libX11's XParseGeometry reads it, and is
// placed as its complete form places it, with no arithmetic overflowing (UBSan ends the run
// at the first). scripts/fuzz.sh builds and runs it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/fuzz/x_geometry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A command-line word ends at its first NUL, so the value is what comes before one.
  const std::string value(reinterpret_cast<const char*>(data), size);
  const std::string fault =
      xcheck::differenceFromX(value.c_str()) + xcheck::placementFault(value.c_str());
  if (!fault.empty()) {
    std::fprintf(stderr, "-geometry \"%s\": %s\n", value.c_str(), fault.c_str());
    std::abort();
  }
  return 0;
}
