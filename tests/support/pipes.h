// The pipes through which the harness hears from the processes it starts: the display
// server's ready signal and the demo's standard output and error.
#pragma once

#include <string>

namespace support {

// A close-on-exec pipe; a failure ends the test process.
void makePipe(int fds[2]);

// Appends whatever the pipe holds; false once it is closed.
bool drain(int fd, std::string& into);

}  // namespace support
