// Closed standard streams are opened on /dev/null in the right direction; open ones, and every
// other descriptor, stay as they were. Each case runs in a child process of its own, since it
// closes the test's own streams.
#include "platform/standard_streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/unit/standard_streams_cases.h"

namespace {

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_rdev == b.st_rdev;
}

// Runs in the child: closes `closed`, calls the guard, and returns what is wrong, one reason a
// line; empty when all is well.
std::string closeAndGuard(const std::vector<int>& closed) {
  struct stat devNull = {}, before[3] = {}, after = {};
  stat("/dev/null", &devNull);
  for (int fd = 0; fd < 3; ++fd) fstat(fd, &before[fd]);
  const int lowestAbove = fcntl(100, F_DUPFD, 3);  // the first free descriptor above the three
  close(lowestAbove);
  for (const int fd : closed) close(fd);
  openClosedStandardStreams();

  std::string wrong;
  constexpr int kAccessModes[] = {O_RDONLY, O_WRONLY, O_WRONLY};
  for (int fd = 0; fd < 3; ++fd) {
    const bool wasClosed = std::find(closed.begin(), closed.end(), fd) != closed.end();
    const int flags = fcntl(fd, F_GETFL);
    if (flags == -1 || fstat(fd, &after) != 0) {
      wrong += std::to_string(fd) + " is closed\n";
    } else if (wasClosed && !sameFile(after, devNull)) {
      wrong += std::to_string(fd) + " is not /dev/null\n";
    } else if (wasClosed && (flags & O_ACCMODE) != kAccessModes[fd]) {
      wrong += std::to_string(fd) + " is open in the wrong direction\n";
    } else if (wasClosed && fcntl(fd, F_GETFD) != 0) {
      wrong += std::to_string(fd) + " would close on exec\n";
    } else if (!wasClosed && !sameFile(after, before[fd])) {
      wrong += std::to_string(fd) + " was open and has been replaced\n";
    }
  }
  // Nothing stays open beside them.
  const int next = open("/dev/null", O_RDONLY);
  if (next != lowestAbove) {
    wrong += "the next descriptor opened is " + std::to_string(next) + ", not " +
             std::to_string(lowestAbove) + "\n";
  }
  return wrong;
}

std::string inChild(const std::vector<int>& closed) {
  int report[2];
  if (pipe(report) != 0) {
    return "no pipe";
  }
  const pid_t child = fork();
  if (child == 0) {
    // The report goes through a descriptor far above the three, so that it takes none of
    // their numbers.
    dup2(report[1], 100);
    close(report[0]);
    close(report[1]);
    const std::string wrong = closeAndGuard(closed);
    const ssize_t written = write(100, wrong.data(), wrong.size());
    _exit(written == static_cast<ssize_t>(wrong.size()) ? 0 : 1);
  }
  close(report[1]);
  std::string wrong;
  char buffer[256];
  for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) wrong.append(buffer, n);
  close(report[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    wrong += "the child did not end well\n";
  }
  return wrong;
}

TEST(OpenClosedStandardStreams, OpensOnlyTheClosedOnes) {
  expectEveryClosedSetGuarded(inChild);
}

}  // namespace
