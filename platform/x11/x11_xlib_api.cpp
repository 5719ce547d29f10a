// Resolves the Xlib table before main runs, through the loader of the GL table (x11_gl_api.cpp):
// a missing libX11 or function ends the process with the same status, silently.
#include "platform/x11/x11_xlib_api.h"

namespace gfx::x11 {

// Resolved from libX11's own handle, never the process's global scope: the program defines an
// XMapWindow, an XMapRaised and an XNextEvent of its own (platform/x11/x11_map_hook.cpp and
// x11_event_hook.cpp), and this table holds the real ones.
GFX_X11_SYMBOLS(GFX_DEFINE_RESOLVED)

}  // namespace gfx::x11
