// Frame counting and the elapsed-time clock behind it.
#include "render/frame_rate.h"

#include <chrono>

#include "scene/scene_state.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

// Taken during static initialisation, so the clock reads 0 at process start.
const SteadyClock::time_point processStart = SteadyClock::now();

}  // namespace

std::uint32_t elapsedHundredths() {
  const auto elapsed = SteadyClock::now() - processStart;
  using Hundredths = std::chrono::duration<std::uint64_t, std::centi>;
  return static_cast<std::uint32_t>(std::chrono::duration_cast<Hundredths>(elapsed).count());
}

int framesPerSecondFor(std::uint32_t elapsed) {
  constexpr std::uint32_t kFramesTimesHundredths = kFramesPerBlock * 100;
  return static_cast<int>(elapsed == 0 ? kFramesTimesHundredths : kFramesTimesHundredths / elapsed);
}

void countFrame(HundredthsClock clock) {
  ++scene.frameCount;
  if (scene.frameCount < kFramesPerBlock) {
    return;
  }
  const std::uint32_t now = clock();
  const std::uint32_t elapsed = now - scene.fpsIntervalStart;  // modulo 2^32, across a wrap
  scene.fpsIntervalStart = now;
  scene.frameCount = 0;
  scene.framesPerSecond = framesPerSecondFor(elapsed);
}

void pauseFrameCount(HundredthsClock clock) {
  scene.fpsPauseStart = clock();
}

void resumeFrameCount(HundredthsClock clock) {
  scene.fpsIntervalStart += clock() - scene.fpsPauseStart;  // modulo 2^32, like the block
}
