// The demo's start-up time against a bare GLUT program: each is spawned with a preloaded probe
// that reports the end of its first buffer swap. It opens no window of its own: the programs it
// times meet an X server that serves them alone. Run it through scripts/bench.sh startup.
// Usage: startup_bench [RUNS] [--gap MS] [PROGRAM...]
//   RUNS     rounds (default 11); each round times every program with a warm shader cache and
//            with none, in turns
//   --gap    milliseconds between two starts (default 500): the X server is still busy with the
//            client before for tens of milliseconds after it ends
//   PROGRAM  another build of the demo, timed in the same turns and paired with this one's
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "bench/spread.h"

extern char** environ;

namespace {

constexpr int kDefaultRuns = 11;
constexpr int kDefaultGapMs = 500;

struct Program {
  const char* label;
  const char* path;
};

// Milliseconds from the spawn to the end of the first buffer swap; of the processor's time
// that the process took until then, which other work on the machine disturbs far less; and of
// the wall time in XOpenDisplay.
struct Startup {
  double totalMs, cpuMs, openDisplayMs;
};
using StartupFigure = double Startup::*;

// The two shader caches: Mesa's on disk as the runs before left it, and none.
enum class Cache { Warm, Cold };

// Spawns `program` and reads what the preloaded probe reports through descriptor 3 before it
// ends the process.
Startup startup(const char* program, Cache cache) {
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
    if (std::strncmp(*variable, "LD_PRELOAD=", 11) != 0 &&
        std::strncmp(*variable, "MESA_SHADER_CACHE_DISABLE=", 26) != 0)
      variables.emplace_back(*variable);
  }
  variables.emplace_back(std::string("LD_PRELOAD=") + FIRST_SWAP_PROBE);
  if (cache == Cache::Cold)
    variables.emplace_back("MESA_SHADER_CACHE_DISABLE=true");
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
  std::int64_t reported[2] = {0, 0};  // the swap's end, the time in XOpenDisplay
  const bool whole = read(report[0], reported, sizeof reported) == sizeof reported;
  close(report[0]);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  posix_spawn_file_actions_destroy(&actions);
  if (!whole) {
    std::fprintf(stderr, "%s ended before its first swap\n", program);
    std::exit(1);
  }
  const std::int64_t started = std::int64_t{start.tv_sec} * 1000000000 + start.tv_nsec;
  const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return {static_cast<double>(reported[0] - started) / 1e6, ms(usage.ru_utime) + ms(usage.ru_stime),
          static_cast<double>(reported[1]) / 1e6};
}

// The median and the range of one column: "  59.3  58.3-64.8".
std::string spreadText(const std::vector<double>& values, bool last) {
  const Spread s = spreadOf(values);
  char range[32], text[64];
  std::snprintf(range, sizeof range, "%.1f-%.1f", s.min, s.max);
  std::snprintf(text, sizeof text, "%12.1f  %-*s", s.median, last ? 0 : 13, range);
  return text;
}

void report(Cache cache, const std::vector<Program>& programs,
            const std::vector<std::vector<Startup>>& runs) {
  const auto column = [&](size_t p, StartupFigure field) {
    std::vector<double> values;
    for (const Startup& run : runs[p]) values.push_back(run.*field);
    return values;
  };
  // Paired within each round: the demo over the bare window, and every other build over this
  // one, so that what the X server and the machine did in a round falls out.
  struct Pair {
    std::string label;
    std::vector<double> total, cpu;
  };
  std::vector<Pair> pairs;
  for (size_t p = 1; p < programs.size(); ++p) {
    const size_t minuend = p == 1 ? 0 : p, subtrahend = p == 1 ? 1 : 0;
    Pair pair{std::string(programs[minuend].label) + " - " + programs[subtrahend].label, {}, {}};
    for (size_t r = 0; r < runs[0].size(); ++r) {
      pair.total.push_back(runs[minuend][r].totalMs - runs[subtrahend][r].totalMs);
      pair.cpu.push_back(runs[minuend][r].cpuMs - runs[subtrahend][r].cpuMs);
    }
    pairs.push_back(pair);
  }
  int width = 0;
  for (const Program& program : programs) width = std::max<int>(width, std::strlen(program.label));
  for (const Pair& pair : pairs) width = std::max<int>(width, pair.label.size());

  std::printf("\nShader cache %s, ms:\n",
              cache == Cache::Warm ? "warm" : "cold (MESA_SHADER_CACHE_DISABLE=true)");
  std::printf("  %-*s %12s  %-13s %12s  %-13s %12s  %s\n", width, "program", "start-up", "min-max",
              "CPU", "min-max", "XOpenDisplay", "min-max");
  for (size_t p = 0; p < programs.size(); ++p) {
    std::printf("  %-*s %s %s %s\n", width, programs[p].label,
                spreadText(column(p, &Startup::totalMs), false).c_str(),
                spreadText(column(p, &Startup::cpuMs), false).c_str(),
                spreadText(column(p, &Startup::openDisplayMs), true).c_str());
  }
  std::printf("  paired, within each round:\n");
  for (const Pair& pair : pairs) {
    std::printf("  %-*s %s %s\n", width, pair.label.c_str(), spreadText(pair.total, false).c_str(),
                spreadText(pair.cpu, true).c_str());
  }
}

void measureStartup(int runs, int gapMs, const std::vector<Program>& programs) {
  const auto gap = std::chrono::milliseconds(gapMs);
  for (const Program& program : programs) {  // the disk cache filled, whatever ran before
    std::this_thread::sleep_for(gap);
    startup(program.path, Cache::Warm);
  }
  std::vector<std::vector<Startup>> warm(programs.size()), cold(programs.size());
  for (int run = 0; run < runs; ++run) {
    for (const Cache cache : {Cache::Warm, Cache::Cold}) {
      // Each round starts with the next program, so that none always follows the same one.
      for (size_t k = 0; k < programs.size(); ++k) {
        const size_t p = (run + k) % programs.size();
        std::this_thread::sleep_for(gap);
        (cache == Cache::Warm ? warm : cold)[p].push_back(startup(programs[p].path, cache));
      }
    }
  }
  std::printf(
      "Start-up, exec to the end of the first swap: %d rounds, every program in turns,"
      " %d ms apart\n",
      runs, gapMs);
  report(Cache::Warm, programs, warm);
  report(Cache::Cold, programs, cold);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = kDefaultRuns, gapMs = kDefaultGapMs;
  std::vector<Program> programs = {{"cubedemo", CUBEDEMO_BINARY},
                                   {"bare GLUT window", BARE_WINDOW_BINARY}};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--gap") == 0 && i + 1 < argc) {
      gapMs = std::max(0, std::atoi(argv[++i]));
    } else if (i == 1 && std::atoi(argv[i]) > 0) {
      runs = std::atoi(argv[i]);
    } else {
      programs.push_back({argv[i], argv[i]});
    }
  }
  measureStartup(runs, gapMs, programs);
  return 0;
}
