// Applies the commands that key codes map to. Only the modes whose keys set GL state at once
// touch GL; every other change shows through the next frame, which reads the scene state anew.
#include "input/keyboard.h"

#include <cstdio>
#include <cstdlib>

#include "gfx/gl_api.h"
#include "scene/exit_status.h"
#include "scene/modes.h"
#include "scene/scene_state.h"

namespace {

constexpr float kSpinStep = 0.01f;   // degrees per frame
constexpr float kDepthStep = 0.05f;  // GL units

void applyAtOnce(const Mode& mode) {
  const int value = scene.*mode.member;
  switch (mode.atOnce.what) {
    case KeyGl::None:
      break;
    case KeyGl::Enable:
      gfx::setCapability(mode.atOnce.capability, value != 0);
      break;
    case KeyGl::TextureEnvMode:
      gfx::glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, envModeValues[value]);
      break;
  }
}

// A flag is negated; a mode with names moves on to the next, after the last to the first.
void switchMode(const Mode& mode) {
  int& value = scene.*mode.member;
  if (mode.names == nullptr) {
    value = !value;
  } else {
    value = value + 1 < mode.nameCount ? value + 1 : 0;
  }
  applyAtOnce(mode);
}

// The one key handler: `prefix` names the callback in the line for a key without a command. A
// reader on a pipe sees each such line when it happens, not only at exit.
void handleKey(KeyCommand command, const char* prefix, int code) {
  if (command == KeyCommand::None) {
    std::printf("%s: No action for %d.\n", prefix, code);
    std::fflush(stdout);
    return;
  }
  applyCommand(command);
}

}  // namespace

void applyKeyGlState() {
  for (const Mode& mode : kModes) {
    applyAtOnce(mode);
  }
}

void applyCommand(KeyCommand command) {
  switch (command.action) {
    case KeyCommand::None:
      break;
    case KeyCommand::Quit:
      gfx::glutDestroyWindow(scene.windowId);
      std::exit(kExitNormal);
    case KeyCommand::Stop:
      scene.spinX = 0.0f;
      scene.spinY = 0.0f;
      break;
    case KeyCommand::Reverse:
      scene.spinX = -scene.spinX;
      scene.spinY = -scene.spinY;
      break;
    case KeyCommand::SpinYDown:
      scene.spinY -= kSpinStep;
      break;
    case KeyCommand::SpinXDown:
      scene.spinX -= kSpinStep;
      break;
    case KeyCommand::SpinYUp:
      scene.spinY += kSpinStep;
      break;
    case KeyCommand::SpinXUp:
      scene.spinX += kSpinStep;
      break;
    case KeyCommand::MoveAway:
      scene.depthOffset -= kDepthStep;
      break;
    case KeyCommand::MoveNearer:
      scene.depthOffset += kDepthStep;
      break;
    case KeyCommand::SwitchMode:
      if (command.mode >= 0 && command.mode < kModeCount) {
        switchMode(kModes[command.mode]);
      }
      break;
  }
}

void onKey(unsigned char key, int, int) {
  handleKey(commandForKey(key), "KP", key);
}

void onSpecialKey(int key, int, int) {
  handleKey(commandForSpecialKey(key), "SKP", key);
}
