// The X11 platform's part in the window's life (platform/platform.h): the end of the process on a
// broken connection, the window's identity and its size fitted to the GL driver on its first
// map, and the desktop's watch.
#include "platform/platform.h"

#include "gfx/gl_api.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_desktop_watch.h"
#include "platform/x11/x11_window_identity.h"
#include "platform/x11/x11_window_size.h"

void platform::afterGlutInit() {
  endOnBrokenConnection();
}

// What the map hook puts on the window before its first map (platform/x11/x11_map_hook.cpp).
void platform::beforeCreateWindow(const char* title, const Geometry& geometry) {
  setWindowTitle(title);
  setWindowGravity(geometry);
  setWindowEdges(geometry);
}

void platform::watchDesktop(void (*desktopHides)(bool hidden)) {
  reportDesktopTo(desktopHides);
  gfx::glutCloseFunc(stopDesktopWatch);
}

void platform::glutReportsHidden(bool hidden) {
  followGlutStatus(hidden);
}
