// The one record of everything that changes while the demo runs, shared by every callback on
// the event-loop thread, and the two parallel tables of texture-environment modes.
#pragma once

#include <cstdint>

#include "gfx/gl_headers.h"

struct SceneState {
  int windowWidth = 300;               // pixels
  int windowHeight = 300;              // pixels, never 0
  int lightingOn = 0;                  // flag, 0 or 1
  int blendingOn = 0;                  // flag, 0 or 1; GL_BLEND follows it
  int texturingOn = 0;                 // flag, 0 or 1
  int filteringOn = 0;                 // flag, 0 or 1
  int additiveAlphaOn = 0;             // flag, 0 or 1
  int envModeIndex = 0;                // index into envModeNames and envModeValues, 0 to 3
  float angleX = 0.9f;                 // degrees about the X axis
  float angleY = 0.0f;                 // degrees about the Y axis
  float spinX = 0.0f;                  // degrees per frame added to angleX
  float spinY = 0.5f;                  // degrees per frame added to angleY
  float depthOffset = -5.0f;           // GL units along Z; more negative is farther away
  int frameCount = 0;                  // frames in the current block of 100, 0 to 99
  int framesPerSecond = 0;             // frames per second of the last completed block
  std::uint32_t fpsIntervalStart = 0;  // hundredths of a second since start, block begin
  int windowId = 0;                    // GLUT window identifier
  GLuint textureId = 0;                // GL texture name
  int windowHidden = 0;                // flag, 0 or 1: no frames are drawn while it is 1
  std::uint32_t fpsPauseStart = 0;     // hundredths of a second since start, when it was hidden
};

extern SceneState scene;

constexpr int kEnvModeCount = 4;
constexpr const char* envModeNames[kEnvModeCount] = {"GL_DECAL", "GL_MODULATE", "GL_BLEND",
                                                     "GL_REPLACE"};
constexpr GLint envModeValues[kEnvModeCount] = {GL_DECAL, GL_MODULATE, GL_BLEND, GL_REPLACE};
