// The demo's frame rate beside the same frame drawn with glyph-by-glyph text, without text, and
// a bare clear-and-swap loop; frame times at three window sizes; the heap allocations per
// frame; and the time the glyph capture adds to start-up. Run it through scripts/bench.sh.
// Usage: frame_rate_bench [rounds]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/gl_setup.h"
#include "app/window.h"
#include "bench/heap_counter.h"
#include "bench/spread.h"
#include "gfx/gl_test_api.h"
#include "render/frame.h"
#include "render/status_overlay.h"
#include "scene/scene_state.h"
#include "tests/support/wait_until.h"

namespace {

using Clock = std::chrono::steady_clock;

// Every turn of every loop starts from the same angles, so all draw the same frames whatever
// the angle does to the cube's size on screen. Short turns and many rounds let the medians
// ride out the bursts of other work on a shared machine.
constexpr int kFramesPerTurn = 100;
constexpr int kDefaultRounds = 101;
constexpr int kSizeRounds = 21;
constexpr int kCaptureRuns = 101;
constexpr int kHeapFrames = 2000;

// The loop the user runs: GLUT hands over pending events, then the idle callback draws.
void demoFrame() {
  gfx::glutMainLoopEvent();
  displayFrame();
}

// The same window with nothing drawn: the ceiling of the window system and the driver.
void bareFrame() {
  gfx::glutMainLoopEvent();
  gfx::glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  gfx::glutSwapBuffers();
}

// The bare loop with the overlay and nothing else: what the overlay's own draw costs.
void overlayOnlyFrame() {
  gfx::glutMainLoopEvent();
  gfx::glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  gfx::glMatrixMode(GL_MODELVIEW);
  drawStatusOverlay();
  gfx::glutSwapBuffers();
}

struct Loop {
  const char* name;
  OverlayText text;
  void (*frame)();
};

// clang-format off
constexpr Loop kDemo        = {"demo, composed text",     OverlayText::Composed, demoFrame};
constexpr Loop kPerGlyph    = {"per-glyph text (before)", OverlayText::PerGlyph, demoFrame};
constexpr Loop kNoText      = {"text left out",           OverlayText::Omitted,  demoFrame};
constexpr Loop kBare        = {"bare clear and swap",     OverlayText::Composed, bareFrame};
constexpr Loop kOverlay     = {"bare + overlay",          OverlayText::Composed, overlayOnlyFrame};
constexpr Loop kEmptyPanel  = {"bare + overlay, no text", OverlayText::Omitted,  overlayOnlyFrame};
// clang-format on
constexpr const Loop* kLoops[] = {&kDemo, &kPerGlyph, &kNoText, &kBare, &kOverlay, &kEmptyPanel};
constexpr int kLoopCount = static_cast<int>(std::size(kLoops));
enum LoopIndex { kDemoAt, kPerGlyphAt, kNoTextAt, kBareAt, kOverlayAt, kEmptyPanelAt };

// Seconds per frame over one turn.
double runTurn(const Loop& loop) {
  overlayText = loop.text;
  scene.angleX = 0.9f;
  scene.angleY = 0.0f;
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < kFramesPerTurn; ++i) {
    loop.frame();
  }
  gfx::glFinish();
  return std::chrono::duration<double>(Clock::now() - start).count() / kFramesPerTurn;
}

void ignoreRedisplay() {}  // every frame is drawn by the loops themselves, and counted

// Asks for the size and waits until onReshape has seen it; ends the benchmark if the X server
// does not answer.
void resizeAndWait(int width, int height) {
  gfx::glutReshapeWindow(width, height);
  const bool resized = support::waitUntil(
      [&] {
        gfx::glutMainLoopEvent();
        return scene.windowWidth == width && scene.windowHeight == height;
      },
      support::kPatience, "the window to take its size");
  if (!resized) {
    std::exit(1);
  }
}

void openBenchmarkWindow(int* argc, char** argv) {
  openWindow(argc, argv, "cubedemo frame-rate benchmark", {ignoreRedisplay, nullptr, onReshape});
  scene.windowWidth = 0;  // so that waiting for the first reshape waits for the mapped window
  resizeAndWait(300, 300);
}

void printSpread(const char* name, const std::vector<double>& values, const char* format) {
  const Spread s = spreadOf(values);
  std::printf("  %-28s ", name);
  std::printf(format, s.median);
  std::printf("  ");
  std::printf(format, s.min);
  std::printf("-");
  std::printf(format, s.max);
  std::printf("\n");
}

void measureFrameRates(int rounds) {
  for (const Loop* loop : kLoops) {
    runTurn(*loop);  // llvmpipe compiles its shaders on first use
  }
  // Seconds per frame of each loop in each round. Every figure derived from them is taken
  // within a round first, so that a slow spell of the machine moves both sides alike.
  std::vector<double> seconds[kLoopCount];
  for (int round = 0; round < rounds; ++round) {
    for (int i = 0; i < kLoopCount; ++i) {
      seconds[i].push_back(runTurn(*kLoops[i]));
    }
  }
  const auto perRound = [&](auto&& figure) {
    std::vector<double> values;
    for (int round = 0; round < rounds; ++round) {
      values.push_back(figure(round));
    }
    return values;
  };
  const auto ratio = [&](int a, int b) {
    return perRound([&, a, b](int r) { return seconds[b][r] / seconds[a][r]; });
  };
  const auto microseconds = [&](int a, int b) {
    return perRound([&, a, b](int r) { return (seconds[a][r] - seconds[b][r]) * 1e6; });
  };

  std::printf("Frame rate at 300x300: %d rounds of %d frames a loop, the loops in turns\n", rounds,
              kFramesPerTurn);
  std::printf("  %-28s %8s  %17s\n", "frames per second", "median", "min-max");
  for (int i = 0; i < kLoopCount; ++i) {
    printSpread(kLoops[i]->name, perRound([&, i](int r) { return 1.0 / seconds[i][r]; }), "%8.0f");
  }
  std::printf("  %-28s %8s  %17s\n", "ratios, within each round", "median", "min-max");
  printSpread("demo / per-glyph", ratio(kDemoAt, kPerGlyphAt), "%8.3f");
  printSpread("demo / no-text", ratio(kDemoAt, kNoTextAt), "%8.3f");
  printSpread("demo / bare", ratio(kDemoAt, kBareAt), "%8.3f");
  printSpread("per-glyph / no-text", ratio(kPerGlyphAt, kNoTextAt), "%8.3f");
  printSpread("per-glyph / bare", ratio(kPerGlyphAt, kBareAt), "%8.3f");
  std::printf("  %-28s %8s  %17s\n", "microseconds per frame", "median", "min-max");
  printSpread("per-glyph text", microseconds(kPerGlyphAt, kNoTextAt), "%8.1f");
  printSpread("composed text", microseconds(kDemoAt, kNoTextAt), "%8.1f");
  printSpread("overlay draw, no text", microseconds(kEmptyPanelAt, kBareAt), "%8.1f");
  printSpread("overlay draw with text", microseconds(kOverlayAt, kBareAt), "%8.1f");
}

void measureSizes() {
  struct Size {
    int width, height;
  };
  constexpr Size kSizes[] = {{300, 300}, {640, 480}, {1280, 1024}};
  std::printf("\nFrame time by window size: %d rounds, demo and bare loop in turns\n", kSizeRounds);
  std::printf("  %-12s %12s %12s %12s\n", "size", "demo ms", "bare ms", "difference");
  for (const Size& size : kSizes) {
    resizeAndWait(size.width, size.height);
    runTurn(kDemo);
    runTurn(kBare);
    std::vector<double> demo, bare, difference;
    for (int round = 0; round < kSizeRounds; ++round) {
      demo.push_back(runTurn(kDemo) * 1e3);
      bare.push_back(runTurn(kBare) * 1e3);
      difference.push_back(demo.back() - bare.back());
    }
    std::printf("  %4dx%-7d %12.3f %12.3f %12.3f\n", size.width, size.height, spreadOf(demo).median,
                spreadOf(bare).median, spreadOf(difference).median);
  }
  resizeAndWait(300, 300);
}

void measureHeap() {
  std::printf("\nHeap allocations per frame, steady state over %d frames\n", kHeapFrames);
  std::printf("  %-28s %12s %12s\n", "loop", "our code", "process");
  for (const Loop* loop : kLoops) {
    overlayText = loop->text;
    for (int i = 0; i < kHeapFrames; ++i) {
      loop->frame();
    }
    const HeapCounts before = heapCounts();
    for (int i = 0; i < kHeapFrames; ++i) {
      loop->frame();
    }
    const HeapCounts after = heapCounts();
    std::printf("  %-28s %12.3f %12.3f\n", loop->name,
                static_cast<double>(after.ours - before.ours) / kHeapFrames,
                static_cast<double>(after.all - before.all) / kHeapFrames);
  }
}

// The demo's own share of start-up that the overlay adds: reading the font back once, and
// proving it against glutBitmapCharacter. It needs the window, so it is timed here;
// bench/startup_bench.cpp times the whole start-up.
void measureGlyphCapture() {
  std::printf("\nGlyph capture and its proof at start-up, in-process: %d runs\n", kCaptureRuns);
  std::vector<double> capture;
  bool proven = true;
  for (int run = 0; run < kCaptureRuns; ++run) {
    const Clock::time_point begin = Clock::now();
    proven = captureOverlayGlyphs() && proven;
    capture.push_back(std::chrono::duration<double>(Clock::now() - begin).count() * 1e3);
  }
  std::printf("  %-28s %8.2f  (%s)\n", "median ms", spreadOf(capture).median,
              proven ? "proven: composed text" : "not proven: glyph by glyph");
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRounds;
  openBenchmarkWindow(&argc, argv);
  std::printf("cubedemo frame-rate benchmark, LP_NUM_THREADS=%s\n\n",
              std::getenv("LP_NUM_THREADS") != nullptr ? std::getenv("LP_NUM_THREADS") : "unset");
  measureFrameRates(rounds);
  measureSizes();
  measureHeap();
  measureGlyphCapture();
  return 0;
}
