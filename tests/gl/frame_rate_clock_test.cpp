// The frame-rate figure of real frames, checked against blocks timed independently with the steady
// clock in the same run.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "render/frame.h"
#include "scene/scene_state.h"
#include "tests/gl/gl_test_support.h"

namespace {

using Clock = std::chrono::steady_clock;

// 100 frames over a whole number of hundredths, rounded down; under one hundredth is as fast as the
// clock can tell.
int figureOver(int hundredths) {
  return hundredths == 0 ? 10000 : 10000 / hundredths;
}

double hundredths(Clock::duration d) {
  return std::chrono::duration<double, std::centi>(d).count();
}

using FrameRateClock = GlTest;

TEST_F(FrameRateClock, FigureMatchesTheRateOfRealFrames) {
  constexpr int kBlocks = 5;
  // The counter reads its clock inside the frame that ends a block, so that reading lies between
  // the two taken around that frame.
  struct BlockEnd {
    Clock::time_point notBefore, notAfter;
    int figure;
  };
  std::vector<BlockEnd> ends;
  while (ends.size() < kBlocks) {
    const Clock::time_point frameStart = Clock::now();
    displayFrame();
    if (scene.frameCount == 0) {
      ends.push_back({frameStart, Clock::now(), scene.framesPerSecond});
    }
  }
  // The first block ran from process start, which this clock did not see; each later one from the
  // end of the block before it.
  for (size_t i = 1; i < ends.size(); ++i) {
    const double least = hundredths(ends[i].notBefore - ends[i - 1].notAfter);
    const double most = hundredths(ends[i].notAfter - ends[i - 1].notBefore);
    // Each of the counter's two readings is truncated to whole hundredths, so the count it divides
    // by lies strictly within one hundredth of the true time, either way.
    const int shortest = std::max(0, static_cast<int>(std::floor(least - 1.0)) + 1);
    const int longest = static_cast<int>(std::ceil(most + 1.0)) - 1;
    SCOPED_TRACE(testing::Message()
                 << "block " << i << " took " << least << " to " << most << " hundredths");
    EXPECT_GE(ends[i].figure, figureOver(longest));
    EXPECT_LE(ends[i].figure, figureOver(shortest));
  }
}

}  // namespace
