// Long run of the real frame loop: a million frames or more, every mode on and the spin raised,
// to show that memory stays flat, the cube keeps turning and the frame-rate figure stays sane.
// Usage: soak_bench [frames]   (needs a display; run with LP_NUM_THREADS=0, see bench/README.md)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/gl_setup.h"
#include "app/window.h"
#include "gfx/gl_test_api.h"
#include "input/keyboard.h"
#include "render/frame.h"
#include "scene/scene_state.h"

namespace {

constexpr long kDefaultFrames = 1'000'000;
constexpr long kWarmUpFrames = 10'000;  // llvmpipe compiles its shaders on the first frames
constexpr int kRssSamples = 10;
// Resident memory wanders by a megabyte or two as the driver's buffers come and go; a leak of
// eight bytes a frame would go past it within a million frames.
constexpr long kAllowedGrowthKiB = 4096;
constexpr int kSpinSteps = 150;  // arrow presses per axis: 1.5 degrees more a frame

long residentKiB() {
  long pages = 0;
  long resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
      resident = 0;
    std::fclose(statm);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void openBenchmarkWindow(int* argc, char** argv) {
  openWindow(argc, argv, "cubedemo soak", {displayFrame, nullptr, onReshape});
}

void switchEverythingOn() {
  for (int row = 0; row < kModeCount; ++row) {
    applyCommand(KeyCommand::switchMode(row));
  }
  for (int i = 0; i < kSpinSteps; ++i) {
    applyCommand(KeyCommand::SpinYUp);
    applyCommand(KeyCommand::SpinXUp);
  }
}

// Draws one frame as the idle callback would, with the window's events handled now and then so
// that the X connection does not fill up.
void frame(long index) {
  displayFrame();
  if (index % 1000 == 0)
    gfx::glutMainLoopEvent();
}

}  // namespace

int main(int argc, char** argv) {
  const long frames = argc > 1 ? std::max(std::atol(argv[1]), 2 * kWarmUpFrames) : kDefaultFrames;
  openBenchmarkWindow(&argc, argv);
  switchEverythingOn();
  std::printf("soak: %ld frames, spin x %.2f y %.2f degrees a frame, every mode on\n", frames,
              scene.spinX, scene.spinY);
  const long rssBeforeFirstFrame = residentKiB();

  for (long i = 0; i < kWarmUpFrames; ++i) frame(i);
  const long rssStart = residentKiB();
  std::printf("resident memory: %ld KiB before the first frame, %ld KiB after %ld frames\n",
              rssBeforeFirstFrame, rssStart, kWarmUpFrames);

  int fpsMin = scene.framesPerSecond;
  int fpsMax = scene.framesPerSecond;
  long rssPeak = rssStart;
  const long sampleEvery = (frames - kWarmUpFrames) / kRssSamples;
  const auto started = std::chrono::steady_clock::now();
  for (long i = kWarmUpFrames; i < frames - 2; ++i) {
    frame(i);
    if (scene.frameCount == 0) {
      fpsMin = std::min(fpsMin, scene.framesPerSecond);
      fpsMax = std::max(fpsMax, scene.framesPerSecond);
    }
    if ((i - kWarmUpFrames + 1) % sampleEvery == 0) {
      const long rss = residentKiB();
      rssPeak = std::max(rssPeak, rss);
      std::printf("  frame %8ld: %ld KiB, %d frames/s\n", i + 1, rss, scene.framesPerSecond);
      std::fflush(stdout);
    }
  }
  // The last two frames show whether the angles still move.
  const float angleX0 = scene.angleX;
  const float angleY0 = scene.angleY;
  frame(frames - 2);
  const float angleX1 = scene.angleX;
  const float angleY1 = scene.angleY;
  frame(frames - 1);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  const long rssEnd = residentKiB();
  const long growth = rssEnd - rssStart;
  const double measuredFps = static_cast<double>(frames - kWarmUpFrames) / seconds;
  const bool turning = angleX0 != angleX1 && angleX1 != scene.angleX && angleY0 != angleY1 &&
                       angleY1 != scene.angleY;
  // The counter's blocks are only 100 frames long, so single blocks scatter around the mean;
  // the mean itself must lie between the extremes the counter showed.
  const bool fpsSane = fpsMin > 0 && fpsMin <= measuredFps && measuredFps <= fpsMax;

  std::printf("resident memory: %ld KiB at the end, peak %ld KiB, growth %+ld KiB (allowed %ld)\n",
              rssEnd, rssPeak, growth, kAllowedGrowthKiB);
  std::printf("angles over the last frames: x %.4f %.4f %.4f, y %.4f %.4f %.4f: %s\n", angleX0,
              angleX1, scene.angleX, angleY0, angleY1, scene.angleY,
              turning ? "still turning" : "STOPPED");
  std::printf("frame rate: %.1f frames/s timed here over %.1f s; the counter showed %d to %d\n",
              measuredFps, seconds, fpsMin, fpsMax);
  const bool ok = growth <= kAllowedGrowthKiB && turning && fpsSane;
  std::printf("soak: %s\n", ok ? "ok" : "FAILED");
  return ok ? 0 : 1;
}
