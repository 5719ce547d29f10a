// What the shared window code (app/window.cpp, app/window_status.cpp) asks of the platform it is
// built for, at each step of the window's life: one set of functions, defined once in each
// platform's folder (platform/<name>/<name>_platform.cpp); a step a platform has nothing to do
// at is defined empty there.
#pragma once

#include "geometry/window_geometry.h"

namespace platform {

// Right after glutInit, which has opened the display. X11: from then on a broken connection to
// the server ends the process (platform/x11/x11_connection.h).
void afterGlutInit();

// Right before glutCreateWindow, with the title the window gets and the command line's
// -geometry: what the platform puts on the window as it is first mapped. X11: its identity and
// the gravity of its place (platform/x11/x11_window_identity.h).
void beforeCreateWindow(const char* title, const Geometry& geometry);

// Once the window is created: `desktopHides` hears the desktop's own word on whether the window
// can be seen, where the platform has one beside GLUT's window status, at once and then from the
// window's first map until it closes. X11 hears it from the events that freeglut reads, and asks
// the server every so often besides (platform/x11/x11_desktop_watch.h); the others report
// nothing.
void watchDesktop(void (*desktopHides)(bool hidden));

// GLUT's window status has said hidden or shown. While GLUT says hidden, it also says when the
// window shows again, so the desktop need not be asked; as it says shown, the desktop is asked at
// once, so that a restored window draws straight away.
void glutReportsHidden(bool hidden);

}  // namespace platform
