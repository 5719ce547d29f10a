// In-process tests on one real GLUT window and Mesa context, shared by every test of the
// executable. The GlTest fixture makes each test start as the demo does, in any order and
// with any tests before it in the same process.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "render/status_overlay.h"
#include "scene/modes.h"
#include "scene/scene_state.h"
#include "tests/support/key.h"

// SetUp puts back what a fresh start has once initGraphics has run: the scene state's
// initial values (the window and texture identifiers kept), a 300 by 300 window whose
// reshape has been seen, the GL state that the demo and the tests change (capabilities,
// blend function, texture environment and filters, current colour, matrices and their
// stacks, GL_MODELVIEW current, viewport and projection), the overlay drawing composed text,
// and the glyphs captured anew. A suite takes it as `using Suite = GlTest;` with TEST_F, or
// as `class Suite : public GlTestWithParam<Case> {};` with TEST_P.
class GlTest : public testing::Test {
 protected:
  void SetUp() override;
};

template <typename Param>
class GlTestWithParam : public GlTest, public testing::WithParamInterface<Param> {};

// Puts `state` in the scene together with the GL state that the blending and texture-mode
// keys set at once, as if the keys had brought the scene there.
void setScene(const SceneState& state);

struct Rgba {
  std::uint8_t r, g, b, a;
  bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
// "(r, g, b)", for failure messages: the window has no alpha channel, so alpha is always 255.
std::ostream& operator<<(std::ostream& out, const Rgba& pixel);

// Reads the back buffer, where a frame is complete before its swap. Window pixels, origin at
// the bottom left.
Rgba pixelAt(int x, int y);
std::vector<Rgba> readBackBuffer();  // the whole window, bottom row first

// Whether two whole-window pictures are the same; if not, how many pixels differ, and the first.
testing::AssertionResult samePixels(const std::vector<Rgba>& a, const std::vector<Rgba>& b);

// The back buffer of one frame drawn with the overlay's text drawn `how`.
std::vector<Rgba> frameDrawnWith(OverlayText how);

// Resizes the real window through the X server and waits until onReshape has seen the size;
// the next frame is drawn into a back buffer of that size.
void resizeWindow(int width, int height);

// Handles whatever the X server has sent, without drawing a frame.
void pumpEvents();

// One integer of GL state, such as GL_MATRIX_MODE.
int queryInteger(unsigned name);

// The capabilities that the modes switch, each frame or at once (kModes): each once, in the
// table's order.
struct ModeCapabilities {
  std::array<GLenum, 2 * kModeCount> names{};
  int count = 0;
};
constexpr ModeCapabilities modeCapabilities() {
  ModeCapabilities found;
  const auto add = [&found](GLenum capability) {
    for (int i = 0; i < found.count; ++i) {
      if (found.names[i] == capability)
        return;
    }
    found.names[found.count++] = capability;
  };
  for (const Mode& mode : kModes) {
    if (frameCapability(mode) != 0)
      add(frameCapability(mode));
    if (mode.atOnce.what == KeyGl::Enable)
      add(mode.atOnce.capability);
  }
  return found;
}
inline constexpr ModeCapabilities kModeCapabilities = modeCapabilities();

// The GL state that the frame, the overlay, the keys and the captured font's proof set or put
// back, read in one go. A test compares two snapshots, or a snapshot with one it has changed to
// what it expects, with ==; a failure prints every field of both.
struct GlState {
  // Whether each of kModeCapabilities is enabled, in its order.
  std::array<bool, 2 * kModeCount> enabled;
  bool isEnabled(GLenum capability) const;
  void setEnabled(GLenum capability, bool on);

  int matrixMode, projectionDepth, modelviewDepth;
  int textureBinding, envMode, minFilter, blendSrc, blendDst, unpackAlignment;
  std::array<float, 4> colour;
  std::array<float, 16> projection, modelview;

  static GlState read();
  bool operator==(const GlState& o) const;
  bool operator!=(const GlState& o) const { return !(*this == o); }
};
void PrintTo(const GlState& state, std::ostream* out);

// Sends a key to the keyboard callbacks, as GLUT does when it is typed, `times` times over.
void send(Key key, int times = 1);
// What sending it once writes on standard output.
std::string printedBy(Key key);

// The keys that quit: Escape, Q and q.
constexpr Key kQuitKeys[] = {key(27), key('Q'), key('q')};
bool isQuitKey(Key key);
