// How long the end-to-end harness waits for the display server and the demo.
#pragma once

#include <chrono>

namespace e2e {

using Duration = std::chrono::milliseconds;
constexpr Duration kPatience{10000};  // start-up under a loaded machine stays well within it

}  // namespace e2e
