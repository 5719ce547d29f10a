// The web platform's part in the window's life (platform/platform.h): nothing beyond its GLUT's
// own (web_glut.cpp). The canvas is the window, and a hidden page is a hidden window in GLUT's
// window status.
#include "platform/platform.h"

void platform::afterGlutInit() {}

void platform::beforeCreateWindow(const char* /*title*/, const Geometry& /*geometry*/) {}

void platform::watchDesktop(void (* /*desktopHides*/)(bool hidden)) {}

void platform::glutReportsHidden(bool /*hidden*/) {}
