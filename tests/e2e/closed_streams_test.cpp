// Started with standard streams closed, as some launchers and service managers start programs,
// the real binary draws what it draws from a terminal, keeps drawing, and quits the same way.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <csignal>

#include "tests/e2e/picture_changes.h"
#include "tests/e2e/running_demo.h"

namespace e2e {
namespace {

// The bottom rows hold the three lowest status lines. The cube never comes within some 40 rows
// of the bottom edge, whatever its angle, so these pixels are the same in every frame of a
// start without keys.
Rect bottomRows(const Image& image) {
  return {image.area.left, image.area.bottom - 36, image.area.right, image.area.bottom};
}

// Starts the demo, waits for its frames, quits it with q, and returns a frame.
Image runAndQuit(const VirtualDisplay& display, const std::vector<int>& closed) {
  DemoOptions options;
  options.closed = closed;
  RunningDemo demo(display, options);
  if (!demo.awaitWindow()) {
    return {};
  }
  Image frame = afterThreeChanges(demo.x(), demo.window(), framePanel);  // frames keep coming
  demo.press(XK_q);
  EXPECT_EQ(demo.process().waitForExit(), 1);
  EXPECT_EQ(demo.process().err(), "");
  return frame;
}

struct ClosedCase {
  const char* name;
  std::vector<int> closed;
};

void PrintTo(const ClosedCase& c, std::ostream* os) {
  *os << c.name;
}

class ClosedStreams : public testing::TestWithParam<ClosedCase> {};

TEST_P(ClosedStreams, DrawAndQuitAsFromATerminal) {
  VirtualDisplay display;
  const Image fromTerminal = runAndQuit(display, {});
  const Image closed = runAndQuit(display, GetParam().closed);
  ASSERT_FALSE(closed.pixels.empty());
  EXPECT_EQ(differingPixels(fromTerminal, closed, bottomRows(closed)), 0);
}

INSTANTIATE_TEST_SUITE_P(Started, ClosedStreams,
                         testing::Values(ClosedCase{"WithoutStdout", {1}},
                                         ClosedCase{"WithoutAllThree", {0, 1, 2}}),
                         [](const auto& instance) { return std::string(instance.param.name); });

DemoOptions unreadStdout(std::vector<int> ignored) {
  DemoOptions options;
  options.stdoutUnread = true;
  options.ignored = std::move(ignored);
  return options;
}

// A launcher that ignores SIGPIPE, as a shell's `trap '' PIPE` does, expects a write to a pipe
// that nobody reads to fail with EPIPE and the program to go on, as a plain program does: the
// demo's banner is such a write, and the demo draws on and quits as usual.
TEST(UnreadStdout, WithSigpipeIgnoredDrawsOnAndQuits) {
  RunningDemo demo(unreadStdout({SIGPIPE}));
  ASSERT_TRUE(demo.awaitWindow());
  afterThreeChanges(demo.x(), demo.window(), framePanel);
  demo.press(XK_q);
  EXPECT_EQ(demo.process().waitForExit(), 1);
  EXPECT_EQ(demo.process().endSignal(), 0);
  EXPECT_EQ(demo.process().err(), "");
}

// Without that, the signal ends it at its banner, as it ends a plain program.
TEST(UnreadStdout, WithSigpipeAsItIsEndsBySigpipe) {
  RunningDemo demo(unreadStdout({}));
  EXPECT_EQ(demo.process().waitForExit(), std::nullopt);
  EXPECT_EQ(demo.process().endSignal(), SIGPIPE);
}

}  // namespace
}  // namespace e2e
