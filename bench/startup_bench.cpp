// The demo's start-up time against a bare GLUT program: each is spawned with a preloaded probe
// that reports the end of its first buffer swap. It opens no window of its own: the programs it
// times meet an X server that serves them alone. Run it through scripts/bench.sh startup.
// Usage: startup_bench [runs]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "bench/spread.h"

extern char** environ;

namespace {

constexpr int kDefaultRuns = 11;

// Milliseconds from spawning the program to the end of its first buffer swap, which the
// preloaded probe reports through descriptor 3 before it ends the process.
double startupMs(const char* program) {
  int report[2];
  if (pipe(report) != 0) {
    std::perror("pipe");
    std::exit(1);
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The read end is closed first: in a process with no X connection it may be descriptor 3.
  posix_spawn_file_actions_addclose(&actions, report[0]);
  posix_spawn_file_actions_adddup2(&actions, report[1], 3);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

  std::vector<std::string> variables;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    if (std::strncmp(*variable, "LD_PRELOAD=", 11) != 0)
      variables.emplace_back(*variable);
  }
  variables.emplace_back(std::string("LD_PRELOAD=") + FIRST_SWAP_PROBE);
  std::vector<char*> environment;
  for (std::string& variable : variables) environment.push_back(variable.data());
  environment.push_back(nullptr);
  char* arguments[] = {const_cast<char*>(program), nullptr};

  timespec start;
  clock_gettime(CLOCK_MONOTONIC, &start);
  pid_t child = 0;
  if (posix_spawn(&child, program, &actions, nullptr, arguments, environment.data()) != 0) {
    std::perror(program);
    std::exit(1);
  }
  close(report[1]);
  std::int64_t swapped = 0;
  const bool reported = read(report[0], &swapped, sizeof swapped) == sizeof swapped;
  close(report[0]);
  int status = 0;
  waitpid(child, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  if (!reported) {
    std::fprintf(stderr, "%s ended before its first swap\n", program);
    std::exit(1);
  }
  const std::int64_t started = std::int64_t{start.tv_sec} * 1000000000 + start.tv_nsec;
  return static_cast<double>(swapped - started) / 1e6;
}

void measureStartup(int runs) {
  std::vector<double> demo, bare;
  for (int run = 0; run < runs; ++run) {
    demo.push_back(startupMs(CUBEDEMO_BINARY));
    bare.push_back(startupMs(BARE_WINDOW_BINARY));
  }
  std::printf("Start-up, exec to the end of the first swap: %d runs each, in turns\n", runs);
  std::printf("  %-28s %8s %17s\n", "program", "ms", "min-max");
  const Spread d = spreadOf(demo), b = spreadOf(bare);
  std::printf("  %-28s %8.1f %8.1f-%-8.1f\n", "cubedemo", d.median, d.min, d.max);
  std::printf("  %-28s %8.1f %8.1f-%-8.1f\n", "bare GLUT window", b.median, b.min, b.max);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRuns;
  measureStartup(runs);
  return 0;
}
