// The cost of the desktop poll that the X11 desktop watch makes twenty times a second (the query
// of platform/x11/x11_window_visibility.h) on a shown window, the case of a demo that draws,
// against one bare round trip to the X server (XSync): at the root, then in a frame, as window
// managers hold it. Its own window on its own connection; run it through
// scripts/bench.sh visibility_poll.
// Usage: visibility_poll_bench [ROUNDS] (default 11), each of 2000 polls and 2000 round trips.
#include <X11/Xlib.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "bench/spread.h"
#include "platform/x11/x11_window_visibility.h"

namespace {

constexpr int kDefaultRounds = 11;
constexpr int kCalls = 2000;
constexpr double kPollsPerSecond = 20;  // the desktop watch's 50 ms

double processorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Cost {
  double wallMicroseconds, processorMicroseconds;  // a call, ours alone for the processor
};

template <typename Call>
Cost timeCalls(Call call) {
  const double processorBefore = processorSeconds();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kCalls; ++i) {
    call();
  }
  const std::chrono::duration<double, std::micro> wall = std::chrono::steady_clock::now() - start;
  return {wall.count() / kCalls, (processorSeconds() - processorBefore) * 1e6 / kCalls};
}

void print(const char* what, const std::vector<double>& values) {
  const Spread s = spreadOf(values);
  std::printf("  %-44s %8.1f  (%.1f to %.1f)\n", what, s.median, s.min, s.max);
}

// Hands the watch what the connection has brought, as the program's event hook does.
void passEvents(Display* display) {
  XSync(display, False);
  while (XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
    noteEvent(event);
  }
}

// Times the poll of the watched window, shown, against a round trip, in turns; false if the
// window was ever taken for hidden.
bool timePolls(Display* display, int rounds, const char* where) {
  std::vector<double> pollWall, pollProcessor, tripWall, tripProcessor, ratio;
  int hidden = 0;
  for (int round = 0; round < rounds; ++round) {
    const Cost poll = timeCalls([&] { hidden += desktopHidesWindow() ? 1 : 0; });
    const Cost trip = timeCalls([&] { XSync(display, False); });
    pollWall.push_back(poll.wallMicroseconds);
    pollProcessor.push_back(poll.processorMicroseconds);
    tripWall.push_back(trip.wallMicroseconds);
    tripProcessor.push_back(trip.processorMicroseconds);
    ratio.push_back(poll.wallMicroseconds / trip.wallMicroseconds);
  }
  if (hidden != 0) {
    std::fprintf(stderr, "the shown window %s was taken for hidden %d times\n", where, hidden);
    return false;
  }
  std::printf("%s, %d rounds of %d calls each, median (range), microseconds a call:\n", where,
              rounds, kCalls);
  print("poll of a shown window, wall", pollWall);
  print("poll of a shown window, this process", pollProcessor);
  print("one round trip (XSync), wall", tripWall);
  print("one round trip (XSync), this process", tripProcessor);
  std::printf("  %-44s %8.2f\n", "poll / round trip, wall", spreadOf(ratio).median);
  // The wall time holds the server's share too: the poll waits on every answer.
  std::printf("at %.0f polls a second, the poll's wall time is %.3f%% of a core\n", kPollsPerSecond,
              spreadOf(pollWall).median * kPollsPerSecond / 1e4);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : kDefaultRounds;
  Display* const display = XOpenDisplay(nullptr);
  if (display == nullptr || rounds < 1) {
    std::fprintf(stderr, "usage: visibility_poll_bench [ROUNDS], on an X display\n");
    return 2;
  }
  const Window root = DefaultRootWindow(display);
  const Window window = XCreateSimpleWindow(display, root, 10, 10, 300, 300, 0, 0, 0);
  watchWindow(display, window);
  XMapWindow(display, window);
  XSync(display, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // mapped and viewable
  passEvents(display);
  bool shown = timePolls(display, rounds, "At the root (no window manager, or dwm)");

  // Put in a frame as a reparenting window manager puts it.
  const Window frame = XCreateSimpleWindow(display, root, 10, 10, 320, 320, 0, 0, 0);
  XReparentWindow(display, window, frame, 10, 10);
  XMapWindow(display, frame);
  XSync(display, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  passEvents(display);
  shown = timePolls(display, rounds, "In a frame (openbox, mutter, kwin, xfwm4, i3)") && shown;
  forgetWindow();
  XCloseDisplay(display);
  return shown ? 0 : 1;
}
