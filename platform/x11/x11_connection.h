// The end of the process when its X connection breaks, as when the server goes away.
#pragma once

// Called once freeglut has opened the display (glutInit registers its exit handler there). From
// then on a broken connection ends the process with Xlib's one line on standard error and its
// status, 1, but without the exit handlers registered before: freeglut's closes the dead
// display, into the GL driver, which adds a line of its own. So too when the server's end is
// met on a write, which would otherwise end the process silently by SIGPIPE; a SIGPIPE that the
// process started with ignored stays ignored, and such a write fails instead.
void endOnBrokenConnection();
