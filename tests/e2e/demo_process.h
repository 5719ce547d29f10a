// The real cubedemo binary started as a user starts it, on a virtual display of its own, with
// its output captured byte for byte and its window watched and driven through the X server.
#pragma once

// Before the X headers, whose macros (None, Bool, Status) would break it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

using Duration = std::chrono::milliseconds;
constexpr Duration kPatience{10000};  // start-up under a loaded machine stays well within it

constexpr char kTitle[] = "Talvern Net: OpenGL Demo -- D.Vessick";
// Everything the demo writes on standard output before its event loop starts.
constexpr char kBanner[] =
    "\nTalvern Net: OpenGL Demo -- D.Vessick\n\n"
    "Use arrow keys to rotate, 'R' to reverse, 'S' to stop.\n"
    "Page up/down will move cube away from/towards camera.\n\n"
    "Use first letter of shown display mode settings to alter.\n\n"
    "Q or [Esc] to quit; OpenGL window must have focus for input.\n";

// A private Xvfb for one test: on a shared server, the windows of tests running side by side
// would cover each other at the same place and take each other's keyboard focus.
class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  const std::string& name() const { return name_; }  // ":N", for DISPLAY
  Display* x() const { return connection_; }

 private:
  pid_t server_ = -1;
  std::string name_;
  Display* connection_ = nullptr;
};

struct DemoOptions {
  std::string display;            // DISPLAY for the demo; empty leaves it unset
  std::string libraryDir;         // put in front of LD_LIBRARY_PATH when not empty
  std::string workDir;            // the demo's working directory; empty keeps ours
  std::vector<std::string> args;  // after argv[0]
  std::vector<int> closed;        // standard descriptors (0, 1, 2) it starts without
};

class DemoProcess {
 public:
  explicit DemoProcess(const DemoOptions& options);
  ~DemoProcess();  // kills the demo if it is still running
  DemoProcess(const DemoProcess&) = delete;
  DemoProcess& operator=(const DemoProcess&) = delete;

  pid_t pid() const { return pid_; }
  // Everything read from its standard output and error so far, exactly as written.
  const std::string& out() const { return out_; }
  const std::string& err() const { return err_; }

  // Reads its output until stdout holds `text`; false if that takes longer than `timeout`.
  bool waitForStdout(const std::string& text, Duration timeout = kPatience);

  // Waits for the end and reads the rest of its output. The exit status, or nothing if it was
  // killed by a signal, or did not end in time: then it is killed and the test fails.
  std::optional<int> waitForExit(Duration timeout = kPatience);

 private:
  bool readOutput(Duration timeout);  // false once both pipes are closed

  pid_t pid_ = -1;
  int outPipe_ = -1;
  int errPipe_ = -1;
  std::string out_;
  std::string err_;
};

// The top-level window with exactly this title, once it is mapped; 0 if none within `timeout`.
Window findWindow(Display* display, const std::string& title, Duration timeout = kPatience);

std::vector<Window> mappedTopLevelWindows(Display* display);

std::string windowTitle(Display* display, Window window);

struct Size {
  int width, height;
  bool operator==(const Size& o) const { return width == o.width && height == o.height; }
};
Size windowSize(Display* display, Window window);

// What a window manager sends when the user closes the window: WM_PROTOCOLS, WM_DELETE_WINDOW.
void closeLikeWindowManager(Display* display, Window window);

// Gives the window the keyboard focus (there is no window manager to do it) and types one key
// through XTest, as real key events from the server, with Shift held for a shifted symbol.
void pressKey(Display* display, Window window, KeySym key);

struct Rect {
  int left, top, right, bottom;  // window pixels, top-left origin, right and bottom excluded
};

// The window's pixels as the server shows them, 0xRRGGBB, top-left origin. Only the part that
// lies on the screen can be read: freeglut places the window at (-1, -1) when no window
// manager moves it, so the top row and the left column are missing.
struct Image {
  Rect area;
  std::vector<std::uint32_t> pixels;  // area's rows, top first
  std::uint32_t at(int x, int y) const;
};
Image grabWindow(Display* display, Window window);

// Pixels of `region` (within both images' areas) that differ between the two images.
int differingPixels(const Image& a, const Image& b, const Rect& region);

}  // namespace e2e
