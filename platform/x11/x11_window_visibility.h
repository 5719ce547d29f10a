// Whether the desktop lets the demo's window be seen. Some window managers hide a window without
// unmapping it (mutter keeps a minimised one viewable, kwin with compositing one on another
// desktop, dwm moves it off the screen), so GLUT's window status alone cannot tell. What window
// managers say in properties is kept from the events that the window's connection brings; the
// server is asked only what no event tells. The desktop watch (x11_desktop_watch.h) hands it the
// events and asks it.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

// Starts watching `window` on `display`: selects the property and structure events that tell of
// a change, on the window (beside what the connection selects there already) and on the root,
// and reads what they would have told. Called before the window's first map, so that nothing a
// window manager sets on it is missed.
void watchWindow(Display* display, Window window);

// Stops watching, as the window closes.
void forgetWindow();

// What an event that the connection has read says of the watched window: nothing, that whether
// it can be seen may have changed, or that it has been destroyed.
enum class DesktopNews : std::uint8_t { Nothing, Changed, Destroyed };
DesktopNews noteEvent(const XEvent& event);

// The watched window cannot be seen:
// - not viewable: unmapped, or under an unmapped frame;
// - wholly outside the root window, at the root's size now;
// - or, while a window manager holds the screen's WM_S<n> selection, iconic in ICCCM's
//   WM_STATE, or on another desktop than the current one in EWMH's terms (_NET_WM_DESKTOP
//   against the root's _NET_CURRENT_DESKTOP; 0xFFFFFFFF or _NET_WM_STATE_STICKY is every
//   desktop). A window manager that has ended leaves those on the window, and the server maps
//   the window again at the root; so they count only while one holds the selection.
// EWMH's _NET_WM_STATE_HIDDEN counts only where WM_STATE says Iconic too, which says so already:
// alone it may be a previous manager's (i3 keeps openbox's, and lists the flag as supported),
// and no manager sets it alone on a window that it keeps mapped. In doubt, when a call fails,
// and when nothing is watched, the window counts as seen.
bool desktopHidesWindow();
