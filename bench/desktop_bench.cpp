// How soon the demo draws again once a desktop shows its window, under each window manager, and
// what it costs while a desktop hides it: the real demo on a private Xvfb with real window
// managers, through the end-to-end tests' harness and their table of the desktops' ways of
// hiding a window (tests/e2e/desktop_ways.h). Run it through scripts/bench.sh desktop.
// Usage: desktop_bench [wake [ROUNDS [PROGRAM]]]   each hidden way of the table, ROUNDS times
//                                                  (default 20): the first frame after the
//                                                  request that shows the window, median and
//                                                  worst, in the server's milliseconds
//        desktop_bench rest [SECONDS [PROGRAM]]    the demo on another of kwin's desktops (with
//                                                  compositing), SECONDS long (default 600):
//                                                  processor time, frames, resident memory
// PROGRAM: another build of the demo to start in place of this tree's.
#include "tests/e2e/desktop_ways.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/cpu_time.h"
#include "tests/e2e/frame_record.h"

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

DemoOptions demoOptions(const char* program) {
  DemoOptions options;
  if (program != nullptr) {
    options.program = program;
  }
  return options;
}

// The demo's resident memory, KiB, from /proc.
long residentKiB(pid_t pid) {
  std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct Wakes {
  bool taken = true;        // the window manager allows the way on the window
  std::vector<long> times;  // ms; empty if a round failed
};

// The first frames after each of `rounds` shows of the case's way.
Wakes wakes(const HideCase& c, int rounds, const char* program) {
  RunningDemo demo(demoOptions(program), c.desktop);
  if (!demo.awaitWindow() || !waitForMapState(demo.x(), demo.window(), IsViewable)) {
    return {};
  }
  if (!canTake(c.way, demo)) {
    return {false, {}};
  }
  FrameRecord frames(demo.display());
  Display* const x = demo.x();
  const Window window = demo.window();
  const auto hidden = [&] { return isAsTheCaseSays(x, window, c); };
  std::vector<long> times;
  for (int round = 0; round < rounds; ++round) {
    c.way.hide(demo);
    if (!waitForWindow(x, window, hidden, "hidden")) {
      return {};
    }
    const std::optional<long> wake = wakeOnShow(demo, frames, c.way);
    if (!wake) {
      return {};
    }
    times.push_back(*wake);
  }
  return {true, times};
}

int wake(int rounds, const char* program) {
  std::printf("%-30s %8s %8s   first frames, ms after the request that shows the window\n", "way",
              "median", "worst");
  int failed = 0;
  for (const HideCase& c : hiddenCases()) {
    const Wakes measured = wakes(c, rounds, program);
    const std::vector<long>& times = measured.times;
    if (!measured.taken) {
      std::printf("%-30s not allowed on the window: %s\n", c.name, c.way.action);
      continue;
    }
    if (times.empty()) {
      std::printf("%-30s failed\n", c.name);
      ++failed;
      continue;
    }
    std::vector<long> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    std::printf("%-30s %8ld %8ld  ", c.name, sorted[sorted.size() / 2], sorted.back());
    for (const long time : times) {
      std::printf(" %ld", time);
    }
    std::printf("\n");
    std::fflush(stdout);
  }
  return failed == 0 ? 0 : 1;
}

// The demo under kwin with compositing, on another desktop for `seconds`.
int rest(int seconds, const char* program) {
  RunningDemo demo(demoOptions(program), Desktop::Kwin);
  if (!demo.awaitWindow() || !waitForMapState(demo.x(), demo.window(), IsViewable)) {
    return 1;
  }
  FrameRecord frames(demo.display());
  Display* const x = demo.x();
  const Window window = demo.window();
  const pid_t pid = demo.process().pid();
  std::this_thread::sleep_for(std::chrono::seconds(2));  // warmed up: shaders built
  showDesktop(x, 1);
  if (!waitForWindow(
          x, window, [&] { return onDesktop(x, window) == OnDesktop::Other; },
          "on another desktop")) {
    return 1;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the last frame drawn
  const std::size_t framesBefore = frames.framesInto(window).size();
  const long memoryBefore = residentKiB(pid);
  const Duration cpuBefore = cpuTime(pid);
  const auto start = Clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  const Duration cpu = cpuTime(pid) - cpuBefore;
  const auto wall = std::chrono::duration_cast<Duration>(Clock::now() - start);
  const std::size_t framesAfter = frames.framesInto(window).size();
  const long memoryAfter = residentKiB(pid);
  std::printf(
      "on another of kwin's desktops for %.1f s: %lld ms of processor time (%.3f%% of a "
      "core), %zu frames, resident memory %ld KiB then %ld KiB\n",
      static_cast<double>(wall.count()) / 1000, static_cast<long long>(cpu.count()),
      100.0 * static_cast<double>(cpu.count()) / static_cast<double>(wall.count()),
      framesAfter - framesBefore, memoryBefore, memoryAfter);
  showDesktop(x, 0);
  const Time shownAt = frames.now();
  const std::optional<Time> frame = frames.awaitFrame(window, shownAt);
  if (frame) {
    std::printf("shown again: the first frame %ld ms after the request\n",
                static_cast<long>(*frame - shownAt));
  }
  return frame ? 0 : 1;
}

}  // namespace
}  // namespace e2e

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "wake";
  const int count = argc > 2 ? std::atoi(argv[2]) : (mode == "rest" ? 600 : 20);
  const char* const program = argc > 3 ? argv[3] : nullptr;
  if ((mode != "wake" && mode != "rest") || count < 1) {
    std::fprintf(stderr,
                 "usage: desktop_bench [wake [ROUNDS [PROGRAM]]] | rest [SECONDS "
                 "[PROGRAM]]\n");
    return 2;
  }
  return mode == "wake" ? e2e::wake(count, program) : e2e::rest(count, program);
}
