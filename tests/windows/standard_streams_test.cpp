// The Windows form of the standard-stream guard: descriptors 0, 1 and 2 left without a handle
// are opened on NUL in the right direction; open ones stay as they were. The test's own
// streams are kept aside and put back around each case.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/standard_streams.h"
#include "tests/unit/standard_streams_cases.h"

namespace {

// Closes `closed`, calls the guard, and returns what is wrong, one reason a line.
std::string closeAndGuard(const std::vector<int>& closed) {
  intptr_t before[3];
  for (int fd = 0; fd < 3; ++fd) before[fd] = _get_osfhandle(fd);
  for (const int fd : closed) _close(fd);
  openClosedStandardStreams();

  std::string wrong;
  for (int fd = 0; fd < 3; ++fd) {
    const bool wasClosed = std::find(closed.begin(), closed.end(), fd) != closed.end();
    const intptr_t handle = _get_osfhandle(fd);
    char byte = 'x';
    if (handle == -1 || handle == -2) {
      wrong += std::to_string(fd) + " is closed\n";
    } else if (wasClosed && fd == 0 && _read(fd, &byte, 1) != 0) {
      wrong += "0 does not read as an empty file\n";
    } else if (wasClosed && fd != 0 && _write(fd, &byte, 1) != 1) {
      wrong += std::to_string(fd) + " does not take a write\n";
    } else if (!wasClosed && handle != before[fd]) {
      wrong += std::to_string(fd) + " was open and has been replaced\n";
    }
  }
  return wrong;
}

// The test's own streams, kept on descriptors above the three and put back after the case.
std::string aside(const std::vector<int>& closed) {
  int kept[3];
  for (int fd = 0; fd < 3; ++fd) kept[fd] = _dup(fd);
  const std::string wrong = closeAndGuard(closed);
  for (int fd = 0; fd < 3; ++fd) {
    _dup2(kept[fd], fd);
    _close(kept[fd]);
  }
  return wrong;
}

TEST(OpenClosedStandardStreams, OpensOnlyTheClosedOnes) {
  expectEveryClosedSetGuarded(aside);
}

}  // namespace
