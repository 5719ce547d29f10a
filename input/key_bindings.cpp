// The two tables of key bindings, ordinary and special keys, and their lookup. GLUT's header
// gives the special keys' codes only; nothing here calls into GLUT.
#include "input/key_bindings.h"

#include <GL/freeglut.h>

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

template <int N>
KeyCommand lookUp(const KeyBinding (&bindings)[N], int code) {
  for (const KeyBinding& binding : bindings) {
    if (binding.code == code)
      return binding.command;
  }
  return KeyCommand::None;
}

}  // namespace

KeyCommand commandForKey(unsigned char key) {
  return lookUp(kKeyBindings, key);
}

KeyCommand commandForSpecialKey(int key) {
  return lookUp(kSpecialKeyBindings, key);
}
