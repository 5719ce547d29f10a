// The keyboard commands: which key means what, and what each command does to the scene.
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

// Pure mappings from GLUT's key codes; None for a key without a command.
KeyCommand commandForKey(unsigned char key);
KeyCommand commandForSpecialKey(int key);

// Carries out a command on the scene state, and on GL for blending and the texture mode.
// Quit destroys the window and ends the process with status 1.
void applyCommand(KeyCommand command);

// The GLUT keyboard callbacks; the mouse position is ignored.
void onKey(unsigned char key, int x, int y);
void onSpecialKey(int key, int x, int y);
