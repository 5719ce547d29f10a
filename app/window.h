// The demo's one window: GLUT started from the command line, and a double-buffered,
// depth-buffered RGBA window of the scene's size. The demo, its tests and benchmarks share it.
#pragma once

// Stores the window's identifier in scene.windowId. The window starts at scene.windowWidth by
// scene.windowHeight unless the command line's -geometry gives a size; the size it has is then
// stored back there. A window manager's close returns from glutMainLoop.
void createWindow(int* argc, char** argv, const char* title);
