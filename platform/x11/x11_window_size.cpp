// The driver's limits as GL reports them, and the window resized before anything is drawn, so
// that its buffers are never made at the size asked.
#include "platform/x11/x11_window_size.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>

#include "gfx/gl_api.h"
#include "platform/x11/x11_window_identity.h"
#include "platform/x11/x11_xlib_api.h"

namespace {

bool xFromRight = false;
bool yFromBottom = false;

// The largest side that the driver draws a window at: the viewport must cover it, and each of
// its buffers is a surface of the driver's, no larger than its largest texture.
int largestSide() {
  GLint viewport[2] = {0, 0};
  GLint texture = 0;
  gfx::glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  gfx::glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
  return std::min({viewport[0], viewport[1], texture});
}

// freeglut's size hints, with the size that the window opens at and the largest it may have.
void hintSize(Display* display, Window window, int width, int height, int largest) {
  editSizeHints(display, window, [&](XSizeHints& hints) {
    hints.width = width;
    hints.height = height;
    hints.flags |= PMaxSize;
    hints.max_width = largest;
    hints.max_height = largest;
  });
}

}  // namespace

void setWindowEdges(const Geometry& geometry) {
  xFromRight = geometry.hasX && geometry.xFromRight;
  yFromBottom = geometry.hasY && geometry.yFromBottom;
}

void fitWindowToDriver(Display* display, Window window) {
  XWindowAttributes attributes;
  const int largest = largestSide();
  if (largest <= 0 || gfx::x11::XGetWindowAttributes(display, window, &attributes) == 0 ||
      (attributes.width <= largest && attributes.height <= largest)) {
    return;
  }
  const int width = std::min(attributes.width, largest);
  const int height = std::min(attributes.height, largest);
  // The far edge stays where the place put it.
  const int x = attributes.x + (xFromRight ? attributes.width - width : 0);
  const int y = attributes.y + (yFromBottom ? attributes.height - height : 0);
  gfx::x11::XMoveResizeWindow(display, window, x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height));
  hintSize(display, window, width, height, largest);
  // Mesa sized the window's buffers as freeglut made the context current on it, and keeps that
  // size until the first swap, or until the context is bound to another drawable and back: a
  // child of the window's, of its visual, that goes at once.
  const GLXContext context = gfx::x11::glXGetCurrentContext();
  const Window other = gfx::x11::XCreateWindow(display, window, 0, 0, 1, 1, 0, CopyFromParent,
                                               InputOutput, CopyFromParent, 0, nullptr);
  gfx::x11::glXMakeCurrent(display, other, context);
  gfx::x11::glXMakeCurrent(display, window, context);
  gfx::x11::XDestroyWindow(display, other);
  std::fprintf(
      stderr, "cubedemo: a %dx%d window is larger than the GL driver can draw; it opens at %dx%d\n",
      attributes.width, attributes.height, width, height);
}
