// The status overlay in a real window: where its lines and panel fall, their colours opaque and
// blended, how they follow the window's size and the mode flags, and the GL state the overlay
// leaves behind.
#include "render/status_overlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "gfx/gl_test_api.h"
#include "input/keyboard.h"
#include "render/frame.h"
#include "scene/modes.h"
#include "scene/scene_state.h"
#include "tests/gl/gl_test_support.h"

namespace {

// The window has no alpha channel worth asserting on, so colours compare without it: Frame
// reads every pixel as opaque.
// clang-format off
constexpr Rgba kBackground  = { 26,  26,  26, 255};  // clear colour 0.1
constexpr Rgba kPanel       = { 51,  51,  51, 255};  // 0.2
constexpr Rgba kStatusGreen = {153, 255, 153, 255};  // 0.6, 1.0, 0.6
constexpr Rgba kRateRed     = {230,  51,  51, 255};  // 0.9, 0.2, 0.2
// clang-format on

// Starting points of the status lines, one for each mode, the lowest at 2 and each next one 12
// pixels above it.
constexpr int kLineCount = kModeCount;
constexpr int lineY(int line) {
  return 2 + 12 * line;
}
// A Helvetica 12 line reaches 3 rows below its starting point and 8 above it, so the lines' boxes
// tile the rows from 0 up exactly; every status line ends left of kTextRight.
constexpr int kBelowStart = 3;
constexpr int kAboveStart = 8;
constexpr int kTextRight = 150;

// The back buffer of the frame just drawn, before any swap.
class Frame {
 public:
  Frame() : width_(scene.windowWidth), height_(scene.windowHeight), pixels_(readBackBuffer()) {}
  int width() const { return width_; }
  int height() const { return height_; }
  Rgba at(int x, int y) const {
    const Rgba& p = pixels_[static_cast<size_t>(y) * width_ + x];
    return {p.r, p.g, p.b, 255};
  }

 private:
  int width_;
  int height_;
  std::vector<Rgba> pixels_;
};

Frame drawAndRead() {
  drawFrame();
  return Frame();
}

// Behind the eye the cube is clipped away whole, so every pixel the overlay leaves alone is the
// clear colour and every flag can change without the cube changing with it.
void hideCube() {
  scene.depthOffset = 10.0f;
}

// The status line whose box holds the pixel, or -1.
int statusLineAt(int x, int y) {
  if (x >= kTextRight) {
    return -1;
  }
  for (int line = 0; line < kLineCount; ++line) {
    if (y >= lineY(line) - kBelowStart && y <= lineY(line) + kAboveStart) {
      return line;
    }
  }
  return -1;
}

// 140 by 14 pixels, 2 below the top edge: x 6 to 145 and y from height-16 to height-3.
bool onPanel(int x, int y, int height) {
  return x >= 6 && x <= 145 && y >= height - 16 && y <= height - 3;
}

// With blending off and the cube hidden: status lines are pale green on the clear colour, the panel
// is opaque grey under red text, and nothing else is drawn, so the panel's edges are pinned by the
// pixels just outside them.
void expectOpaqueLayout(const Frame& frame) {
  int green[kLineCount] = {};
  int red = 0;
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) {
      const Rgba c = frame.at(x, y);
      const int line = statusLineAt(x, y);
      if (onPanel(x, y, frame.height())) {
        ASSERT_TRUE(c == kPanel || c == kRateRed) << c << " on the panel at " << x << "," << y;
        red += c == kRateRed;
      } else if (line >= 0) {
        ASSERT_TRUE(c == kBackground || c == kStatusGreen) << c << " at " << x << "," << y;
        green[line] += c == kStatusGreen;
      } else {
        ASSERT_EQ(c, kBackground) << "at " << x << "," << y;
      }
    }
  }
  for (int line = 0; line < kLineCount; ++line) EXPECT_GT(green[line], 0) << "line " << line;
  EXPECT_GT(red, 0);
}

using StatusOverlay = GlTest;

TEST_F(StatusOverlay, OpaqueLinesAndPanelInTheirPlaces) {
  hideCube();
  expectOpaqueLayout(drawAndRead());
}

TEST_F(StatusOverlay, PanelFollowsTheTopEdgeAndLinesStayBottomLeft) {
  hideCube();
  const Frame before = drawAndRead();
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{400, 200}, Size{250, 420}}) {
    SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
    resizeWindow(size.width, size.height);
    const Frame after = drawAndRead();
    expectOpaqueLayout(after);
    for (int y = 0; y <= lineY(kLineCount - 1) + kAboveStart; ++y) {
      for (int x = 0; x < kTextRight; ++x) {
        ASSERT_EQ(after.at(x, y), before.at(x, y)) << "at " << x << "," << y;
      }
    }
  }
}

TEST_F(StatusOverlay, LinesStartingAboveTheTopEdgeAreNotDrawn) {
  hideCube();
  const Frame tall = drawAndRead();
  // A line starting exactly on the top edge is drawn, and only its descenders can show: the
  // underscore of "GL_DECAL" at height 2 and the g of "Light" at 38. One row lower, neither.
  struct Case {
    int height;
    int linesDrawn;  // status lines from the bottom
    bool rateLineDrawn;
  };
  constexpr Case kCases[] = {
      {1, 0, false}, {2, 1, false}, {13, 1, false}, {14, 2, true},
      {30, 3, true}, {37, 3, true}, {38, 4, true},  {50, 5, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "height " << c.height);
    resizeWindow(300, c.height);
    const Frame low = drawAndRead();
    int red = 0;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < low.width(); ++x) {
        if (onPanel(x, y, c.height)) {
          red += low.at(x, y) == kRateRed;
          continue;
        }
        const int line = statusLineAt(x, y);
        const Rgba expected = line >= 0 && line < c.linesDrawn ? tall.at(x, y) : kBackground;
        ASSERT_EQ(low.at(x, y), expected) << "at " << x << "," << y;
      }
    }
    EXPECT_EQ(red > 0, c.rateLineDrawn);
  }
}

TEST_F(StatusOverlay, BlendedPanelMixesWithWhatLiesBehind) {
  applyCommand(KeyCommand::switchMode(modeRowOfKey('b')));
  struct Case {
    bool additive;
    double behindWeight;  // blend factor of the destination: 1 - alpha, or one
  };
  for (const Case c : {Case{false, 0.25}, Case{true, 1.0}}) {
    SCOPED_TRACE(c.additive ? "additive" : "over");
    scene.additiveAlphaOn = c.additive;
    const Frame frame = drawAndRead();
    const int top = frame.height();
    // Right of the panel nothing but the clear colour lies behind it.
    const Rgba behind = frame.at(150, top - 10);
    ASSERT_EQ(behind, kBackground);
    const auto mix = [&](int panel, int back) {
      return static_cast<std::uint8_t>(std::lround(0.75 * panel + c.behindWeight * back));
    };
    const Rgba expected{mix(kPanel.r, behind.r), mix(kPanel.g, behind.g), mix(kPanel.b, behind.b),
                        255};
    // Rows below and above the frame-rate text, edge to edge.
    for (const int y : {top - 16, top - 15, top - 4, top - 3}) {
      for (int x = 6; x <= 145; ++x) ASSERT_EQ(frame.at(x, y), expected) << "at " << x << "," << y;
    }
  }
}

// Each mode's line is its row's of kModes, from the lowest up.
TEST_F(StatusOverlay, SwitchingAModeChangesOnlyItsOwnLine) {
  hideCube();
  // The scene's values alone: the keys of blending and the texture-environment mode also change
  // GL state that every pixel of the frame shows.
  for (int line = 0; line < kModeCount; ++line) {
    const Mode& mode = kModes[line];
    SCOPED_TRACE(testing::Message() << "the " << mode.name << " mode's line " << line);
    const Frame before = drawAndRead();
    scene.*mode.member = 1;
    const Frame after = drawAndRead();
    scene.*mode.member = 0;
    int changed = 0;
    for (int y = 0; y < after.height(); ++y) {
      for (int x = 0; x < after.width(); ++x) {
        if (after.at(x, y) == before.at(x, y)) {
          continue;
        }
        ASSERT_EQ(statusLineAt(x, y), line) << "changed at " << x << "," << y;
        ++changed;
      }
    }
    EXPECT_GT(changed, 0);
  }
}

using StatusOverlayState = GlTest;

TEST_F(StatusOverlayState, LeavesWhatTheNextFrameExpects) {
  ASSERT_NE(scene.textureId, 0u);
  // A texture-environment mode other than the initial one, so a restore to the default shows.
  gfx::glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  gfx::glMatrixMode(GL_PROJECTION);
  gfx::glPushMatrix();  // a depth of 2, so a pop too many or too few shows
  // What the next frame expects: the projection, its stack and the texture as they were, the
  // projection current, the model-view matrix the identity, and the cube's modes off.
  GlState expected = GlState::read();
  ASSERT_EQ(expected.projectionDepth, 2);
  ASSERT_EQ(expected.envMode, GL_MODULATE);
  ASSERT_EQ(static_cast<GLuint>(expected.textureBinding), scene.textureId);
  expected.modelview = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  for (const Mode& mode : kModes) {
    if (frameCapability(mode) != 0)
      expected.setEnabled(frameCapability(mode), false);
  }

  for (const bool blending : {false, true}) {
    SCOPED_TRACE(blending ? "blending on" : "blending off");
    if (blending) {
      gfx::glEnable(GL_BLEND);
    }
    gfx::glMatrixMode(GL_MODELVIEW);
    gfx::glLoadIdentity();
    gfx::glTranslatef(0.0f, 0.0f, -5.0f);
    gfx::glRotatef(30.0f, 1.0f, 0.0f, 0.0f);
    for (const Mode& mode : kModes) {
      if (frameCapability(mode) != 0)
        gfx::glEnable(frameCapability(mode));
    }

    drawStatusOverlay();

    expected.setEnabled(GL_BLEND, blending);
    GlState left = GlState::read();
    left.colour = expected.colour;  // the last line's colour: every face of the cube sets its own
    EXPECT_EQ(left, expected);
  }
}

}  // namespace
