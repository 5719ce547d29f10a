// Every way the real binary ends, with the status, standard output and standard error of each.
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

#include "tests/e2e/picture_changes.h"
#include "tests/e2e/running_demo.h"

// After the harness, which brings in Xlib after GoogleTest.
#include <X11/Xutil.h>

namespace e2e {
namespace {

enum class Ending {
  ByItself,            // it fails before the event loop
  Key,                 // a quit key typed into the window
  WindowManagerClose,  // the close button of a window manager
};

struct ExitCase {
  const char* name;
  Ending ending;
  KeySym key;
  const char* libraryDir;  // a stand-in library found first, or none
  int status;
  std::string out;
  std::string err;
};

void PrintTo(const ExitCase& c, std::ostream* os) {
  *os << c.name;
}

const std::string kMipmapFailure = "GLULib<gluErrorString() not implemented>\n";
// freeglut reports the Shift key itself as a special key, GLUT_KEY_SHIFT_L, which has no
// command: typing Q prints its diagnostic before the Q quits.
const std::string kShiftDiagnostic = "SKP: No action for 112.\n";

// clang-format off
const ExitCase kExitCases[] = {
  {"Escape",             Ending::Key,                XK_Escape, "",                      1,   kBanner,                    ""},
  {"LowerQ",             Ending::Key,                XK_q,      "",                      1,   kBanner,                    ""},
  {"UpperQ",             Ending::Key,                XK_Q,      "",                      1,   kBanner + kShiftDiagnostic, ""},
  {"WindowManagerClose", Ending::WindowManagerClose, 0,         "",                      1,   kBanner,                    ""},
  {"NoGlLibrary",        Ending::ByItself,           0,         FIXTURE_NO_GL_DIR,       20,  "",                         ""},
  {"MipmapBuildFails",   Ending::ByItself,           0,         FIXTURE_FAILING_GLU_DIR, 255, "",                         kMipmapFailure},
};
// clang-format on

class ExitStatus : public testing::TestWithParam<ExitCase> {};

TEST_P(ExitStatus, EachWayOfEndingGivesItsStatusAndExactOutput) {
  const ExitCase& c = GetParam();
  DemoOptions options;
  options.libraryDir = c.libraryDir;
  RunningDemo demo(options);

  if (c.ending != Ending::ByItself) {
    ASSERT_TRUE(demo.awaitWindow());  // the event loop is about to run
    if (c.ending == Ending::Key) {
      demo.press(c.key);
    } else {
      closeLikeWindowManager(demo.x(), demo.window());
    }
  }
  EXPECT_EQ(demo.process().waitForExit(), c.status);
  EXPECT_EQ(demo.process().out(), c.out);
  EXPECT_EQ(demo.process().err(), c.err);
}

INSTANTIATE_TEST_SUITE_P(Endings, ExitStatus, testing::ValuesIn(kExitCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

// The number of lines of Xlib's report of a broken connection, 0 if `err` is not that report
// alone. Xlib words it by how the loss showed: a closed connection in one line, a failed read in
// two (the error, then the requests and events that were in flight).
long xlibReportLines(const std::string& err, const std::string& display) {
  const long lines = std::count(err.begin(), err.end(), '\n');
  if (err.rfind("X connection to " + display + " broken", 0) == 0) {
    return lines == 1 ? 1 : 0;
  }
  if (err.rfind("XIO:  fatal IO error", 0) == 0 &&
      err.find("on X server \"" + display + "\"") != std::string::npos) {
    return lines == 2 ? 2 : 0;
  }
  return 0;
}

// The X server goes away under the running demo: Xlib's report and its status, 1, and no word
// from the GL driver, which freeglut's exit handler would lead into the dead display. The
// server is the test's alone: a connection of the test's own would break with it.
TEST(ServerGone, EndsWithXlibsReportAlone) {
  auto server = std::make_unique<support::PrivateDisplay>();
  ASSERT_FALSE(server->name().empty());
  DemoOptions options;
  options.display = server->name();
  DemoProcess demo(options);
  ASSERT_TRUE(demo.waitForStdout(kBanner));
  server.reset();  // stopped
  EXPECT_EQ(demo.waitForExit(), 1);
  EXPECT_EQ(demo.out(), kBanner);
  EXPECT_NE(xlibReportLines(demo.err(), options.display), 0) << demo.err();
}

// A write to a server that has gone raises SIGPIPE, which about one server's end in a hundred
// met and which ended the demo at once, silently, before Xlib could report. With its standard
// streams whole, the signal leaves the demo drawing, so that the write fails and Xlib reports.
TEST(ServerGone, ABrokenPipeOffTheStandardStreamsLeavesTheDemoDrawing) {
  RunningDemo demo;
  ASSERT_TRUE(demo.awaitWindow());
  ASSERT_EQ(kill(demo.process().pid(), SIGPIPE), 0);
  afterThreeChanges(demo.x(), demo.window(), framePanel);
  demo.press(XK_q);
  EXPECT_EQ(demo.process().waitForExit(), 1);
  EXPECT_EQ(demo.process().out(), kBanner);
  EXPECT_EQ(demo.process().err(), "");
}

// The one line the demo ends with when its window is destroyed under it.
const std::string kWindowDestroyed = "cubedemo: the window was destroyed\n";

struct DestroyCase {
  const char* name;
  Desktop desktop;
  bool iconicStart;  // -iconic: the window opens iconic, never mapped
  bool minimised;    // minimised before it is destroyed
};

void PrintTo(const DestroyCase& c, std::ostream* os) {
  *os << c.name;
}

class WindowDestroyed : public testing::TestWithParam<DestroyCase> {};

// Another client destroys the demo's window, as a buggy tool or `xdotool windowclose` can: the
// demo ends with status 1 and says why in one line, shown, minimised or never mapped; not with
// Xlib's report of a failed request and the GL driver's word on a display already half closed,
// nor by running on with no window at all.
TEST_P(WindowDestroyed, EndsWithOneLineSayingSo) {
  const DestroyCase& c = GetParam();
  DemoOptions options;
  if (c.iconicStart) {
    options.args = {"-iconic"};
  }
  RunningDemo demo(options, c.desktop);
  ASSERT_TRUE(demo.awaitWindow(!c.iconicStart));
  Display* const x = demo.x();
  const Window window = demo.window();
  if (c.minimised) {
    iconify(x, window);
    const auto minimised = [&] { return wmState(x, window) == IconicState; };
    ASSERT_TRUE(waitForWindow(x, window, minimised, "minimised"));
  }
  XDestroyWindow(x, window);
  XSync(x, False);
  EXPECT_EQ(demo.process().waitForExit(), 1);
  EXPECT_EQ(demo.process().out(), kBanner);
  EXPECT_EQ(demo.process().err(), kWindowDestroyed);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Ways, WindowDestroyed, testing::Values(
  //          name                   desktop           -iconic minimised
  DestroyCase{"Shown",               Desktop::Bare,    false,  false},
  DestroyCase{"ShownUnderOpenbox",   Desktop::Openbox, false,  false},
  DestroyCase{"MinimisedUnderOpenbox", Desktop::Openbox, false, true},
  DestroyCase{"MinimisedUnderXfwm4", Desktop::Xfwm4,   false,  true},
  DestroyCase{"MinimisedUnderMutter", Desktop::Mutter, false,  true},
  DestroyCase{"MinimisedUnderKwin",  Desktop::Kwin,    false,  true},
  DestroyCase{"IconicUnderOpenbox",  Desktop::Openbox, true,   false}),
  [](const auto& instance) { return std::string(instance.param.name); });
// clang-format on

}  // namespace
}  // namespace e2e
