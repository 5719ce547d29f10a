// Which key means what: the commands, and the pure lookups from GLUT's key codes to them.
#pragma once

#include <cstdint>

#include "scene/modes.h"

// What a key does: one of the actions, and for SwitchMode the row of kModes that it switches.
struct KeyCommand {
  enum Action : std::uint8_t {
    None,
    Quit,
    Stop,
    Reverse,
    SpinYDown,   // Left
    SpinXDown,   // Up
    SpinYUp,     // Right
    SpinXUp,     // Down
    MoveAway,    // Page Up
    MoveNearer,  // Page Down
    SwitchMode,  // the mode's letter
  };

  // From an action alone, so that `command == KeyCommand::Quit` reads as it means.
  constexpr KeyCommand(Action what = None) : action(what) {}
  static constexpr KeyCommand switchMode(int row) {
    KeyCommand command(SwitchMode);
    command.mode = row;
    return command;
  }

  Action action;
  int mode = -1;  // the row of kModes, for SwitchMode

  friend constexpr bool operator==(const KeyCommand& a, const KeyCommand& b) {
    return a.action == b.action && a.mode == b.mode;
  }
  friend constexpr bool operator!=(const KeyCommand& a, const KeyCommand& b) { return !(a == b); }
};

// None for a key without a command.
KeyCommand commandForKey(unsigned char key);
KeyCommand commandForSpecialKey(int key);
