// A window no larger than the GL driver can draw. -geometry takes up to 65535 a side, as the X
// protocol carries it, and llvmpipe crashes on a framebuffer of 4 GiB or more; so before its
// first map, once GL is up, the map hook (x11_map_hook.cpp) fits the window to the driver.
#pragma once

#include <X11/Xlib.h>

#include "geometry/window_geometry.h"

// Called before glutCreateWindow with the -geometry value: the edges that its place counts from.
void setWindowEdges(const Geometry& geometry);

// Called before the window's first map, with its GL context current. A window wider or taller
// than the driver's largest viewport and surface (GL_MAX_VIEWPORT_DIMS, GL_MAX_TEXTURE_SIZE)
// gets the largest side it can draw there instead, with a place counted from the far edge
// measured anew with that size, and that size as the largest that the window manager may give
// it; one line on standard error gives both sizes.
void fitWindowToDriver(Display* display, Window window);
