// Applies the commands that key codes map to. Only blending and the texture mode touch GL at
// once; every other change shows through the next frame, which reads the scene state anew.
#include "input/keyboard.h"

#include <cstdio>
#include <cstdlib>

#include "gfx/gl_api.h"
#include "scene/exit_status.h"
#include "scene/scene_state.h"

namespace {

constexpr float kSpinStep = 0.01f;   // degrees per frame
constexpr float kDepthStep = 0.05f;  // GL units

void toggle(int& flag) {
  flag = !flag;
}

}  // namespace

void applyKeyGlState(KeyGlState which) {
  if (which != KeyGlState::TextureMode) {
    if (scene.blendingOn != 0) {
      gfx::glEnable(GL_BLEND);
    } else {
      gfx::glDisable(GL_BLEND);
    }
  }
  if (which != KeyGlState::Blending) {
    gfx::glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, envModeValues[scene.envModeIndex]);
  }
}

void applyCommand(KeyCommand command) {
  switch (command) {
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
    case KeyCommand::AdditiveAlpha:
      toggle(scene.additiveAlphaOn);
      break;
    case KeyCommand::Blending:
      toggle(scene.blendingOn);
      applyKeyGlState(KeyGlState::Blending);
      break;
    case KeyCommand::Filtering:
      toggle(scene.filteringOn);
      break;
    case KeyCommand::Lighting:
      toggle(scene.lightingOn);
      break;
    case KeyCommand::TextureMode:
      scene.envModeIndex = scene.envModeIndex + 1 < kEnvModeCount ? scene.envModeIndex + 1 : 0;
      applyKeyGlState(KeyGlState::TextureMode);
      break;
    case KeyCommand::Texturing:
      toggle(scene.texturingOn);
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
  }
}

// A reader on a pipe sees each diagnostic when it happens, not only at exit.
void onKey(unsigned char key, int, int) {
  const KeyCommand command = commandForKey(key);
  if (command == KeyCommand::None) {
    std::printf("KP: No action for %d.\n", key);
    std::fflush(stdout);
    return;
  }
  applyCommand(command);
}

void onSpecialKey(int key, int, int) {
  const KeyCommand command = commandForSpecialKey(key);
  if (command == KeyCommand::None) {
    std::printf("SKP: No action for %d.\n", key);
    std::fflush(stdout);
    return;
  }
  applyCommand(command);
}
