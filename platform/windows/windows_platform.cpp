// The Windows platform's part in the window's life (platform/platform.h): nothing beyond
// freeglut.dll's own. The shell takes the window's icon and name from the exe's resources, and
// GLUT's window status is the one word on whether the window can be seen.
#include "platform/platform.h"

void platform::afterGlutInit() {}

void platform::beforeCreateWindow(const char* /*title*/, const Geometry& /*geometry*/) {}

void platform::watchDesktop(void (* /*desktopHides*/)(bool hidden)) {}

void platform::glutReportsHidden(bool /*hidden*/) {}
