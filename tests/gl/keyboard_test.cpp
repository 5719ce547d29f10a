// The keyboard callbacks in a real context: what each command does to the scene and to GL,
// the diagnostics of unbound keys, every code GLUT can report, and the quit keys.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "gfx/gl_test_api.h"
#include "input/keyboard.h"
#include "scene/scene_state.h"
#include "tests/gl/gl_test_support.h"
#include "tests/gl/scene_invariants.h"

namespace {

void press(unsigned char key, int times = 1) {
  for (int i = 0; i < times; ++i) onKey(key, 0, 0);
}

void pressSpecial(int key, int times = 1) {
  for (int i = 0; i < times; ++i) onSpecialKey(key, 0, 0);
}

GLint envMode() {
  GLint mode = 0;
  gfx::glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
  return mode;
}

bool blendEnabled() {
  return gfx::glIsEnabled(GL_BLEND) == GL_TRUE;
}

// Everything a key could change: the whole scene state and the two pieces of GL state that
// commands set at once. A field added to SceneState changes its size and stops the build
// here until it is listed below, and the count with it.
static_assert(sizeof(SceneState) == 20 * 4, "observable() must list every field of SceneState");
auto observable() {
  const SceneState& s = scene;
  return std::make_tuple(s.windowWidth, s.windowHeight, s.lightingOn, s.blendingOn, s.texturingOn,
                         s.filteringOn, s.additiveAlphaOn, s.envModeIndex, s.angleX, s.angleY,
                         s.spinX, s.spinY, s.depthOffset, s.frameCount, s.framesPerSecond,
                         s.fpsIntervalStart, s.windowId, s.textureId, s.windowHidden,
                         s.fpsPauseStart, blendEnabled(), envMode());
}

std::string captured(void (*send)(int), int code) {
  testing::internal::CaptureStdout();
  send(code);
  return testing::internal::GetCapturedStdout();
}

void sendOrdinary(int code) {
  onKey(static_cast<unsigned char>(code), 0, 0);
}

void sendSpecial(int code) {
  onSpecialKey(code, 0, 0);
}

// The ordinary keys with a command, quit aside.
constexpr std::string_view kCommandKeys = " SsRrAaBbFfLlMmTt";

}  // namespace

using Keyboard = GlTest;

TEST_F(Keyboard, BlendingAndTextureModeChangeGlAtOnce) {
  press('b');
  EXPECT_EQ(scene.blendingOn, 1);
  EXPECT_TRUE(blendEnabled());
  press('B');
  EXPECT_EQ(scene.blendingOn, 0);
  EXPECT_FALSE(blendEnabled());

  // clang-format off
  struct Step { unsigned char key; int index; GLint mode; };
  constexpr Step kSteps[] = {
    {'m', 1, GL_MODULATE},
    {'M', 2, GL_BLEND},
    {'m', 3, GL_REPLACE},
    {'M', 0, GL_DECAL},  // the fourth press comes back to the start
  };
  // clang-format on
  for (const Step& step : kSteps) {
    press(step.key);
    EXPECT_EQ(scene.envModeIndex, step.index) << "after " << step.key;
    EXPECT_EQ(envMode(), step.mode) << "after " << step.key;
  }
}

// Each flag answers to both cases of its letter, and two presses restore 0. Only blending
// reaches GL at once; the other flags wait for the next frame to apply them.
TEST_F(Keyboard, EachFlagTogglesWithEitherCaseAndTwiceRestoresZero) {
  // clang-format off
  struct Flag { unsigned char lower, upper; int SceneState::*field; };
  constexpr Flag kFlags[] = {
    {'a', 'A', &SceneState::additiveAlphaOn},
    {'b', 'B', &SceneState::blendingOn},
    {'f', 'F', &SceneState::filteringOn},
    {'l', 'L', &SceneState::lightingOn},
    {'t', 'T', &SceneState::texturingOn},
  };
  // clang-format on
  const auto glModes = [] {
    GLint minFilter = 0, blendDst = 0;
    gfx::glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    gfx::glGetIntegerv(GL_BLEND_DST, &blendDst);
    return std::make_tuple(gfx::glIsEnabled(GL_LIGHTING), gfx::glIsEnabled(GL_TEXTURE_2D),
                           gfx::glIsEnabled(GL_DEPTH_TEST), minFilter, blendDst);
  };
  const auto glBefore = glModes();
  for (const Flag& flag : kFlags) {
    const unsigned char orders[2][2] = {{flag.lower, flag.upper}, {flag.upper, flag.lower}};
    for (const auto& [first, second] : orders) {
      press(first);
      EXPECT_EQ(scene.*flag.field, 1) << "after " << first;
      press(second);
      EXPECT_EQ(scene.*flag.field, 0) << "after " << first << second;
    }
  }
  EXPECT_EQ(glModes(), glBefore);
}

TEST_F(Keyboard, ReverseNegatesTheSpinsAndDoesNothingWhenStopped) {
  scene.spinX = 0.25f;
  press('r');
  EXPECT_EQ(scene.spinX, -0.25f);
  EXPECT_EQ(scene.spinY, -0.5f);
  press('R');
  EXPECT_EQ(scene.spinX, 0.25f);
  EXPECT_EQ(scene.spinY, 0.5f);

  press('s');
  const auto stopped = observable();
  press('r');
  EXPECT_EQ(observable(), stopped);
}

// After a stop the cube keeps its orientation; one arrow then turns it about one axis only.
TEST_F(Keyboard, StopThenOneArrowSpinsAboutOneAxis) {
  // clang-format off
  struct Arrow { int key; float spinX, spinY; };
  constexpr Arrow kArrows[] = {
    {GLUT_KEY_LEFT,   0.0f,  -0.01f},
    {GLUT_KEY_UP,    -0.01f,  0.0f },
    {GLUT_KEY_RIGHT,  0.0f,   0.01f},
    {GLUT_KEY_DOWN,   0.01f,  0.0f },
  };
  // clang-format on
  scene.angleX = 12.5f;
  scene.angleY = -40.0f;
  for (unsigned char stop : {' ', 's', 'S'}) {
    for (const Arrow& arrow : kArrows) {
      scene.spinX = 3.0f;
      press(stop);
      EXPECT_EQ(scene.spinX, 0.0f);
      EXPECT_EQ(scene.spinY, 0.0f);
      pressSpecial(arrow.key);
      EXPECT_EQ(scene.spinX, arrow.spinX) << "stop " << stop << ", arrow " << arrow.key;
      EXPECT_EQ(scene.spinY, arrow.spinY) << "stop " << stop << ", arrow " << arrow.key;
    }
  }
  EXPECT_EQ(scene.angleX, 12.5f);
  EXPECT_EQ(scene.angleY, -40.0f);
}

TEST_F(Keyboard, PageKeysMoveTheCubeWithoutLimit) {
  pressSpecial(GLUT_KEY_PAGE_DOWN, 100);
  EXPECT_NEAR(scene.depthOffset, 0.0f, 1e-4f);  // 100 single-precision steps of 0.05
  pressSpecial(GLUT_KEY_PAGE_DOWN);
  EXPECT_GT(scene.depthOffset, 0.0f);
  pressSpecial(GLUT_KEY_PAGE_DOWN, 1000);
  EXPECT_NEAR(scene.depthOffset, 50.05f, 1e-2f);

  pressSpecial(GLUT_KEY_PAGE_UP, 1101 + 200);
  EXPECT_NEAR(scene.depthOffset, -15.0f, 1e-2f);
}

// Every ordinary code but the quit keys: a bound code acts and prints nothing, any other
// prints its diagnostic with the code in decimal and changes nothing, in the scene or in GL.
TEST_F(Keyboard, EveryOrdinaryCodeActsOrReportsItself) {
  scene.spinX = 0.25f;  // so that stop and reverse both have something to change
  const SceneState start = scene;
  EXPECT_EQ(captured(sendOrdinary, 'x'), "KP: No action for 120.\n");
  for (int code = 0; code <= 255; ++code) {
    if (isQuitKey(code))
      continue;
    setScene(start);  // every key meets the same start
    const auto before = observable();
    const std::string output = captured(sendOrdinary, code);
    if (kCommandKeys.find(static_cast<char>(code)) == std::string_view::npos) {
      EXPECT_EQ(output, "KP: No action for " + std::to_string(code) + ".\n");
      EXPECT_EQ(observable(), before) << "key " << code;
    } else {
      EXPECT_EQ(output, "") << "key " << code;
      EXPECT_NE(observable(), before) << "key " << code;
    }
  }
}

TEST_F(Keyboard, EverySpecialCodeActsOrReportsItself) {
  const SceneState start = scene;
  EXPECT_EQ(captured(sendSpecial, GLUT_KEY_HOME), "SKP: No action for 106.\n");
  EXPECT_EQ(captured(sendSpecial, GLUT_KEY_F1), "SKP: No action for 1.\n");
  for (int code : glutSpecialCodes()) {
    setScene(start);  // every key meets the same start
    const auto before = observable();
    const std::string output = captured(sendSpecial, code);
    if (code >= GLUT_KEY_LEFT && code <= GLUT_KEY_PAGE_DOWN) {
      EXPECT_EQ(output, "") << "special key " << code;
      EXPECT_NE(observable(), before) << "special key " << code;
    } else {
      EXPECT_EQ(output, "SKP: No action for " + std::to_string(code) + ".\n");
      EXPECT_EQ(observable(), before) << "special key " << code;
    }
  }
}

// A long run of bound commands from a fixed seed; the invariants hold after every one.
TEST_F(Keyboard, InvariantsHoldAfterARandomRunOfCommands) {
  constexpr int kSpecialCount = GLUT_KEY_PAGE_DOWN - GLUT_KEY_LEFT + 1;
  constexpr int kChoices = static_cast<int>(kCommandKeys.size()) + kSpecialCount;
  std::mt19937 random(20261220);
  std::uniform_int_distribution<int> pick(0, kChoices - 1);
  for (int step = 0; step < 20000; ++step) {
    const int choice = pick(random);
    if (choice < static_cast<int>(kCommandKeys.size())) {
      press(kCommandKeys[choice]);
    } else {
      pressSpecial(GLUT_KEY_LEFT + choice - static_cast<int>(kCommandKeys.size()));
    }
    ASSERT_TRUE(sceneInvariantsHold()) << "after command " << step;
  }
}

using KeyboardDeathTest = GlTest;

// Quitting ends the process, so it runs in a child; the child reports from its exit handlers
// whether the window was already gone.
TEST_F(KeyboardDeathTest, QuitKeysDestroyTheWindowAndExitWithOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const unsigned char key : kQuitKeys) {
    EXPECT_EXIT(
        {
          std::atexit([] { std::fprintf(stderr, "current window %d\n", gfx::glutGetWindow()); });
          press(key);
        },
        testing::ExitedWithCode(1), "current window 0")
        << "key " << static_cast<int>(key);
  }
}
