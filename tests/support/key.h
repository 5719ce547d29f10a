// One key as GLUT reports it, the one form every test gives a key in: an ordinary key's
// character code, or a special key's GLUT_KEY_* code. The unit tests look keys up
// (commandFor), the gl tests send them (send, tests/gl/gl_test_support.h). And how GoogleTest
// prints the command a key carries.
#pragma once

#include <GL/freeglut.h>

#include <iterator>
#include <ostream>
#include <vector>

#include "input/key_bindings.h"

struct Key {
  enum Kind { Ordinary, Special } kind;
  int code;
  bool operator==(const Key& o) const { return kind == o.kind && code == o.code; }
};

constexpr Key key(unsigned char code) {
  return {Key::Ordinary, code};
}
constexpr Key specialKey(int code) {
  return {Key::Special, code};
}

inline std::ostream& operator<<(std::ostream& out, const Key& k) {
  return out << (k.kind == Key::Special ? "special key " : "key ") << k.code;
}

// A command by its action's name, and a mode's switch with the mode's key: "SwitchMode 'b'".
inline void PrintTo(const KeyCommand& command, std::ostream* out) {
  // In the actions' order; SwitchMode is the last.
  constexpr const char* kActions[] = {"None",      "Quit",       "Stop",      "Reverse",
                                      "SpinYDown", "SpinXDown",  "SpinYUp",   "SpinXUp",
                                      "MoveAway",  "MoveNearer", "SwitchMode"};
  static_assert(std::size(kActions) == KeyCommand::SwitchMode + 1, "a name for each action");
  *out << (command.action < std::size(kActions) ? kActions[command.action] : "(no action)");
  if (command.action == KeyCommand::SwitchMode) {
    if (command.mode >= 0 && command.mode < kModeCount) {
      *out << " '" << kModes[command.mode].key << "'";
    } else {
      *out << " of no row (" << command.mode << ")";
    }
  }
}
inline void PrintTo(KeyCommand::Action action, std::ostream* out) {
  PrintTo(KeyCommand(action), out);
}

// The command the bindings give a key.
inline KeyCommand commandFor(Key k) {
  return k.kind == Key::Ordinary ? commandForKey(static_cast<unsigned char>(k.code))
                                 : commandForSpecialKey(k.code);
}

// Every key GLUT can report: the 256 ordinary codes, then the special ones, the function keys,
// the arrow and page keys with Home, End and Insert, and freeglut's extras from Num Lock to the
// Super keys.
inline std::vector<Key> everyKey() {
  std::vector<Key> keys;
  for (int code = 0; code <= 255; ++code) keys.push_back(key(static_cast<unsigned char>(code)));
  for (int code = GLUT_KEY_F1; code <= GLUT_KEY_F12; ++code) keys.push_back(specialKey(code));
  for (int code = GLUT_KEY_LEFT; code <= GLUT_KEY_SUPER_R; ++code) keys.push_back(specialKey(code));
  return keys;
}
