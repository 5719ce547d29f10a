// The output of a Windows build, read as its text: the C runtime ends every line with \r\n in
// text mode, and the tests expect what the program printed, with \n.
#pragma once

#include <string>

namespace e2e {

// Moves the complete lines of `raw` into `text`, each \r\n as \n; a \r at the end of `raw` waits
// there for the next read. A \n without its \r fails the test: a Windows program's console and
// files get \r\n on every line. At the end of the output, `final` passes a lone \r on too.
void appendWindowsText(std::string& raw, std::string& text, bool final = false);

}  // namespace e2e
