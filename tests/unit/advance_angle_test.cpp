// The spin step: an angle that grows without bound in single precision would stop turning once
// the spin falls below half the spacing of floats there; folded within one turn it never does.
#include <gtest/gtest.h>

#include <cmath>

#include "scene/spin.h"

namespace {

struct Step {
  float angle, spin;
};

// Within one turn the step is plain single-precision addition, to the last bit.
// clang-format off
constexpr Step kWithinOneTurn[] = {
  {  0.9f,    0.0f },
  {  0.0f,    0.5f },
  {  0.1f,    0.2f },   // not exact in binary: the float sum, rounded once
  {359.0f,    0.5f },
  {  0.25f,  -0.5f },   // through zero into negative angles
  {-359.5f,  -0.25f},
  {123.456f,  0.01f},
};
// clang-format on

TEST(AdvanceAngle, WithinOneTurnIsPlainAddition) {
  for (const Step& s : kWithinOneTurn) {
    const float sum = s.angle + s.spin;
    EXPECT_EQ(advanceAngle(s.angle, s.spin), sum) << s.angle << " + " << s.spin;
  }
}

// At 2^23 degrees floats are 1 apart, so 2^23 + 0.5 rounds back to 2^23: plain addition
// freezes the cube there. From such an angle the step lands within one turn, and from then on
// every step turns by the whole spin.
TEST(AdvanceAngle, KeepsTurningNearTwoToTheTwentyThird) {
  constexpr float kTwoTo23 = 8388608.0f;
  ASSERT_EQ(kTwoTo23 + 0.5f, kTwoTo23);
  for (const Step& start :
       {Step{kTwoTo23, 0.5f}, Step{-kTwoTo23, -0.5f}, Step{kTwoTo23 - 1.0f, 0.5f}}) {
    SCOPED_TRACE(testing::Message() << start.angle << " + " << start.spin);
    float angle = advanceAngle(start.angle, start.spin);
    ASSERT_LT(std::fabs(angle), 360.0f);
    for (int frame = 0; frame < 2000; ++frame) {
      const float next = advanceAngle(angle, start.spin);
      ASSERT_LT(std::fabs(next), 360.0f);
      // The same rotation as adding the spin, a whole number of turns away.
      ASSERT_EQ(std::remainder(static_cast<double>(next) - angle - start.spin, 360.0), 0.0)
          << "frame " << frame << ": " << angle << " to " << next;
      angle = next;
    }
  }
}

// Half-degree steps are exact in single precision below one turn, so a long run lands exactly
// where the count of steps says: 2^25 of them, four times as many as freeze plain addition.
TEST(AdvanceAngle, LongRunLandsWhereTheStepsSay) {
  constexpr long kFrames = 1L << 25;
  float angle = 0.0f;
  for (long frame = 0; frame < kFrames; ++frame) angle = advanceAngle(angle, 0.5f);
  EXPECT_EQ(angle, std::fmod(0.5 * kFrames, 360.0));
}

}  // namespace
