// The same scripted session (tests/frames/frame_session.cpp), built for Linux and for Windows
// and run on Mesa, the Windows one under Wine: every frame read back is the same, byte for
// byte, at the first size and at one too small for the captured font, on llvmpipe and on
// softpipe.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "tests/e2e/demo_process.h"

namespace e2e {
namespace {

struct SessionCase {
  const char* name;
  const char* driver;    // GALLIUM_DRIVER
  const char* geometry;  // -geometry, or none
  size_t frameBytes;
};

void PrintTo(const SessionCase& c, std::ostream* os) {
  *os << c.name;
}

// Runs a session on its own display, within a minute (a hang or a crash is a failed run);
// the bytes it wrote, or none when it failed.
std::string framesOf(const std::string& launcher, const std::string& program, const SessionCase& c,
                     const std::string& file) {
  VirtualDisplay display;
  std::string command = "DISPLAY=" + display.name() + " GALLIUM_DRIVER=" + c.driver +
                        " timeout 60 " + launcher + program;
  if (c.geometry[0] != '\0') {
    command += std::string(" -geometry ") + c.geometry;
  }
  command += " " + file + " >/dev/null";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << " ended with " << status;
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(file.c_str());
  return bytes;
}

// clang-format off
const SessionCase kSessionCases[] = {
  {"Llvmpipe",      "llvmpipe", "",        300 * 300 * 4},
  {"LlvmpipeSmall", "llvmpipe", "120x90",  120 * 90 * 4},
  {"Softpipe",      "softpipe", "",        300 * 300 * 4},
};
// clang-format on

class WindowsFrames : public testing::TestWithParam<SessionCase> {};

TEST_P(WindowsFrames, SameAsTheLinuxBuild) {
  const SessionCase& c = GetParam();
  const std::string base = "/tmp/cubedemo-frames-" + std::to_string(getpid()) + "-" + c.name;
  const std::string linux = framesOf("", FRAME_SESSION_LINUX, c, base + "-linux");
  const std::string windows =
      framesOf(std::string(CUBEDEMO_LAUNCHER) + " ", FRAME_SESSION_WINDOWS, c, base + "-windows");
  ASSERT_FALSE(linux.empty());
  ASSERT_EQ(linux.size() % c.frameBytes, 0u) << "not whole frames of " << c.frameBytes;
  EXPECT_EQ(windows.size(), linux.size());
  size_t differing = 0;
  for (size_t i = 0; i < linux.size() && i < windows.size(); ++i) {
    differing += linux[i] != windows[i] ? 1 : 0;
  }
  EXPECT_EQ(differing, 0u) << "bytes differ in " << linux.size() / c.frameBytes << " frames";
  // The session shows something: its frames are not all one picture.
  EXPECT_NE(linux.substr(0, c.frameBytes), linux.substr(linux.size() - c.frameBytes));
}

INSTANTIATE_TEST_SUITE_P(Sessions, WindowsFrames, testing::ValuesIn(kSessionCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace e2e
