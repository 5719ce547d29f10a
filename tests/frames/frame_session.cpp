// A scripted session of the demo, drawn in-process by the program's own callbacks, every mode
// of kModes among its keys, its frames read back and written to the file named on the command
// line. Built for Linux and for Windows,
// the same session writes the same bytes on the same Mesa (tests/e2e_windows/frames_test.cpp).
// Fewer than 100 frames, so the frame-rate figure, the one thing that follows the clock, stays
// at its first value. Standard GLUT options such as -geometry come before the file.
#include <cstdio>
#include <vector>

#include "gfx/gl_test_api.h"
#include "input/keyboard.h"
#include "render/frame.h"
#include "scene/modes.h"
#include "scene/scene_state.h"
#include "tests/frames/scripted_window.h"

namespace {

// One step: an ordinary key (special 0) or a special key (special 1), then frames.
struct Step {
  int special;
  int key;
  int frames;
};

// Every mode, each spin and depth key, stop and reverse: 2 to 4 frames after each.
// clang-format off
constexpr Step kSteps[] = {
  {0, 0,                   3},
  {1, GLUT_KEY_RIGHT,      2}, {1, GLUT_KEY_UP,        2}, {0, 'l',                 3},
  {0, 't',                 3}, {0, 'f',                3}, {0, 'm',                 2},
  {0, 'm',                 2}, {0, 'm',                2}, {0, 'b',                 3},
  {0, 'a',                 3}, {0, 'A',                2}, {1, GLUT_KEY_PAGE_UP,    2},
  {1, GLUT_KEY_PAGE_DOWN,  2}, {1, GLUT_KEY_PAGE_DOWN, 2}, {0, 'r',                 3},
  {1, GLUT_KEY_LEFT,       2}, {1, GLUT_KEY_DOWN,      2}, {0, 's',                 3},
  {0, 'B',                 2}, {0, 'L',                2}, {0, 'x',                 2},
};
// clang-format on

// The session switches every mode of kModes, one with names through each of them, so that the
// frame comparisons on every platform cover it.
constexpr bool switchesEveryMode() {
  for (int row = 0; row < kModeCount; ++row) {
    int presses = 0;
    for (const Step& step : kSteps) {
      presses += step.special == 0 && modeRowOfKey(step.key) == row ? 1 : 0;
    }
    if (presses < (kModes[row].names != nullptr ? kModes[row].nameCount - 1 : 1)) {
      return false;
    }
  }
  return true;
}
static_assert(switchesEveryMode(),
              "a mode that the session does not switch, or not through each of its names: add "
              "its key to kSteps, where the frames show it");

}  // namespace

int main(int argc, char** argv) {
  std::FILE* out = scripted::openSession(&argc, argv, "cubedemo frame session",
                                         "frame_session [GLUT options] FILE");
  std::vector<unsigned char> pixels;
  for (const Step& step : kSteps) {
    if (step.key != 0 && step.special != 0) {
      onSpecialKey(step.key, 0, 0);
    } else if (step.key != 0) {
      onKey(static_cast<unsigned char>(step.key), 0, 0);
    }
    for (int frame = 0; frame < step.frames; ++frame) {
      pixels.resize(static_cast<size_t>(scene.windowWidth) * scene.windowHeight * 4);
      // Read back before the swap, where the frame is whole; displayFrame then draws the same
      // frame again, swaps, turns the cube and counts the frame as the demo does.
      drawFrame();
      gfx::glReadBuffer(GL_BACK);
      gfx::glPixelStorei(GL_PACK_ALIGNMENT, 1);
      gfx::glReadPixels(0, 0, scene.windowWidth, scene.windowHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels.data());
      std::fwrite(pixels.data(), 1, pixels.size(), out);
      displayFrame();
    }
  }
  return std::fclose(out) == 0 ? 0 : 4;
}
