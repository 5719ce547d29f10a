// How a Windows build ends when its DLLs fail it: freeglut.dll missing beside cubedemo.exe, and
// a glu32.dll whose mipmap build fails. Windows loads a DLL from the exe's own folder first, so
// each case runs a copy of cubedemo.exe in a folder of its own with the DLLs it names.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/running_demo.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

struct DllCase {
  const char* name;
  std::vector<std::string> dlls;  // copied beside the exe
  int status;
  std::string err;
};

void PrintTo(const DllCase& c, std::ostream* os) {
  *os << c.name;
}

const fs::path kExeDir = fs::path(CUBEDEMO_WINDOWS_EXE).parent_path();

// clang-format off
const DllCase kDllCases[] = {
  {"NoFreeglutDll",  {},                                                    20,  ""},
  {"MipmapBuildFails", {kExeDir / "freeglut.dll", CUBEDEMO_WINDOWS_FAILING_GLU}, 255,
                       "GLULib<gluErrorString() not implemented>\n"},
};
// clang-format on

class WindowsDlls : public testing::TestWithParam<DllCase> {};

TEST_P(WindowsDlls, MissingOrFailingDllGivesItsStatusAndExactOutput) {
  const DllCase& c = GetParam();
  char dirTemplate[] = "/tmp/cubedemo-windows-XXXXXX";
  ASSERT_NE(mkdtemp(dirTemplate), nullptr);
  const fs::path dir = dirTemplate;
  fs::copy_file(CUBEDEMO_WINDOWS_EXE, dir / "cubedemo.exe");
  for (const std::string& dll : c.dlls) fs::copy_file(dll, dir / fs::path(dll).filename());

  DemoOptions options;
  options.program = dir / "cubedemo.exe";
  RunningDemo demo(options);
  EXPECT_EQ(demo.process().waitForExit(), c.status);
  EXPECT_EQ(demo.process().out(), "");
  EXPECT_EQ(demo.process().err(), c.err);
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowsDlls, testing::ValuesIn(kDllCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace e2e
