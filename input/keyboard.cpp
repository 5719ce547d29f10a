// Maps key codes to commands and applies them. Only blending and the texture mode touch GL at
// once; every other change shows through the next frame, which reads the scene state anew.
#include "input/keyboard.h"

#include <cstdio>
#include <cstdlib>

#include "app/scene_state.h"
#include "gfx/gl_api.h"

namespace {

struct KeyBinding {
  int code;
  KeyCommand command;
};

// clang-format off
constexpr KeyBinding kKeyBindings[] = {
  {27,  KeyCommand::Quit},          {'Q', KeyCommand::Quit},       {'q', KeyCommand::Quit},
  {' ', KeyCommand::Stop},          {'S', KeyCommand::Stop},       {'s', KeyCommand::Stop},
  {'R', KeyCommand::Reverse},       {'r', KeyCommand::Reverse},
  {'A', KeyCommand::AdditiveAlpha}, {'a', KeyCommand::AdditiveAlpha},
  {'B', KeyCommand::Blending},      {'b', KeyCommand::Blending},
  {'F', KeyCommand::Filtering},     {'f', KeyCommand::Filtering},
  {'L', KeyCommand::Lighting},      {'l', KeyCommand::Lighting},
  {'M', KeyCommand::TextureMode},   {'m', KeyCommand::TextureMode},
  {'T', KeyCommand::Texturing},     {'t', KeyCommand::Texturing},
};

constexpr KeyBinding kSpecialKeyBindings[] = {
  {GLUT_KEY_LEFT,      KeyCommand::SpinYDown},
  {GLUT_KEY_UP,        KeyCommand::SpinXDown},
  {GLUT_KEY_RIGHT,     KeyCommand::SpinYUp},
  {GLUT_KEY_DOWN,      KeyCommand::SpinXUp},
  {GLUT_KEY_PAGE_UP,   KeyCommand::MoveAway},
  {GLUT_KEY_PAGE_DOWN, KeyCommand::MoveNearer},
};
// clang-format on

constexpr float kSpinStep = 0.01f;   // degrees per frame
constexpr float kDepthStep = 0.05f;  // GL units

template <int N>
KeyCommand lookUp(const KeyBinding (&bindings)[N], int code) {
  for (const KeyBinding& binding : bindings) {
    if (binding.code == code)
      return binding.command;
  }
  return KeyCommand::None;
}

void toggle(int& flag) {
  flag = !flag;
}

}  // namespace

KeyCommand commandForKey(unsigned char key) {
  return lookUp(kKeyBindings, key);
}

KeyCommand commandForSpecialKey(int key) {
  return lookUp(kSpecialKeyBindings, key);
}

void applyCommand(KeyCommand command) {
  switch (command) {
    case KeyCommand::None:
      break;
    case KeyCommand::Quit:
      gfx::glutDestroyWindow(scene.windowId);
      std::exit(1);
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
      if (scene.blendingOn) {
        gfx::glEnable(GL_BLEND);
      } else {
        gfx::glDisable(GL_BLEND);
      }
      break;
    case KeyCommand::Filtering:
      toggle(scene.filteringOn);
      break;
    case KeyCommand::Lighting:
      toggle(scene.lightingOn);
      break;
    case KeyCommand::TextureMode:
      scene.envModeIndex = scene.envModeIndex + 1 < kEnvModeCount ? scene.envModeIndex + 1 : 0;
      gfx::glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, envModeValues[scene.envModeIndex]);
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
