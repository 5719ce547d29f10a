// The frame-rate figure of real frames, checked against blocks timed independently with the steady
// clock in the same run.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "app/scene_state.h"
#include "render/frame.h"
#include "tests/gl/gl_test_support.h"

namespace {

using Clock = std::chrono::steady_clock;

// 100 frames over a whole number of hundredths, rounded down; under one hundredth is as fast as the
// clock can tell.
int figureOver(int hundredths) {
  return hundredths == 0 ? 10000 : 10000 / hundredths;
}

TEST(FrameRateClock, FigureMatchesTheRateOfRealFrames) {
  constexpr int kBlocks = 5;
  struct Block {
    Clock::time_point end;
    int figure;
  };
  std::vector<Block> blocks;
  while (blocks.size() < kBlocks) {
    displayFrame();
    if (scene.frameCount == 0) {  // countFrame has just read its clock
      blocks.push_back({Clock::now(), scene.framesPerSecond});
    }
  }
  // The first block ran from process start, which this clock did not see; each later one from the
  // end of the block before it.
  for (size_t i = 1; i < blocks.size(); ++i) {
    const double took =
        std::chrono::duration<double, std::centi>(blocks[i].end - blocks[i - 1].end).count();
    // Each of the counter's two readings is truncated to whole hundredths, so the elapsed count it
    // divides by lies within one hundredth of the true time, either way.
    const int shortest = std::max(0, static_cast<int>(std::ceil(took - 1.0)));
    const int longest = static_cast<int>(std::floor(took + 1.0));
    SCOPED_TRACE(testing::Message() << "block " << i << " took " << took << " hundredths");
    EXPECT_GE(blocks[i].figure, figureOver(longest));
    EXPECT_LE(blocks[i].figure, figureOver(shortest));
  }
}

}  // namespace
