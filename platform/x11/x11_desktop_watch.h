// The desktop's own word on whether the window can be seen (x11_window_visibility.h): a window
// manager that hides the window without unmapping it, or a window opened iconic, of which GLUT
// reports nothing. It is asked as the events that freeglut reads tell of a change, and every so
// often besides, for what no event tells. The window rests while either GLUT or the desktop says
// hidden (app/window_status.h).
#pragma once

#include <X11/Xlib.h>

// Where each answer goes; none goes anywhere until this is called, and the first is given at
// once, before the first frame, so that a window that opens hidden (-iconic) draws none.
void reportDesktopTo(void (*desktopHides)(bool hidden));

// Called as the window is first mapped, inside glutCreateWindow: from then on the events tell,
// and a coarse timer asks the server, until the window is destroyed (stopDesktopWatch). A window
// destroyed by another client ends the process (x11_connection.h).
void startDesktopWatch(Display* display, Window window);

// The GLUT close callback, as a quit key or the window manager's close destroys the window:
// nothing asks after it then, which the server would answer with an error.
void stopDesktopWatch();

// GLUT's own word, as platform::glutReportsHidden takes it: nothing is asked while GLUT says
// hidden, and the desktop is asked at once as GLUT says shown.
void followGlutStatus(bool hidden);

// An event that freeglut has read from its connection (x11_event_hook.cpp).
void noteDesktopEvent(const XEvent& event);
