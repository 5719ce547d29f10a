// Runs before the libraries are opened during static initialisation (x11_gl_api.cpp): a launcher
// that closed stdout would otherwise see the X connection opened on descriptor 1 and the banner
// written into the X protocol stream.
#include "platform/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

void openClosedStandardStreams() {
  constexpr int kAccessModes[] = {O_RDONLY, O_WRONLY, O_WRONLY};  // for descriptors 0, 1 and 2
  for (int fd = 0; fd < 3; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
      continue;
    }
    // The lowest free number is this one, as every lower one has been opened already; should an
    // earlier open have failed, the descriptor is moved.
    const int opened = open("/dev/null", kAccessModes[fd]);
    if (opened >= 0 && opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
}

namespace {

// Priority 101, the first that programs may use, runs before every unprioritised constructor
// and static initialiser of the executable, the library loader among them. This file is linked
// as an object of its own, never from an archive, so the linker cannot drop it for having no
// callers.
__attribute__((constructor(101))) void guardStandardStreams() {
  openClosedStandardStreams();
}

}  // namespace
