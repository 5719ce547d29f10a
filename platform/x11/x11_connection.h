// The end of the process when X takes away what it runs on: its connection, as when the server
// goes away, or its window, destroyed by another client.
#pragma once

#include <X11/Xlib.h>

// Called once freeglut has opened the display (glutInit registers its exit handler there). From
// then on a broken connection ends the process with Xlib's one line on standard error and its
// status, 1, but without the exit handlers registered before: freeglut's closes the dead
// display, into the GL driver, which adds a line of its own. So too when the server's end is
// met on a write, which would otherwise end the process silently by SIGPIPE; a SIGPIPE that the
// process started with ignored stays ignored, and such a write fails instead.
void endOnBrokenConnection();

// From then on (and until it is called with 0) an error that names `window` as a window or
// drawable gone, X's own or GLX's, ends the process as endWindowDestroyed does: drawing into the
// window, or asking after it, meets one before the window's own DestroyNotify is read. Other
// errors go on to the handler there was.
void endWhenWindowDestroyed(Display* display, Window window);

// Ends the process with status 1 and one line on standard error that says the window was
// destroyed, without the exit handlers (freeglut's would draw the GL driver into a window gone).
[[noreturn]] void endWindowDestroyed();
