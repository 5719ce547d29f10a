// The demo's one window: GLUT started from the command line, a double-buffered, depth-buffered
// RGBA window of the scene's size, its callbacks and the one-time GL set-up. The demo, its
// tests and benchmarks open it the same way.
#pragma once

// The GLUT callbacks a window opens with; a null one is not registered.
struct WindowCallbacks {
  void (*display)() = nullptr;
  void (*idle)() = nullptr;
  void (*reshape)(int width, int height) = nullptr;
  void (*keyboard)(unsigned char key, int x, int y) = nullptr;
  void (*special)(int key, int x, int y) = nullptr;
  void (*windowStatus)(int state) = nullptr;
  // Not GLUT's: the desktop's own word on whether the window can be seen, where the platform has
  // one (platform::watchDesktop).
  void (*desktopStatus)(bool hidden) = nullptr;
};

// Starts GLUT, creates the window and stores its identifier in scene.windowId, registers the
// callbacks in the order of the record, and runs initGraphics once they are all in place. The
// window starts at scene.windowWidth by scene.windowHeight unless the command line's -geometry
// gives a size; the size it has is then stored back there. A window manager's close returns
// from glutMainLoop.
void openWindow(int* argc, char** argv, const char* title, const WindowCallbacks& callbacks);

// The callbacks that openWindow registered, for what takes one away for a while and gives it
// back, as the window status does with the idle callback.
const WindowCallbacks& windowCallbacks();
