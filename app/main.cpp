// The program entry: the window, the callbacks, the one-time set-up, the banner, the loop.
#include <cstdio>

#include "app/banner.h"
#include "app/gl_setup.h"
#include "app/title.h"
#include "app/window.h"
#include "app/window_status.h"
#include "gfx/gl_api.h"
#include "input/keyboard.h"
#include "render/frame.h"
#include "scene/exit_status.h"
#include "scene/scene_state.h"

int main(int argc, char** argv) {
  // The idle callback draws too, continuously whenever no events are pending; the window
  // status stops that while the window is hidden.
  openWindow(&argc, argv, kTitle,
             {displayFrame, displayFrame, onReshape, onKey, onSpecialKey, onWindowStatus,
              onDesktopStatus});

  for (const char* part : kBannerParts) {
    std::fputs(part, stdout);
  }
  std::fflush(stdout);

  gfx::glutMainLoop();
  return kExitNormal;  // the window manager closed the window
}
