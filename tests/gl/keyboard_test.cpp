// The keyboard callbacks in a real context: what each command does to the scene and to GL,
// the diagnostics of unbound keys, every code GLUT can report, and the quit keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "gfx/gl_test_api.h"
#include "input/keyboard.h"
#include "scene/scene_state.h"
#include "tests/gl/gl_test_support.h"
#include "tests/gl/scene_invariants.h"

namespace {

void press(unsigned char letter, int times = 1) {
  send(key(letter), times);
}

void pressSpecial(int code, int times = 1) {
  send(specialKey(code), times);
}

// Everything a key could change: the whole scene state and the GL state, which the blending
// and texture-mode commands set at once. A field added to SceneState changes its size and
// stops the build here until it is listed below, and the count with it.
static_assert(sizeof(SceneState) == 20 * 4, "observable() must list every field of SceneState");
auto observable() {
  const SceneState& s = scene;
  return std::make_tuple(s.windowWidth, s.windowHeight, s.lightingOn, s.blendingOn, s.texturingOn,
                         s.filteringOn, s.additiveAlphaOn, s.envModeIndex, s.angleX, s.angleY,
                         s.spinX, s.spinY, s.depthOffset, s.frameCount, s.framesPerSecond,
                         s.fpsIntervalStart, s.windowId, s.textureId, s.windowHidden,
                         s.fpsPauseStart, GlState::read());
}

// The keys with a command, quit aside, as the bindings give them (the unit tests prove those).
std::vector<Key> commandKeys() {
  std::vector<Key> keys;
  for (const Key k : everyKey()) {
    if (commandFor(k) != KeyCommand::None && !isQuitKey(k))
      keys.push_back(k);
  }
  return keys;
}

}  // namespace

using Keyboard = GlTest;

TEST_F(Keyboard, BlendingAndTextureModeChangeGlAtOnce) {
  press('b');
  EXPECT_EQ(scene.blendingOn, 1);
  EXPECT_TRUE(GlState::read().isEnabled(GL_BLEND));
  press('B');
  EXPECT_EQ(scene.blendingOn, 0);
  EXPECT_FALSE(GlState::read().isEnabled(GL_BLEND));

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
    EXPECT_EQ(GlState::read().envMode, step.mode) << "after " << step.key;
  }
}

// Each mode answers to both cases of its letter: a flag's two presses restore 0, a mode with
// names comes back to its first after a press for each. Only what a mode's key sets at once
// (blending, the texture-environment mode) reaches GL before the next frame, and it follows
// each press.
TEST_F(Keyboard, EachModeSwitchesWithEitherCaseAndComesBack) {
  for (const Mode& mode : kModes) {
    SCOPED_TRACE(testing::Message() << "the " << mode.name << " mode");
    const unsigned char lower = mode.key, upper = mode.key - 'a' + 'A';
    const int presses = mode.names != nullptr ? mode.nameCount : 2;
    for (const unsigned char first : {lower, upper}) {
      const GlState glBefore = GlState::read();
      for (int i = 1; i <= presses; ++i) {
        press(i % 2 == 1 ? first : (first == lower ? upper : lower));
        EXPECT_EQ(scene.*mode.member, i % presses)
            << "after " << i << " presses, " << first << " first";
        GlState expected = glBefore;
        if (mode.atOnce.what == KeyGl::Enable) {
          expected.setEnabled(mode.atOnce.capability, i % presses != 0);
        } else if (mode.atOnce.what == KeyGl::TextureEnvMode) {
          expected.envMode = envModeValues[i % presses];
        }
        EXPECT_EQ(GlState::read(), expected) << "after " << i << " presses, " << first << " first";
      }
    }
  }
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

// Every code GLUT can report but the quit keys: a code with a command acts and prints nothing;
// any other prints its diagnostic, ordinary and special keys each in their own words with the
// code in decimal, and changes nothing, in the scene or in GL.
TEST_F(Keyboard, EveryCodeActsOrReportsItself) {
  // clang-format off
  const std::pair<Key, const char*> kDiagnostics[] = {
    {key('x'),                  "KP: No action for 120.\n"},
    {specialKey(GLUT_KEY_HOME), "SKP: No action for 106.\n"},
    {specialKey(GLUT_KEY_F1),   "SKP: No action for 1.\n"},
  };
  // clang-format on
  for (const auto& [k, line] : kDiagnostics) EXPECT_EQ(printedBy(k), line);

  scene.spinX = 0.25f;  // so that stop and reverse both have something to change
  const SceneState start = scene;
  for (const Key k : everyKey()) {
    if (isQuitKey(k))
      continue;
    setScene(start);  // every key meets the same start
    const auto before = observable();
    const std::string output = printedBy(k);
    if (commandFor(k) == KeyCommand::None) {
      const char* prefix = k.kind == Key::Special ? "SKP" : "KP";
      EXPECT_EQ(output, prefix + (": No action for " + std::to_string(k.code) + ".\n"));
      EXPECT_EQ(observable(), before) << k;
    } else {
      EXPECT_EQ(output, "") << k;
      EXPECT_NE(observable(), before) << k;
    }
  }
}

// A long run of bound commands from a fixed seed; the invariants hold after every one.
TEST_F(Keyboard, InvariantsHoldAfterARandomRunOfCommands) {
  const std::vector<Key> keys = commandKeys();
  std::mt19937 random(20261220);
  std::uniform_int_distribution<size_t> pick(0, keys.size() - 1);
  for (int step = 0; step < 20000; ++step) {
    const Key k = keys[pick(random)];
    send(k);
    ASSERT_TRUE(sceneInvariantsHold()) << "after command " << step << " (" << k << ")";
  }
}

using KeyboardDeathTest = GlTest;

// Quitting ends the process, so it runs in a child; the child reports from its exit handlers
// whether the window was already gone.
TEST_F(KeyboardDeathTest, QuitKeysDestroyTheWindowAndExitWithOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const Key k : kQuitKeys) {
    EXPECT_EXIT(
        {
          std::atexit([] { std::fprintf(stderr, "current window %d\n", gfx::glutGetWindow()); });
          send(k);
        },
        testing::ExitedWithCode(1), "current window 0")
        << k;
  }
}
