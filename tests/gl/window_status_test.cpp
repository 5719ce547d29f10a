// The window-status callback on the real window: only a hidden window stops drawing, and the
// frame-rate block resumes with the hidden time left out.
#include "app/window_status.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "gfx/gl_test_api.h"
#include "render/frame_rate.h"
#include "scene/scene_state.h"
#include "tests/gl/gl_test_support.h"
#include "tests/support/wait_until.h"

namespace {

// Pumps the real window's events until the callback has seen the window go or come back.
void pumpUntilHidden(int hidden) {
  support::waitUntil(
      [&] {
        pumpEvents();
        return scene.windowHidden == hidden;
      },
      support::kPatience, hidden != 0 ? "the window status hidden" : "the window status shown");
}

class WindowStatus : public GlTest {
 protected:
  void TearDown() override {
    onWindowStatus(GLUT_FULLY_RETAINED);
    gfx::glutWindowStatusFunc(nullptr);
    gfx::glutIdleFunc(nullptr);  // the tests draw their frames themselves
  }
};

TEST_F(WindowStatus, FreeglutReportsHiddenOnUnmapAndShownOnMap) {
  gfx::glutWindowStatusFunc(onWindowStatus);
  gfx::glutHideWindow();
  pumpUntilHidden(1);
  gfx::glutShowWindow();
  pumpUntilHidden(0);
}

TEST_F(WindowStatus, OnlyHiddenStopsDrawing) {
  // clang-format off
  struct Step { int state; int hidden; };
  constexpr Step kSteps[] = {
    {GLUT_FULLY_COVERED,      0},  // covered, but perhaps still shown by a compositor
    {GLUT_PARTIALLY_RETAINED, 0},
    {GLUT_HIDDEN,             1},
    {GLUT_FULLY_COVERED,      0},  // mapped again under another window
    {GLUT_HIDDEN,             1},
    {GLUT_FULLY_RETAINED,     0},
  };
  // clang-format on
  for (const Step& step : kSteps) {
    onWindowStatus(step.state);
    EXPECT_EQ(scene.windowHidden, step.hidden) << "after state " << step.state;
  }
}

// The block's start moves on by exactly the time from the first report of hidden to the
// report of shown; a second report of hidden in between changes nothing.
TEST_F(WindowStatus, ResumedBlockStartsLaterByTheTimeHidden) {
  scene.fpsIntervalStart = 1234;
  onWindowStatus(GLUT_HIDDEN);
  const std::uint32_t hiddenAt = scene.fpsPauseStart;
  support::waitUntil([&] { return elapsedHundredths() != hiddenAt; }, support::kPatience,
                     "the clock to move on");
  onWindowStatus(GLUT_HIDDEN);  // unmapped, then iconified as well
  EXPECT_EQ(scene.fpsPauseStart, hiddenAt);

  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const std::uint32_t notBefore = elapsedHundredths();
  onWindowStatus(GLUT_FULLY_RETAINED);
  const std::uint32_t notAfter = elapsedHundredths();
  EXPECT_GE(scene.fpsIntervalStart - 1234, notBefore - hiddenAt);
  EXPECT_LE(scene.fpsIntervalStart - 1234, notAfter - hiddenAt);

  const std::uint32_t shownStart = scene.fpsIntervalStart;
  onWindowStatus(GLUT_FULLY_RETAINED);  // uncovered, say: no second shift
  EXPECT_EQ(scene.fpsIntervalStart, shownStart);
}

}  // namespace
