// The banner exactly as the demo must write it on standard output: the tests' own copy,
// tests/support/banner.txt, written there by hand and read by the browser tests too, so that a
// changed word in the program's (app/banner.h) fails them.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace support {

inline std::string expectedBanner() {
  std::ifstream in(CUBEDEMO_SOURCE_DIR "/tests/support/banner.txt", std::ios::binary);
  if (!in) {
    return "(tests/support/banner.txt cannot be read)";
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace support
