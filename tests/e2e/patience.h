// How long the end-to-end harness waits for the display server and the demo.
#pragma once

#include <chrono>

namespace e2e {

using Duration = std::chrono::milliseconds;
constexpr Duration kPatience{10000};  // start-up under a loaded machine stays well within it
// For what is awaited by its event, not by time: long enough that only a hang reaches it.
constexpr Duration kHangBound{90000};

}  // namespace e2e
