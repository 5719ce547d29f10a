// Drawing stops while the window is hidden and starts again when it shows.
#pragma once

#ifdef CUBEDEMO_X11
// Xlib's own two types, declared as it declares them, without its macros, which would break
// the headers included after this one.
using Display = struct _XDisplay;  // NOLINT(bugprone-reserved-identifier): Xlib's name
using Window = unsigned long;
#endif

// The GLUT window-status callback. GLUT_HIDDEN (unmapped, iconified) takes the idle callback
// away and pauses the frame count; any other state brings both back, the idle callback as
// openWindow registered it. A fully covered window goes on drawing, as a partly covered one
// does: under a compositing window manager it may still be seen, through a translucent window
// above it or in a preview, and the server's report of covering cannot tell.
void onWindowStatus(int state);

// The GLUT close callback, as a quit key or the window manager's close destroys the window: no
// poll asks after it then, which the server would answer with an error. Nothing to stop where
// there is no poll.
void onWindowClose();

#ifdef CUBEDEMO_X11
// The second signal, the desktop's own (platform/x11/x11_window_visibility.h), polled: a window
// manager that hides the window without unmapping it, or a window opened iconic, of which GLUT
// reports nothing. Called as the window is first mapped, inside glutCreateWindow: from then on a
// coarse timer asks the server, until the window is destroyed. The window rests while either signal
// says hidden.
void watchDesktop(Display* display, Window window);
#endif
