// A scripted session of the demo, drawn in-process by the program's own callbacks, every mode
// of kModes among its keys, its frames read back and written to the file named on the command
// line. Built for Linux and for Windows,
// the same session writes the same bytes on the same Mesa (tests/e2e_windows/frames_test.cpp).
// Fewer than 100 frames, so the frame-rate figure, the one thing that follows the clock, stays
// at its first value. Standard GLUT options such as -geometry come before the file.
#include <cstdio>
#include <iterator>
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

// The depth, reverse, spin and stop keys, with the modes on.
// clang-format off
constexpr Step kMotion[] = {
  {1, GLUT_KEY_PAGE_UP,   2}, {1, GLUT_KEY_PAGE_DOWN, 2}, {1, GLUT_KEY_PAGE_DOWN, 2},
  {0, 'r',                3}, {1, GLUT_KEY_LEFT,      2}, {1, GLUT_KEY_DOWN,      2},
  {0, 's',                3},
};
// clang-format on

// A first frame and the spin about both axes; every flag of kModes switched on in the table's
// order, then every mode with names stepped through them all, so that each shows over all the
// flags; the motion keys; every mode switched back by its capital; a key without a command.
std::vector<Step> sessionSteps() {
  std::vector<Step> steps = {{0, 0, 3}, {1, GLUT_KEY_RIGHT, 2}, {1, GLUT_KEY_UP, 2}};
  for (const Mode& mode : kModes) {
    if (mode.names == nullptr) {
      steps.push_back({0, mode.key, 3});
    }
  }
  for (const Mode& mode : kModes) {
    for (int name = 1; name < mode.nameCount; ++name) {
      steps.push_back({0, mode.key, 2});
    }
  }
  steps.insert(steps.end(), std::begin(kMotion), std::end(kMotion));
  for (const Mode& mode : kModes) {
    steps.push_back({0, mode.key - 'a' + 'A', 2});
  }
  steps.push_back({0, 'x', 2});
  return steps;
}

}  // namespace

int main(int argc, char** argv) {
  scripted::openWindow(&argc, argv, "cubedemo frame session");
  if (argc != 2) {  // what GLUT left of the command line
    std::fprintf(stderr, "usage: frame_session [GLUT options] FILE\n");
    return 2;
  }

  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) {
    return 3;
  }
  std::vector<unsigned char> pixels;
  for (const Step& step : sessionSteps()) {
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
