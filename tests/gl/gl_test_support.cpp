// The window fixture behind every in-process GL test, and its main.
#include "tests/gl/gl_test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/gl_setup.h"
#include "app/scene_state.h"
#include "app/window.h"
#include "gfx/gl_api.h"

namespace {

int reshapeCount = 0;

void countingReshape(int width, int height) {
  ++reshapeCount;
  onReshape(width, height);
}

// Frames are drawn by the tests themselves, never behind their back.
void noDisplay() {}

template <typename Done>
void pumpUntil(Done done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the X server did not answer";
    gfx::glutMainLoopEvent();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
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
  createWindow(argc_, argv_, "cubedemo tests");
  gfx::glutDisplayFunc(noDisplay);
  gfx::glutReshapeFunc(countingReshape);
  initGraphics(scene.windowWidth, scene.windowHeight);
  pumpUntil([] { return reshapeCount > 0; });  // the window is mapped
  gfx::glMatrixMode(GL_MODELVIEW);
}

}  // namespace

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

int queryInteger(unsigned name) {
  GLint value = 0;
  gfx::glGetIntegerv(name, &value);
  return value;
}

void resizeWindow(int width, int height) {
  gfx::glutReshapeWindow(width, height);
  pumpUntil([&] { return scene.windowWidth == width && scene.windowHeight == height; });
  // Mesa's software rasteriser takes the window's new size for its buffers only at a swap;
  // without one the next frame would still be drawn into a back buffer of the old size.
  gfx::glutSwapBuffers();
}

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new WindowEnvironment(&argc, argv));
  return RUN_ALL_TESTS();
}
