// The window of a scripted session: opened with the program's own callbacks but no idle drawing
// and no redisplay, so that the session alone says when a frame is drawn, and ready once GLUT
// has given it its first size; and the file that a session writes its frames to.
#pragma once

#include <cstdio>
#include <cstdlib>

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

// Opens the window as openWindow does, then, for writing, the one file that GLUT left of the
// command line, which a session writes its frames to. Without it, the process ends with 2 and
// a line of `usage`; if it will not open, with 3.
inline std::FILE* openSession(int* argc, char** argv, const char* title, const char* usage) {
  openWindow(argc, argv, title);
  if (*argc != 2) {
    std::fprintf(stderr, "usage: %s\n", usage);
    std::exit(2);
  }
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) {
    std::exit(3);
  }
  return out;
}

}  // namespace scripted
