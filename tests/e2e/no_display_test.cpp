// Started where there is no display at all, the demo cannot open its window: freeglut says so
// in one line and ends the process, and nothing of the demo is left behind.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "tests/e2e/demo_process.h"

namespace e2e {
namespace {

std::vector<std::string> entriesOf(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (const dirent* entry = readdir(d)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..")
        names.push_back(name);
    }
    closedir(d);
  }
  return names;
}

TEST(NoDisplay, FreeglutReportsItAndNothingIsLeftBehind) {
  // Anything the demo starts and leaves running becomes our child when the demo ends.
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  char dirTemplate[] = "/tmp/cubedemo-no-display-XXXXXX";
  ASSERT_NE(mkdtemp(dirTemplate), nullptr);
  const std::string workDir = dirTemplate;

  DemoOptions options;  // no display: DISPLAY unset
  options.workDir = workDir;
  DemoProcess demo(options);
  const std::optional<int> status = demo.waitForExit();

  ASSERT_TRUE(status.has_value()) << "the demo did not exit on its own";
  EXPECT_NE(*status, 0);
  EXPECT_EQ(demo.out(), "");
  // freeglut's own words may change; one line that names the display, from freeglut, may not.
  const std::string& err = demo.err();
  ASSERT_FALSE(err.empty());
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(err.back(), '\n') << err;
  EXPECT_EQ(err.rfind("freeglut", 0), 0u) << err;
  EXPECT_NE(err.find("display"), std::string::npos) << err;

  int childStatus = 0;
  EXPECT_EQ(waitpid(-1, &childStatus, WNOHANG), -1) << "a process the demo started outlived it";
  EXPECT_EQ(errno, ECHILD);
  EXPECT_EQ(entriesOf(workDir), std::vector<std::string>{}) << "files left in " << workDir;
  rmdir(workDir.c_str());
}

}  // namespace
}  // namespace e2e
