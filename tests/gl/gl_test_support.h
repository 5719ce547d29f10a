// In-process tests on one real GLUT window and Mesa context. Each test runs in a process of
// its own, so it starts with the scene state's initial values and a fresh window whose GL
// state is what initGraphics left: the window is 300 by 300 and GL_MODELVIEW is current.
#pragma once

#include <cstdint>
#include <vector>

struct Rgba {
  std::uint8_t r, g, b, a;
  bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// Reads the back buffer, where a frame is complete before its swap. Window pixels, origin at
// the bottom left.
Rgba pixelAt(int x, int y);
std::vector<Rgba> readBackBuffer();  // the whole window, bottom row first

// Resizes the real window through the X server and waits until onReshape has seen the size;
// the next frame is drawn into a back buffer of that size.
void resizeWindow(int width, int height);

// Handles whatever the X server has sent, without drawing a frame.
void pumpEvents();

// One integer of GL state, such as GL_MATRIX_MODE.
int queryInteger(unsigned name);
