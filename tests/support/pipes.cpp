// Pipe plumbing shared by the private display and the demo process.
#include "tests/support/pipes.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace support {

void makePipe(int fds[2]) {
  if (pipe2(fds, O_CLOEXEC) != 0) {
    perror("pipe2");
    std::abort();
  }
}

bool drain(int fd, std::string& into) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      into.append(buffer, static_cast<size_t>(n));
    } else if (n == 0) {
      return false;
    } else if (errno == EINTR) {
      continue;
    } else {
      return true;  // EAGAIN: nothing more for now
    }
  }
}

}  // namespace support
