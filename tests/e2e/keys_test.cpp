// Real key events from the X server, typed into the running binary's window, and what they do
// to the picture and to standard output.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include "tests/e2e/picture_changes.h"
#include "tests/e2e/running_demo.h"

namespace e2e {
namespace {

// Mode keys change far more than this: the stopped cube covers some 40,000 pixels.
constexpr int kClearChange = 5000;

// The demo on a display of its own, once it draws. The tests watch the picture below the
// frame-rate panel: the panel's frame count changes with every frame drawn, while everything
// below it stays the same once the cube stops, because llvmpipe draws the same pixels for the
// same state.
class Keys : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(demo_.awaitWindow());
    // The banner comes just before the event loop; until its first frame the window is blank,
    // and a blank window would pass for a stopped cube.
    waitUntilChangedFrom(waitUntilChangedFrom(grab()));
  }

  void press(KeySym key) { demo_.press(key); }
  Image grab() { return grabWindow(demo_.x(), demo_.window()); }

  // Polls the picture below the panel until `done(picture)`; the last picture, or a failure.
  template <typename Done>
  Image waitForPicture(const char* what, Done done) {
    Image picture{};
    waitUntil(
        [&] {
          picture = grab();
          return done(picture);
        },
        kPatience, what);
    return picture;
  }

  // Still means unchanged through two new frames, each told by a new count on the panel: two
  // grabs alike prove nothing while frames come slower than we grab.
  Image waitUntilStill() {
    Image previous = grab();
    int stillFrames = 0;
    return waitForPicture("the cube to stop", [&](const Image& picture) {
      if (differingPixels(previous, picture, framePanel(picture)) != 0) {
        const bool still = differingPixels(previous, picture, belowFramePanel(picture)) == 0;
        stillFrames = still ? stillFrames + 1 : 0;
        previous = picture;
      }
      return stillFrames == 2;
    });
  }

  Image waitUntilChangedFrom(const Image& before) {
    return waitForPicture("the picture to change", [&](const Image& picture) {
      return differingPixels(before, picture, belowFramePanel(picture)) != 0;
    });
  }

  void waitUntilBackTo(const Image& before) {
    waitForPicture("the picture to return", [&](const Image& picture) {
      return differingPixels(before, picture, belowFramePanel(picture)) == 0;
    });
  }

  void quit() {
    press(XK_Escape);
    EXPECT_EQ(demo_.process().waitForExit(), 1);
    EXPECT_EQ(demo_.process().err(), "");
  }

  RunningDemo demo_;
};

// Stop, texturing and blending each answer to both cases of their letter. Each mode key
// changes the stopped cube at once, and pressing it again brings back the very same pixels.
TEST_F(Keys, LettersWorkInEitherCase) {
  press(XK_s);
  const Image stopped = waitUntilStill();

  struct Toggle {
    KeySym on, off;
  };
  for (const Toggle toggle : {Toggle{XK_T, XK_t}, Toggle{XK_b, XK_B}}) {
    SCOPED_TRACE(XKeysymToString(toggle.on));
    press(toggle.on);
    waitUntilChangedFrom(stopped);
    EXPECT_GT(differingPixels(stopped, waitUntilStill(), belowFramePanel(stopped)), kClearChange);
    press(toggle.off);
    waitUntilBackTo(stopped);
  }

  press(XK_Right);  // a spin of 0.01 degrees a frame about Y
  waitUntilChangedFrom(stopped);
  press(XK_S);
  waitUntilStill();
  quit();
}

// Keys without a command print their code, ordinary and special keys each in their own words,
// and leave the picture as it was.
TEST_F(Keys, UnboundKeysOnlyPrintTheirCode) {
  press(XK_space);  // stop, so that any change would show
  const Image stopped = waitUntilStill();

  // Each line must arrive before the next key: the demo flushes after every diagnostic.
  std::string expected = kBanner;
  for (const auto& [key, line] : {std::pair{XK_x, "KP: No action for 120.\n"},
                                  {XK_Home, "SKP: No action for 106.\n"},
                                  {XK_F1, "SKP: No action for 1.\n"}}) {
    press(key);
    expected += line;
    EXPECT_TRUE(demo_.process().waitForStdout(expected)) << "still waiting for " << line;
    EXPECT_EQ(demo_.process().out(), expected);
  }
  EXPECT_EQ(differingPixels(stopped, waitUntilStill(), belowFramePanel(stopped)), 0);
  quit();
}

}  // namespace
}  // namespace e2e
