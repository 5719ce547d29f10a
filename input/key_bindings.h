// Which key means what: the commands, and the pure lookups from GLUT's key codes to them.
#pragma once

#include <cstdint>

#include "scene/modes.h"

enum class KeyCommand : std::uint8_t {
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
  // Switching a mode: one command for each row of kModes, in its order, the letter its key.
  TextureMode,
  AdditiveAlpha,
  Blending,
  Lighting,
  Texturing,
  Filtering,
};

constexpr int kFirstModeCommand = static_cast<int>(KeyCommand::TextureMode);
static_assert(static_cast<int>(KeyCommand::Filtering) - kFirstModeCommand + 1 == kModeCount,
              "a command for each row of kModes");

constexpr KeyCommand modeCommand(int row) {
  return static_cast<KeyCommand>(kFirstModeCommand + row);
}

// The row of kModes that a command switches, or -1 for a command that switches none.
constexpr int modeRowOf(KeyCommand command) {
  const int row = static_cast<int>(command) - kFirstModeCommand;
  return row >= 0 && row < kModeCount ? row : -1;
}

// None for a key without a command.
KeyCommand commandForKey(unsigned char key);
KeyCommand commandForSpecialKey(int key);
