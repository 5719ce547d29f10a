// The Windows form of x11_standard_streams.cpp: a process started without a standard handle (a GUI
// launcher, a service, a parent that closed one) has C runtime descriptors 0, 1 and 2 that lead
// nowhere, and the first file the program or a DLL opened later would be given one of them.
#include <fcntl.h>
#include <io.h>

#include "platform/standard_streams.h"

// On Windows a closed standard stream is a descriptor without an operating-system handle; the
// runtime reports one that it was given no handle for as -2, and one never opened as -1.
void openClosedStandardStreams() {
  constexpr int kAccessModes[] = {_O_RDONLY, _O_WRONLY, _O_WRONLY};  // for descriptors 0, 1 and 2
  for (int fd = 0; fd < 3; ++fd) {
    const intptr_t handle = _get_osfhandle(fd);
    if (handle != -1 && handle != -2) {
      continue;
    }
    const int opened = _open("NUL", kAccessModes[fd] | _O_TEXT);
    if (opened >= 0 && opened != fd) {
      _dup2(opened, fd);
      _close(opened);
    }
  }
}

namespace {

// As on Linux: priority 101 runs before every other constructor of the executable, the DLL
// loader's among them, and the file is linked as an object of its own so it cannot be dropped.
__attribute__((constructor(101))) void guardStandardStreams() {
  openClosedStandardStreams();
}

}  // namespace
