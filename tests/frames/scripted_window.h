// The window of a scripted session: opened with the program's own callbacks but no idle drawing
// and no redisplay, so that the session alone says when a frame is drawn, and ready once GLUT
// has given it its first size.
#pragma once

#include "app/gl_setup.h"
#include "app/window.h"
#include "gfx/gl_test_api.h"
#include "input/keyboard.h"

namespace scripted {

inline bool reshaped = false;

inline void recordingReshape(int width, int height) {
  reshaped = true;
  onReshape(width, height);
}

inline void ignoreRedisplay() {}

// Opens the window titled TITLE and waits for its first reshape; GLUT takes its options out of
// argc and argv.
inline void openWindow(int* argc, char** argv, const char* title) {
  ::openWindow(argc, argv, title,
               {ignoreRedisplay, nullptr, recordingReshape, onKey, onSpecialKey});
  for (int i = 0; i < 100000 && !reshaped; ++i) gfx::glutMainLoopEvent();
}

}  // namespace scripted
