// The key bindings, ordinary and special keys, and their lookup: the keys of the modes come
// from their table. GLUT's header gives the special keys' codes only; nothing here calls GLUT.
#include "input/key_bindings.h"

#include "gfx/gl_headers.h"

namespace {

struct KeyBinding {
  int code;
  KeyCommand command;
};

// The ordinary keys that switch no mode.
// clang-format off
constexpr KeyBinding kKeyBindings[] = {
  {27,  KeyCommand::Quit},    {'Q', KeyCommand::Quit},    {'q', KeyCommand::Quit},
  {' ', KeyCommand::Stop},    {'S', KeyCommand::Stop},    {'s', KeyCommand::Stop},
  {'R', KeyCommand::Reverse}, {'r', KeyCommand::Reverse},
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
constexpr KeyCommand lookUp(const KeyBinding (&bindings)[N], int code) {
  for (const KeyBinding& binding : bindings) {
    if (binding.code == code)
      return binding.command;
  }
  return KeyCommand::None;
}

constexpr bool modeKeysAreFree() {
  int taken = 0;
  for (const KeyBinding& binding : kKeyBindings) {
    taken += modeRowOfKey(binding.code) >= 0 ? 1 : 0;
  }
  return taken == 0;
}
static_assert(modeKeysAreFree(), "a mode's key already carries another command");

}  // namespace

KeyCommand commandForKey(unsigned char key) {
  const KeyCommand bound = lookUp(kKeyBindings, key);
  if (bound != KeyCommand::None) {
    return bound;
  }
  const int row = modeRowOfKey(key);
  return row >= 0 ? KeyCommand::switchMode(row) : KeyCommand::None;
}

KeyCommand commandForSpecialKey(int key) {
  return lookUp(kSpecialKeyBindings, key);
}
