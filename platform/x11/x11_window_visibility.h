// Whether the desktop lets the demo's window be seen, asked of the X server. Some window
// managers hide a window without unmapping it (mutter keeps a minimised one viewable, dwm moves
// it off the screen), so GLUT's window status alone cannot tell. A query only: the desktop
// watch (x11_desktop_watch.h) polls it.
#pragma once

#include <X11/Xlib.h>

// The window cannot be seen: not viewable (unmapped, or under an unmapped frame), wholly
// outside the root window, or, while a window manager runs, iconic in WM_STATE or
// _NET_WM_STATE_HIDDEN. A window manager that has ended leaves those on the window, and the
// server maps the window again at the root, so they count only while one holds the screen's
// WM_S<n> selection. In doubt, when a call fails, the window counts as seen.
bool desktopHidesWindow(Display* display, Window window);
