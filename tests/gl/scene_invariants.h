// What must hold between any two callbacks, whatever keys and sizes the demo was given: the
// scene state's own ranges and the GL state that follows it. Shared by the in-process tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "gfx/gl_test_api.h"
#include "scene/modes.h"
#include "scene/scene_state.h"

inline testing::AssertionResult sceneInvariantsHold() {
  // Every mode's value: a flag 0 or 1, a mode with names one of them; and the GL state that its
  // key sets at once follows it.
  for (const Mode& mode : kModes) {
    const int value = scene.*mode.member;
    const int count = mode.names != nullptr ? mode.nameCount : 2;
    if (value < 0 || value >= count)
      return testing::AssertionFailure() << "the " << mode.name << " mode is " << value;
    switch (mode.atOnce.what) {
      case KeyGl::None:
        break;
      case KeyGl::Enable:
        if ((gfx::glIsEnabled(mode.atOnce.capability) == GL_TRUE) != (value == 1))
          return testing::AssertionFailure()
                 << "capability 0x" << std::hex << mode.atOnce.capability << std::dec
                 << " does not follow " << mode.name << " at " << value;
        break;
      case KeyGl::TextureEnvMode: {
        GLint envMode = 0;
        gfx::glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
        if (envMode != envModeValues[value])
          return testing::AssertionFailure() << "GL environment mode 0x" << std::hex << envMode
                                             << " with envModeIndex " << std::dec << value;
        break;
      }
    }
  }

  if (scene.windowHeight == 0)
    return testing::AssertionFailure() << "windowHeight is 0";
  GLint viewport[4] = {};
  gfx::glGetIntegerv(GL_VIEWPORT, viewport);
  if (viewport[0] != 0 || viewport[1] != 0 || viewport[2] != scene.windowWidth ||
      viewport[3] != scene.windowHeight)
    return testing::AssertionFailure() << "viewport " << viewport[0] << ", " << viewport[1] << ", "
                                       << viewport[2] << ", " << viewport[3] << " for a window of "
                                       << scene.windowWidth << " by " << scene.windowHeight;
  // GLU leaves the projection alone for an aspect ratio of 0, so only a real width has one.
  if (scene.windowWidth > 0) {
    GLfloat projection[16] = {};
    gfx::glGetFloatv(GL_PROJECTION_MATRIX, projection);
    const double aspect = static_cast<double>(projection[5]) / projection[0];
    const double expected = static_cast<double>(scene.windowWidth) / scene.windowHeight;
    if (!(std::fabs(aspect / expected - 1.0) < 1e-5))
      return testing::AssertionFailure() << "projection aspect " << aspect << " for a window of "
                                         << scene.windowWidth << " by " << scene.windowHeight;
  }

  const float angles[] = {scene.angleX, scene.angleY};
  for (float angle : angles) {
    if (!std::isfinite(angle) || std::fabs(angle) >= 360.0f)
      return testing::AssertionFailure() << "angle " << angle << " is not within one turn";
  }
  return testing::AssertionSuccess();
}
