// The keyboard commands: what each command does to the scene, the GL state that the keys set
// at once, and GLUT's keyboard callbacks.
#pragma once

#include "input/key_bindings.h"

// Carries out a command on the scene state, and on GL too for a mode whose key sets GL state
// at once (blending, the texture mode). Quit destroys the window and ends the process with
// status 1.
void applyCommand(KeyCommand command);

// The one owner of the GL state that follows keys rather than frames, every mode's at once:
// GL_BLEND from scene.blendingOn, the texture-environment mode from scene.envModeIndex. A key
// sets only its own mode's; this puts them all in place, as the tests do for a scene they set.
void applyKeyGlState();

// The GLUT keyboard callbacks, for ordinary and special keys; the mouse position is ignored.
void onKey(unsigned char key, int x, int y);
void onSpecialKey(int key, int x, int y);
