// Read from /proc/PID/stat: utime and stime, its 14th and 15th fields.
#include "tests/e2e/cpu_time.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace e2e {

std::chrono::milliseconds cpuTime(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  std::getline(file, stat);
  // The second field, the command name in parentheses, may hold spaces; the third starts after
  // the last closing parenthesis.
  const auto nameEnd = stat.rfind(')');
  if (nameEnd == std::string::npos) {
    return std::chrono::milliseconds{-1};
  }
  std::istringstream fields(stat.substr(nameEnd + 1));
  std::string skipped;
  for (int field = 3; field < 14; ++field) fields >> skipped;
  long long user = 0, system = 0;
  fields >> user >> system;
  const long ticksPerSecond = sysconf(_SC_CLK_TCK);
  return std::chrono::milliseconds{(user + system) * 1000 / ticksPerSecond};
}

}  // namespace e2e
