// Windows' line ends taken off the output of a Windows build.
#include "tests/e2e/windows_text.h"

#include <gtest/gtest.h>

namespace e2e {

void appendWindowsText(std::string& raw, std::string& text, bool final) {
  size_t i = 0;
  for (; i < raw.size(); ++i) {
    if (raw[i] == '\r' && i + 1 == raw.size() && !final) {
      break;
    }
    if (raw[i] == '\r' && raw[i + 1] == '\n') {
      text += '\n';
      ++i;
      continue;
    }
    if (raw[i] == '\n') {
      ADD_FAILURE() << "a line ends in \\n without \\r after: " << text;
    }
    text += raw[i];
  }
  raw.erase(0, i);
}

}  // namespace e2e
