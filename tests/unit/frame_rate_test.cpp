// The frame-rate counter against a clock the test sets, and the real elapsed-time clock behind it.
#include "render/frame_rate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "scene/scene_state.h"

namespace {

std::uint32_t clockReading = 0;
int clockReads = 0;

std::uint32_t testClock() {
  ++clockReads;
  return clockReading;
}

// Counts 99 frames, checking that nothing but the count moves, then the 100th, which must read the
// clock exactly once and start the next block at that reading.
void countBlock(std::uint32_t reading) {
  const int figureBefore = scene.framesPerSecond;
  const std::uint32_t startBefore = scene.fpsIntervalStart;
  clockReading = reading;
  clockReads = 0;
  for (int frame = 1; frame <= 99; ++frame) {
    countFrame(testClock);
    ASSERT_EQ(scene.frameCount, frame);
    ASSERT_EQ(scene.framesPerSecond, figureBefore) << "after frame " << frame;
    ASSERT_EQ(scene.fpsIntervalStart, startBefore) << "after frame " << frame;
  }
  ASSERT_EQ(clockReads, 0) << "the clock is read only on the 100th frame";
  countFrame(testClock);
  EXPECT_EQ(clockReads, 1);
  EXPECT_EQ(scene.frameCount, 0);
  EXPECT_EQ(scene.fpsIntervalStart, reading);
}

struct BlockCase {
  std::uint32_t start;
  std::uint32_t reading;
  int figure;
};

// 10000 / elapsed hundredths, rounded down; under one hundredth reads as the clock's limit.
// clang-format off
constexpr BlockCase kBlockCases[] = {
  {0,          100,        100  },
  {0,          199,        50   },
  {0,          250,        40   },
  {0,          50,         200  },
  {0,          1,          10000},
  {0,          0,          10000},
  {1000,       1000,       10000},  // the same reading twice, away from zero
  {0,          10000,      1    },
  {0,          10001,      0    },
  {0xFFFFFFF0, 0x00000050, 104  },  // 96 hundredths across the wrap of the clock
};
// clang-format on

TEST(CountFrame, FigureIsTenThousandOverTheBlocksHundredths) {
  for (const BlockCase& c : kBlockCases) {
    SCOPED_TRACE(testing::Message() << "start " << c.start << ", reading " << c.reading);
    scene = SceneState{};
    scene.fpsIntervalStart = c.start;
    countBlock(c.reading);
    EXPECT_EQ(scene.framesPerSecond, c.figure);
  }
}

TEST(CountFrame, FirstBlockFromProcessStartThenEachFromTheLast) {
  scene = SceneState{};
  EXPECT_EQ(scene.framesPerSecond, 0);
  countBlock(150);  // the first block started at 0, the clock's value at process start
  EXPECT_EQ(scene.framesPerSecond, 66);
  countBlock(400);  // 250 hundredths after the first block ended
  EXPECT_EQ(scene.framesPerSecond, 40);
}

struct HiddenSpan {
  std::uint32_t from, to;  // clock readings at pause and resume
};

struct PauseCase {
  const char* name;
  std::uint32_t start;  // of the block
  std::vector<HiddenSpan> hidden;
  std::uint32_t end;  // the reading at the block's 100th frame
  int figure;
};

// 50 frames, the window hidden and shown again, then the other 50: the figure counts only the
// time shown.
// clang-format off
const PauseCase kPauseCases[] = {
  {"a minute hidden",           100,        {{150, 6150}},              6200,       100},
  {"hidden twice",              100,        {{120, 500}, {600, 1000}},  1120,       41 },  // 240 shown
  {"hidden at the block start", 0,          {{0, 5000}},                5250,       40 },
  {"across the clock's wrap",   0xFFFFFF00, {{0xFFFFFFF0, 0x00001000}}, 0x00001070, 28 },  // 352 shown
};
// clang-format on

TEST(CountFrame, TimeHiddenIsLeftOutOfTheBlock) {
  for (const PauseCase& c : kPauseCases) {
    SCOPED_TRACE(c.name);
    scene = SceneState{};
    scene.fpsIntervalStart = c.start;
    clockReads = 0;
    for (int frame = 0; frame < 50; ++frame) countFrame(testClock);
    for (const HiddenSpan& span : c.hidden) {
      clockReading = span.from;
      pauseFrameCount(testClock);
      clockReading = span.to;
      resumeFrameCount(testClock);
    }
    EXPECT_EQ(clockReads, 2 * static_cast<int>(c.hidden.size()));
    EXPECT_EQ(scene.frameCount, 50) << "hiding neither counts a frame nor ends the block";
    EXPECT_EQ(scene.framesPerSecond, 0);
    clockReading = c.end;
    for (int frame = 0; frame < 50; ++frame) countFrame(testClock);
    EXPECT_EQ(scene.frameCount, 0);
    EXPECT_EQ(scene.framesPerSecond, c.figure);
    // The next block starts where this one ended, as always.
    countBlock(c.end + 100);
    EXPECT_EQ(scene.framesPerSecond, 100);
  }
}

double hundredths(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::centi>(d).count();
}

TEST(ElapsedHundredths, CountsHundredthsFromProcessStart) {
  using Clock = std::chrono::steady_clock;
  // Each reading is bracketed by two of the steady clock's, so the time between the two
  // readings is known to lie between the inner and the outer pair.
  const auto beforeFirst = Clock::now();
  const std::uint32_t first = elapsedHundredths();
  const auto afterFirst = Clock::now();
  // Only library loading and test start-up came before; a clock counted from boot or from the
  // epoch, or in other units, would be far off.
  EXPECT_LT(first, 100u);

  std::uint32_t last = first;
  while (Clock::now() - afterFirst < std::chrono::milliseconds(300)) {
    const std::uint32_t now = elapsedHundredths();
    ASSERT_GE(now, last);
    last = now;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  const auto beforeLast = Clock::now();
  const std::uint32_t closing = elapsedHundredths();
  const auto afterLast = Clock::now();
  // Truncation to whole hundredths moves the difference of two readings by less than one
  // hundredth either way.
  const double counted = static_cast<double>(closing - first);
  EXPECT_GT(counted, hundredths(beforeLast - afterFirst) - 1.0);
  EXPECT_LT(counted, hundredths(afterLast - beforeFirst) + 1.0);
}

}  // namespace
