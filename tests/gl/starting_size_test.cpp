// A window started at a size with -geometry draws the same frames as a window started at 300 by
// 300 and resized to it. The started window is this test executable run again as a child with
// -geometry, which the test main hands to glutInit; it sends back its size and its first frame.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "render/frame.h"
#include "scene/scene_state.h"
#include "tests/gl/gl_test_support.h"
#include "tests/support/child_process.h"

namespace {

// Set in the child: the file that takes its size and frame.
constexpr char kFrameFileVariable[] = "CUBEDEMO_STARTED_FRAME_FILE";

struct Frame {
  int width = 0, height = 0;
  std::vector<Rgba> pixels;
};

void writeFirstFrame(const char* path) {
  drawFrame();
  const std::vector<Rgba> pixels = readBackBuffer();
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(&scene.windowWidth), sizeof scene.windowWidth);
  file.write(reinterpret_cast<const char*>(&scene.windowHeight), sizeof scene.windowHeight);
  file.write(reinterpret_cast<const char*>(pixels.data()),
             static_cast<std::streamsize>(pixels.size() * sizeof(Rgba)));
}

// Runs this test alone in a child started with -geometry; its frame, or nothing if it failed.
Frame startedFrame(const std::string& geometry) {
  char path[] = "/tmp/cubedemo-started-frame-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) {
    ADD_FAILURE() << "no temporary file";
    return {};
  }
  close(fd);
  const std::string filter =
      "--gtest_filter=" +
      std::string(testing::UnitTest::GetInstance()->current_test_suite()->name()) + "." +
      testing::UnitTest::GetInstance()->current_test_info()->name();
  support::Launch launch;
  launch.program = "/proc/self/exe";
  launch.argv = {"starting_size_test", filter, "-geometry", geometry};
  launch.environment = support::environmentWith({std::string(kFrameFileVariable) + "=" + path});
  launch.out = support::kDevNull;
  support::ChildProcess child(launch);
  child.wait();
  const int status = child.status();
  Frame frame;
  std::ifstream file(path, std::ios::binary);
  file.read(reinterpret_cast<char*>(&frame.width), sizeof frame.width);
  file.read(reinterpret_cast<char*>(&frame.height), sizeof frame.height);
  if (file && frame.width > 0 && frame.height > 0) {
    frame.pixels.resize(static_cast<size_t>(frame.width) * frame.height);
    file.read(reinterpret_cast<char*>(frame.pixels.data()),
              static_cast<std::streamsize>(frame.pixels.size() * sizeof(Rgba)));
  }
  std::remove(path);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child with " << geometry;
  return frame;
}

// The child keeps the size it started at: the fixture would put the window back to 300 by 300.
class StartingSize : public GlTest {
 protected:
  void SetUp() override {
    if (std::getenv(kFrameFileVariable) == nullptr) {
      GlTest::SetUp();
    }
  }
};

TEST_F(StartingSize, FramesEqualThoseOfAResizedWindow) {
  if (const char* path = std::getenv(kFrameFileVariable)) {
    writeFirstFrame(path);  // the child
    return;
  }
  // Without an option the window starts at the default size.
  ASSERT_EQ(scene.windowWidth, 300);
  ASSERT_EQ(scene.windowHeight, 300);

  struct Case {
    const char* geometry;
    int width, height;
  };
  // The second is too small for the overlay's glyph capture: it draws glyph by glyph, where the
  // resized window still has its glyphs captured at 300 by 300.
  for (const Case& c : {Case{"640x480", 640, 480}, Case{"120x90", 120, 90}}) {
    SCOPED_TRACE(c.geometry);
    const Frame started = startedFrame(c.geometry);
    EXPECT_EQ(started.width, c.width);
    EXPECT_EQ(started.height, c.height);
    resizeWindow(c.width, c.height);
    drawFrame();
    EXPECT_TRUE(started.pixels == readBackBuffer()) << "the frames differ";
  }
}

}  // namespace
