// The keyboard commands: what each command does to the scene, the GL state that the keys set
// at once, and GLUT's keyboard callbacks.
#pragma once

#include <cstdint>

#include "input/key_bindings.h"

// Carries out a command on the scene state, and for blending and the texture mode on GL too,
// at once, through applyKeyGlState. Quit destroys the window and ends the process with
// status 1.
void applyCommand(KeyCommand command);

// The one owner of the GL state that follows keys rather than frames: GL_BLEND from
// scene.blendingOn, and the texture-environment mode from scene.envModeIndex. A key sets only
// its own; All puts both in place, as the tests do for a scene they set.
enum class KeyGlState : std::uint8_t { Blending, TextureMode, All };
void applyKeyGlState(KeyGlState which = KeyGlState::All);

// The GLUT keyboard callbacks; the mouse position is ignored.
void onKey(unsigned char key, int x, int y);
void onSpecialKey(int key, int x, int y);
