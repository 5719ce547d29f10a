// Polling with a deadline. The first checks come quickly, for answers that take a round trip;
// later ones every 20 ms, so that a long wait does not take the machine from what it waits for.
#include "tests/support/wait_until.h"

#include <algorithm>
#include <thread>

#include "tests/support/report.h"

namespace support {

bool waitUntil(const std::function<bool()>& condition, Duration patience, const std::string& what,
               const char* file, int line) {
  constexpr Duration kLongestPause{20};
  const auto deadline = std::chrono::steady_clock::now() + patience;
  Duration pause{1};
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      reportFailure(file, line,
                    "waited " + std::to_string(patience.count()) + " ms in vain for " + what);
      return false;
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, kLongestPause);
  }
  return true;
}

}  // namespace support
