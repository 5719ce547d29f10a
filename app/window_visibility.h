// Whether the desktop lets the demo's window be seen, asked of the X server. Some window
// managers hide a window without unmapping it (mutter keeps a minimised one viewable), so
// GLUT's window status alone cannot tell.
#pragma once

#include <X11/Xlib.h>

// Called before the window's first map: from then on a coarse timer asks the server whether
// the window is hidden and reports it to onDesktopVisibility (app/window_status.h).
void watchWindowVisibility(Display* display, Window window);

// Called as the window is destroyed, by a quit key or the window manager's close (GLUT's close
// callback): no poll asks after the window then, which the server would answer with an error.
void stopWatchingWindowVisibility();

// Stops the polls or starts them again: while GLUT reports the window hidden, it also reports
// when it shows again, and a poll would find nothing new.
void pollDesktopVisibility(bool on);

// The window cannot be seen: iconic in WM_STATE, _NET_WM_STATE_HIDDEN, or not viewable (the
// window manager unmapped a frame above it). False while no window is watched.
bool desktopHidesWindow();
