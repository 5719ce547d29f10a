// The processor time a running process has used, as the kernel accounts it.
#pragma once

#include <sys/types.h>

#include <chrono>

namespace e2e {

// User and system time together, in the kernel's clock ticks turned to milliseconds; the
// granularity is one tick (10 ms at the usual 100 Hz).
std::chrono::milliseconds cpuTime(pid_t pid);

}  // namespace e2e
