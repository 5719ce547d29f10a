// Drawing stops while the window is hidden and starts again when it shows.
#pragma once

// The GLUT window-status callback. GLUT_HIDDEN (unmapped, iconified) takes the idle callback
// away, puts a display callback that draws nothing in place of the one registered, and pauses
// the frame count; any other state brings all three back, the callbacks as openWindow
// registered them. A fully covered window goes on drawing, as a partly covered one
// does: under a compositing window manager it may still be seen, through a translucent window
// above it or in a preview, and the server's report of covering cannot tell.
void onWindowStatus(int state);

// The second signal, the desktop's own, where the platform has one (platform/platform.h): a
// window manager that hides the window without unmapping it, or a window opened iconic, of
// which GLUT reports nothing. The window rests while either signal says hidden.
void onDesktopStatus(bool hidden);
