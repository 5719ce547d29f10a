// The desktop's own word on whether the window can be seen (x11_window_visibility.h), polled: a
// window manager that hides the window without unmapping it, or a window opened iconic, of which
// GLUT reports nothing. The window rests while either GLUT or the desktop says hidden
// (app/window_status.h).
#pragma once

#include <X11/Xlib.h>

// Where each answer goes; none goes anywhere until this is called.
void reportDesktopTo(void (*desktopHides)(bool hidden));

// Called as the window is first mapped, inside glutCreateWindow: from then on a coarse timer
// asks the server, until the window is destroyed (stopDesktopWatch).
void startDesktopWatch(Display* display, Window window);

// The GLUT close callback, as a quit key or the window manager's close destroys the window: no
// poll asks after it then, which the server would answer with an error.
void stopDesktopWatch();

// GLUT's own word, as platform::glutReportsHidden takes it: the poll rests while GLUT says
// hidden, and the desktop is asked at once as GLUT says shown.
void followGlutStatus(bool hidden);
