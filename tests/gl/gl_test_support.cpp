// The window behind every in-process GL test, the fixture that resets it, and their main.
#include "tests/gl/gl_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <tuple>

#include "app/gl_setup.h"
#include "app/window.h"
#include "gfx/gl_test_api.h"
#include "input/keyboard.h"
#include "render/frame.h"
#include "render/status_overlay.h"
#include "scene/scene_state.h"
#ifndef _WIN32
#include "tests/support/private_display.h"
#endif
#include "tests/support/wait_until.h"

namespace {

// The size the X server last reported through the reshape callback: the real window's, which
// a test that calls onReshape itself does not change.
struct {
  int width = 0, height = 0;
} windowSeen;

void recordingReshape(int width, int height) {
  windowSeen = {width, height};
  onReshape(width, height);
}

// GLUT's display callback: frames are drawn by the tests themselves, never behind their back.
void ignoreRedisplay() {}

// Started by the first window when the test program finds no DISPLAY; its child processes,
// death tests among them, find DISPLAY set to it and share it.
#ifndef _WIN32
std::unique_ptr<support::PrivateDisplay> privateDisplay;
#endif

template <typename Done>
void pumpUntil(Done done, const char* what) {
  support::waitUntil(
      [&] {
        gfx::glutMainLoopEvent();
        return done();
      },
      support::kPatience, what);
}

// Pops a matrix stack down to its one matrix and makes that the identity.
void resetMatrixStack(GLenum mode, GLenum depthQuery) {
  gfx::glMatrixMode(mode);
  for (int depth = queryInteger(depthQuery); depth > 1; --depth) gfx::glPopMatrix();
  gfx::glLoadIdentity();
}

// Opened as a test environment, so that listing the tests needs no display.
class WindowEnvironment : public testing::Environment {
 public:
  WindowEnvironment(int* argc, char** argv) : argc_(argc), argv_(argv) {}
  void SetUp() override;

 private:
  int* argc_;
  char** argv_;
};

void WindowEnvironment::SetUp() {
  if (scene.windowId != 0) {
    return;  // GoogleTest sets environments up again for each repeat only if asked to
  }
#ifndef _WIN32
  // A Windows build runs under Wine, on the display that Wine was started on.
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    privateDisplay = std::make_unique<support::PrivateDisplay>();
    ASSERT_FALSE(privateDisplay->name().empty());
    setenv("DISPLAY", privateDisplay->name().c_str(), 1);
  }
#endif
  openWindow(argc_, argv_, "cubedemo tests", {ignoreRedisplay, nullptr, recordingReshape});
  pumpUntil([] { return windowSeen.width > 0; }, "the window to be mapped");
  gfx::glMatrixMode(GL_MODELVIEW);
}

}  // namespace

void setScene(const SceneState& state) {
  scene = state;
  applyKeyGlState();
}

void GlTest::SetUp() {
  SceneState fresh;
  fresh.windowId = scene.windowId;
  fresh.textureId = scene.textureId;

  resetMatrixStack(GL_TEXTURE, GL_TEXTURE_STACK_DEPTH);
  resetMatrixStack(GL_PROJECTION, GL_PROJECTION_STACK_DEPTH);
  resetMatrixStack(GL_MODELVIEW, GL_MODELVIEW_STACK_DEPTH);
  resizeWindow(fresh.windowWidth, fresh.windowHeight);
  onReshape(fresh.windowWidth, fresh.windowHeight);  // viewport, projection, GL_MODELVIEW
  setScene(fresh);

  // Left by initGraphics as GL starts them: the first frame sets each of them.
  for (const GLenum capability : {GL_TEXTURE_2D, GL_LIGHTING, GL_DEPTH_TEST}) {
    gfx::glDisable(capability);
  }
  gfx::glBlendFunc(GL_ONE, GL_ZERO);
  gfx::glBindTexture(GL_TEXTURE_2D, scene.textureId);
  gfx::glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLfloat{GL_NEAREST_MIPMAP_LINEAR});
  gfx::glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLfloat{GL_LINEAR});
  gfx::glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  gfx::glPixelStorei(GL_PACK_ALIGNMENT, 4);

  // A resize or a capture in a small window leaves glyphs that a fresh start would not have;
  // capturing again costs about a millisecond and needs the state set above.
  overlayText = OverlayText::Composed;
  ASSERT_TRUE(captureOverlayGlyphs()) << "the glyphs were not captured in the 300x300 window";
}

void pumpEvents() {
  for (int i = 0; i < 4; ++i) gfx::glutMainLoopEvent();
}

Rgba pixelAt(int x, int y) {
  Rgba pixel{};
  gfx::glReadBuffer(GL_BACK);
  gfx::glPixelStorei(GL_PACK_ALIGNMENT, 1);
  gfx::glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
  return pixel;
}

std::vector<Rgba> readBackBuffer() {
  std::vector<Rgba> pixels(static_cast<size_t>(scene.windowWidth) * scene.windowHeight);
  gfx::glReadBuffer(GL_BACK);
  gfx::glPixelStorei(GL_PACK_ALIGNMENT, 1);
  gfx::glReadPixels(0, 0, scene.windowWidth, scene.windowHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels.data());
  return pixels;
}

std::ostream& operator<<(std::ostream& out, const Rgba& pixel) {
  return out << "(" << int{pixel.r} << ", " << int{pixel.g} << ", " << int{pixel.b} << ")";
}

testing::AssertionResult samePixels(const std::vector<Rgba>& a, const std::vector<Rgba>& b) {
  if (a.size() != b.size()) {
    return testing::AssertionFailure() << a.size() << " pixels against " << b.size();
  }
  int differing = 0, first = -1;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!(a[i] == b[i])) {
      first = differing++ == 0 ? static_cast<int>(i) : first;
    }
  }
  if (differing == 0) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure()
         << differing << " pixels differ; the first at (" << first % scene.windowWidth << ", "
         << first / scene.windowWidth << "): " << a[first] << " against " << b[first];
}

std::vector<Rgba> frameDrawnWith(OverlayText how) {
  overlayText = how;
  gfx::glMatrixMode(GL_MODELVIEW);
  drawFrame();
  return readBackBuffer();
}

void send(Key key, int times) {
  for (int i = 0; i < times; ++i) {
    if (key.kind == Key::Ordinary) {
      onKey(static_cast<unsigned char>(key.code), 0, 0);
    } else {
      onSpecialKey(key.code, 0, 0);
    }
  }
}

std::string printedBy(Key key) {
  testing::internal::CaptureStdout();
  send(key);
  return testing::internal::GetCapturedStdout();
}

bool isQuitKey(Key key) {
  return std::find(std::begin(kQuitKeys), std::end(kQuitKeys), key) != std::end(kQuitKeys);
}

GlState GlState::read() {
  GlState s{};
  for (int i = 0; i < kModeCapabilities.count; ++i) {
    s.enabled[i] = gfx::glIsEnabled(kModeCapabilities.names[i]) == GL_TRUE;
  }
  s.matrixMode = queryInteger(GL_MATRIX_MODE);
  s.projectionDepth = queryInteger(GL_PROJECTION_STACK_DEPTH);
  s.modelviewDepth = queryInteger(GL_MODELVIEW_STACK_DEPTH);
  s.textureBinding = queryInteger(GL_TEXTURE_BINDING_2D);
  gfx::glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &s.envMode);
  gfx::glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &s.minFilter);
  s.blendSrc = queryInteger(GL_BLEND_SRC);
  s.blendDst = queryInteger(GL_BLEND_DST);
  s.unpackAlignment = queryInteger(GL_UNPACK_ALIGNMENT);
  gfx::glGetFloatv(GL_CURRENT_COLOR, s.colour.data());
  gfx::glGetFloatv(GL_PROJECTION_MATRIX, s.projection.data());
  gfx::glGetFloatv(GL_MODELVIEW_MATRIX, s.modelview.data());
  return s;
}

namespace {

int capabilityIndex(GLenum capability) {
  for (int i = 0; i < kModeCapabilities.count; ++i) {
    if (kModeCapabilities.names[i] == capability)
      return i;
  }
  ADD_FAILURE() << "0x" << std::hex << capability << " is no capability that a mode switches";
  return 0;
}

}  // namespace

bool GlState::isEnabled(GLenum capability) const {
  return enabled[capabilityIndex(capability)];
}

void GlState::setEnabled(GLenum capability, bool on) {
  enabled[capabilityIndex(capability)] = on;
}

bool GlState::operator==(const GlState& o) const {
  const auto fields = [](const GlState& s) {
    return std::tie(s.enabled, s.matrixMode, s.projectionDepth, s.modelviewDepth, s.textureBinding,
                    s.envMode, s.minFilter, s.blendSrc, s.blendDst, s.unpackAlignment, s.colour,
                    s.projection, s.modelview);
  };
  return fields(*this) == fields(o);
}

void PrintTo(const GlState& s, std::ostream* out) {
  const auto floats = [out](const char* name, const auto& values) {
    *out << " " << name << " {";
    for (const float value : values) *out << " " << value;
    *out << " }";
  };
  *out << std::hex << "{enabled:";
  for (int i = 0; i < kModeCapabilities.count; ++i) {
    *out << " 0x" << kModeCapabilities.names[i] << " " << s.enabled[i];
  }
  *out << "; matrixMode 0x" << s.matrixMode << ", envMode 0x" << s.envMode << ", minFilter 0x"
       << s.minFilter << ", blend 0x" << s.blendSrc << " 0x" << s.blendDst << std::dec
       << "; depths " << s.projectionDepth << " " << s.modelviewDepth << ", texture "
       << s.textureBinding << ", unpackAlignment " << s.unpackAlignment << ";";
  floats("colour", s.colour);
  floats("projection", s.projection);
  floats("modelview", s.modelview);
  *out << "}";
}

int queryInteger(unsigned name) {
  GLint value = 0;
  gfx::glGetIntegerv(name, &value);
  return value;
}

void resizeWindow(int width, int height) {
  if (windowSeen.width != width || windowSeen.height != height) {
    gfx::glutReshapeWindow(width, height);
    pumpUntil([&] { return windowSeen.width == width && windowSeen.height == height; },
              "the X server to resize the window");
    // Mesa's software rasteriser takes the window's new size for its buffers only at a swap;
    // without one the next frame would still be drawn into a back buffer of the old size.
    gfx::glutSwapBuffers();
  }
  if (scene.windowWidth != width || scene.windowHeight != height) {
    onReshape(width, height);  // a test gave onReshape another size itself
  }
}

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new WindowEnvironment(&argc, argv));
  return RUN_ALL_TESTS();
}
