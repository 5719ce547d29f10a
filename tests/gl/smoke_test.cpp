/*
 * Draws one frame and expects the clear colour at the right edge.
 */
#include <gtest/gtest.h>

#include "app/scene_state.h"
#include "render/frame.h"
#include "tests/gl/gl_test_support.h"

TEST(Smoke, FirstFrameCornerIsBackground) {
  drawFrame();
  EXPECT_EQ(pixelAt(299, 150), (Rgba{26, 26, 26, 255}));
}
