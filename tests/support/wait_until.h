// The harnesses' one way of waiting on what the test does not control (an X server, a window,
// a child process, a picture): poll until it holds, for at most a set time.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace support {

using Duration = std::chrono::milliseconds;
// Start-up under a loaded machine, and any one answer of the X server, stay well within it.
constexpr Duration kPatience{10000};
// For what is awaited by its event, not by time: long enough that only a hang reaches it.
constexpr Duration kHangBound{90000};

// Checks `condition` at once and then at intervals growing from 1 to 20 ms, and returns true
// once it holds. Once `patience` has run out it reports "waited N ms in vain for <what>" as a
// failure at the caller's line (report.h) and returns false.
bool waitUntil(const std::function<bool()>& condition, Duration patience, const std::string& what,
               const char* file = __builtin_FILE(), int line = __builtin_LINE());

}  // namespace support
