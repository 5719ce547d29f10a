// Process, pipe and X plumbing behind the end-to-end tests.
#include "tests/e2e/demo_process.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

// Windows come and go while we look at them; an error about one that has gone is expected and
// must not end the test process, as Xlib's default handler would.
int ignoreXError(Display*, XErrorEvent*) {
  return 0;
}

void makePipe(int fds[2]) {
  if (pipe2(fds, O_CLOEXEC) != 0) {
    perror("pipe2");
    std::abort();
  }
}

// The environment handed to the demo: ours, with DISPLAY and LD_LIBRARY_PATH replaced.
std::vector<std::string> demoEnvironment(const DemoOptions& options) {
  std::vector<std::string> env;
  std::string libraryPath = options.libraryDir;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable = *entry;
    if (variable.rfind("DISPLAY=", 0) == 0) {
      continue;
    }
    if (variable.rfind("LD_LIBRARY_PATH=", 0) == 0) {
      const std::string old = variable.substr(std::strlen("LD_LIBRARY_PATH="));
      libraryPath = libraryPath.empty() ? old : libraryPath + ":" + old;
      continue;
    }
    env.push_back(variable);
  }
  if (!options.display.empty()) {
    env.push_back("DISPLAY=" + options.display);
  }
  if (!libraryPath.empty()) {
    env.push_back("LD_LIBRARY_PATH=" + libraryPath);
  }
  return env;
}

std::vector<char*> pointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Appends whatever the pipe holds; false once it is closed.
bool drain(int fd, std::string& into) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      into.append(buffer, static_cast<size_t>(n));
    } else if (n == 0) {
      return false;
    } else if (errno == EINTR) {
      continue;
    } else {
      return true;  // EAGAIN: nothing more for now
    }
  }
}

}  // namespace

VirtualDisplay::VirtualDisplay() {
  int ready[2];
  makePipe(ready);
  const std::string readyFd = std::to_string(ready[1]);
  server_ = fork();
  if (server_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);  // a test killed on timeout takes its server with it
    fcntl(ready[1], F_SETFD, 0);       // the one descriptor Xvfb must inherit
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, STDERR_FILENO);
    execlp("Xvfb", "Xvfb", "-displayfd", readyFd.c_str(), "-screen", "0", "1280x1024x24",
           "-nolisten", "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(ready[1]);
  // Xvfb writes its display number and a newline once it accepts clients.
  std::string number;
  pollfd readable{ready[0], POLLIN, 0};
  while (number.find('\n') == std::string::npos &&
         poll(&readable, 1, static_cast<int>(kPatience.count())) > 0 && drain(ready[0], number)) {
  }
  close(ready[0]);
  if (number.empty()) {
    ADD_FAILURE() << "Xvfb did not start";
    return;
  }
  name_ = ":" + number.substr(0, number.find('\n'));
  connection_ = XOpenDisplay(name_.c_str());
  if (connection_ == nullptr) {
    ADD_FAILURE() << "cannot connect to Xvfb on " << name_;
    return;
  }
  XSetErrorHandler(ignoreXError);
}

VirtualDisplay::~VirtualDisplay() {
  if (connection_ != nullptr) {
    XCloseDisplay(connection_);
  }
  if (server_ > 0) {
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }
}

DemoProcess::DemoProcess(const DemoOptions& options) {
  int out[2], err[2];
  makePipe(out);
  makePipe(err);
  std::vector<std::string> env = demoEnvironment(options);
  std::vector<std::string> argv = {CUBEDEMO_BINARY};
  argv.insert(argv.end(), options.args.begin(), options.args.end());
  std::vector<char*> envPointers = pointersTo(env);
  std::vector<char*> argvPointers = pointersTo(argv);

  pid_ = fork();
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int devNull = open("/dev/null", O_RDONLY);
    dup2(devNull, STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    for (const int fd : options.closed) close(fd);
    if (!options.workDir.empty() && chdir(options.workDir.c_str()) != 0) {
      _exit(126);
    }
    execve(argvPointers[0], argvPointers.data(), envPointers.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  outPipe_ = out[0];
  errPipe_ = err[0];
  fcntl(outPipe_, F_SETFL, O_NONBLOCK);
  fcntl(errPipe_, F_SETFL, O_NONBLOCK);
}

DemoProcess::~DemoProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (outPipe_ >= 0)
    close(outPipe_);
  if (errPipe_ >= 0)
    close(errPipe_);
}

bool DemoProcess::readOutput(Duration timeout) {
  pollfd fds[2] = {{outPipe_, POLLIN, 0}, {errPipe_, POLLIN, 0}};
  if (poll(fds, 2, static_cast<int>(timeout.count())) > 0) {
    if (outPipe_ >= 0 && fds[0].revents != 0 && !drain(outPipe_, out_)) {
      close(outPipe_);
      outPipe_ = -1;
    }
    if (errPipe_ >= 0 && fds[1].revents != 0 && !drain(errPipe_, err_)) {
      close(errPipe_);
      errPipe_ = -1;
    }
  }
  return outPipe_ >= 0 || errPipe_ >= 0;
}

bool DemoProcess::waitForStdout(const std::string& text, Duration timeout) {
  const auto deadline = Clock::now() + timeout;
  while (out_.find(text) == std::string::npos) {
    if (Clock::now() >= deadline || !readOutput(Duration{10})) {
      return out_.find(text) != std::string::npos;
    }
  }
  return true;
}

std::optional<int> DemoProcess::waitForExit(Duration timeout) {
  if (pid_ <= 0) {
    ADD_FAILURE() << "the demo has been waited for already";
    return std::nullopt;
  }
  const auto deadline = Clock::now() + timeout;
  int status = 0;
  pid_t ended = 0;
  while ((ended = waitpid(pid_, &status, WNOHANG)) == 0) {
    if (Clock::now() >= deadline) {
      ADD_FAILURE() << "the demo did not end within " << timeout.count() << " ms; killed";
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
      return std::nullopt;
    }
    if (!readOutput(Duration{10})) {
      std::this_thread::sleep_for(Duration{10});
    }
  }
  pid_ = -1;
  // Its pipes close with it, unless something it started still holds them.
  while (readOutput(Duration{10}) && Clock::now() < deadline) {
  }
  if (ended < 0 || !WIFEXITED(status)) {
    return std::nullopt;
  }
  return WEXITSTATUS(status);
}

std::vector<Window> mappedTopLevelWindows(Display* display) {
  std::vector<Window> mapped;
  if (display == nullptr) {
    return mapped;  // the display did not start, and the test has failed already
  }
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count; ++i) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display, children[i], &attributes) &&
          attributes.map_state == IsViewable) {
        mapped.push_back(children[i]);
      }
    }
    XFree(children);
  }
  return mapped;
}

Window findWindow(Display* display, const std::string& title, Duration timeout) {
  const auto deadline = Clock::now() + timeout;
  do {
    for (const Window window : mappedTopLevelWindows(display)) {
      if (windowTitle(display, window) == title) {
        return window;
      }
    }
    std::this_thread::sleep_for(Duration{20});
  } while (Clock::now() < deadline);
  return 0;
}

std::string windowTitle(Display* display, Window window) {
  char* name = nullptr;
  std::string title;
  if (XFetchName(display, window, &name) && name != nullptr) {
    title = name;
    XFree(name);
  }
  return title;
}

Size windowSize(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) {
    return {0, 0};
  }
  return {attributes.width, attributes.height};
}

void closeLikeWindowManager(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
}

void pressKey(Display* display, Window window, KeySym key) {
  const KeyCode code = XKeysymToKeycode(display, key);
  ASSERT_NE(code, 0) << "no key on the keyboard makes " << XKeysymToString(key);
  const bool shifted = XkbKeycodeToKeysym(display, code, 0, 0) != key;
  const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  XSync(display, False);  // the focus is in place before the first event arrives
  if (shifted)
    XTestFakeKeyEvent(display, shift, True, CurrentTime);
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  if (shifted)
    XTestFakeKeyEvent(display, shift, False, CurrentTime);
  XSync(display, False);
}

std::uint32_t Image::at(int x, int y) const {
  const int width = area.right - area.left;
  return pixels[static_cast<size_t>((y - area.top) * width + (x - area.left))];
}

Image grabWindow(Display* display, Window window) {
  Image image{};
  XWindowAttributes attributes;
  Window child = 0;
  int screenX = 0, screenY = 0;
  if (!XGetWindowAttributes(display, window, &attributes) ||
      !XTranslateCoordinates(display, window, attributes.root, 0, 0, &screenX, &screenY, &child)) {
    ADD_FAILURE() << "the window has gone";
    return image;
  }
  // The server refuses a window image that reaches off the screen.
  const Screen* screen = attributes.screen;
  image.area = {std::max(0, -screenX), std::max(0, -screenY),
                std::min(attributes.width, WidthOfScreen(screen) - screenX),
                std::min(attributes.height, HeightOfScreen(screen) - screenY)};
  const int width = image.area.right - image.area.left;
  const int height = image.area.bottom - image.area.top;
  XImage* grabbed = XGetImage(display, window, image.area.left, image.area.top, width, height,
                              AllPlanes, ZPixmap);
  if (grabbed == nullptr) {
    ADD_FAILURE() << "XGetImage failed";
    return image;
  }
  image.pixels.reserve(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // A 24-bit TrueColor screen: 0xRRGGBB in the pixel value.
      image.pixels.push_back(static_cast<std::uint32_t>(XGetPixel(grabbed, x, y)) & 0xFFFFFF);
    }
  }
  XDestroyImage(grabbed);
  return image;
}

int differingPixels(const Image& a, const Image& b, const Rect& region) {
  if (a.pixels.empty() || b.pixels.empty()) {
    return (region.right - region.left) * (region.bottom - region.top);  // a failed grab
  }
  int count = 0;
  for (int y = region.top; y < region.bottom; ++y) {
    for (int x = region.left; x < region.right; ++x) {
      count += a.at(x, y) != b.at(x, y) ? 1 : 0;
    }
  }
  return count;
}

}  // namespace e2e
