// Hostile input in a real context: a long random stream of every key code GLUT can report,
// with resizes from 1 by 1 to 4096 by 4096 and to zero height, and frames drawn in between.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <iterator>
#include <random>
#include <vector>

#include "app/gl_setup.h"
#include "input/keyboard.h"
#include "render/frame.h"
#include "scene/scene_state.h"
#include "tests/gl/gl_test_support.h"
#include "tests/gl/scene_invariants.h"

namespace {

// Sends standard output to /dev/null while it lives, so that the diagnostics of 100,000 keys
// do not flood the test log; gtest's own messages come after it has gone.
class StdoutSink {
 public:
  StdoutSink() : saved_(dup(STDOUT_FILENO)) {
    std::fflush(stdout);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    close(null);
  }
  ~StdoutSink() {
    std::fflush(stdout);
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
  }
  StdoutSink(const StdoutSink&) = delete;
  StdoutSink& operator=(const StdoutSink&) = delete;

 private:
  int saved_;
};

// Every key GLUT can report but the three that quit.
std::vector<Key> allKeysButQuit() {
  std::vector<Key> keys;
  for (const Key key : everyKey()) {
    if (!isQuitKey(key))
      keys.push_back(key);
  }
  return keys;
}

constexpr int kCommands = 100000;
constexpr int kCommandsPerResize = 100;  // 1,000 resizes, each followed by a frame
constexpr int kMaxSize = 4096;

// The first sizes are the extremes; the rest are random, one in ten with a height of 0.
// clang-format off
constexpr int kEdgeSizes[][2] = {
  {       1,        1}, {kMaxSize, kMaxSize}, {       1, kMaxSize}, {kMaxSize,        1},
  {     400,        0}, {       1,        0}, {kMaxSize,        0}, {       0,      300},
  {       0,        0}, {     300,      300},
};
// clang-format on

// The invariants, and the size onReshape was last given, with 0 height replaced by 1.
testing::AssertionResult everythingHolds(int width, int height) {
  if (testing::AssertionResult ok = sceneInvariantsHold(); !ok)
    return ok;
  const int expectedHeight = height == 0 ? 1 : height;
  if (scene.windowWidth == width && scene.windowHeight == expectedHeight)
    return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "window " << scene.windowWidth << " by " << scene.windowHeight << " after a reshape to "
         << width << " by " << height;
}

testing::AssertionResult runHostileStream() {
  const std::vector<Key> keys = allKeysButQuit();
  std::mt19937 random(6);
  std::uniform_int_distribution<size_t> pickKey(0, keys.size() - 1);
  std::uniform_int_distribution<int> pickSize(1, kMaxSize);
  std::uniform_int_distribution<int> pickTenth(0, 9);

  int resizes = 0;
  int width = scene.windowWidth, height = scene.windowHeight;
  for (int step = 0; step < kCommands; ++step) {
    const Key key = keys[pickKey(random)];
    send(key);
    if (testing::AssertionResult ok = everythingHolds(width, height); !ok)
      return ok << " after command " << step << " (" << key << ")";
    if (step % kCommandsPerResize != kCommandsPerResize - 1)
      continue;

    if (resizes < static_cast<int>(std::size(kEdgeSizes))) {
      width = kEdgeSizes[resizes][0];
      height = kEdgeSizes[resizes][1];
    } else {
      width = pickSize(random);
      height = pickTenth(random) == 0 ? 0 : pickSize(random);
    }
    ++resizes;
    onReshape(width, height);
    if (testing::AssertionResult ok = everythingHolds(width, height); !ok)
      return ok << " after resize " << resizes;
    displayFrame();
    if (testing::AssertionResult ok = everythingHolds(width, height); !ok)
      return ok << " after the frame following resize " << resizes;
  }
  return testing::AssertionSuccess();
}

}  // namespace

using HostileInput = GlTest;

TEST_F(HostileInput, InvariantsHoldThroughRandomKeysResizesAndFrames) {
  testing::AssertionResult result = testing::AssertionSuccess();
  {
    StdoutSink sink;
    result = runHostileStream();
  }
  EXPECT_TRUE(result);
}
