// Which key means what: the commands, and the pure lookups from GLUT's key codes to them.
#pragma once

#include <cstdint>

enum class KeyCommand : std::uint8_t {
  None,
  Quit,
  Stop,
  Reverse,
  AdditiveAlpha,
  Blending,
  Filtering,
  Lighting,
  TextureMode,
  Texturing,
  SpinYDown,  // Left
  SpinXDown,  // Up
  SpinYUp,    // Right
  SpinXUp,    // Down
  MoveAway,   // Page Up
  MoveNearer  // Page Down
};

// None for a key without a command.
KeyCommand commandForKey(unsigned char key);
KeyCommand commandForSpecialKey(int key);
