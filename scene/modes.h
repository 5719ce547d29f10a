// The switchable modes, a row each: the key, the name, the scene state's member, the overlay's
// line and the GL state. The key bindings, the key handler, the overlay and the frame all walk
// it, and the tests and the documents' checks with them.
#pragma once

#include <cstdint>
#include <iterator>

#include "gfx/gl_headers.h"
#include "scene/scene_state.h"

// What a frame sets from the mode, anew every frame.
enum class FrameGl : std::uint8_t {
  None,
  Enable,          // the capability enabled while the mode is on
  EnableWhileOff,  // the capability enabled while the mode is off
  BlendFunction,   // on, blended colours add to what lies behind; off, they cover it by alpha
  TextureFilters,  // on, linear with mipmaps; off, nearest with mipmaps
};

// What the mode's key sets in GL at once, beside the scene state.
enum class KeyGl : std::uint8_t {
  None,
  Enable,          // the capability enabled while the mode is on
  TextureEnvMode,  // envModeValues at the mode's value
};

// An alias, because clang-format 14 and 19 space a bare member pointer differently.
using SceneField = int SceneState::*;

struct Mode {
  char key;                  // a lower-case letter; its capital switches the mode too
  const char* name;          // what the documents call the mode, in lower case
  SceneField member;         // a flag, negated by the key, unless the mode has names
  const char* line;          // the overlay line's format, given the value or its name
  const char* const* names;  // the names the key cycles through, or nullptr for a flag
  int nameCount;
  struct {
    FrameGl what;
    GLenum capability;
    int step;  // the mode's place among those that a frame sets
  } eachFrame;
  struct {
    KeyGl what;
    GLenum capability;
  } atOnce;
};

// In the order of the overlay's lines, from the lowest up. A frame sets texturing, lighting,
// the blend function, the depth test and the filters, in that order.
// clang-format off
constexpr Mode kModes[] = {
  // key name                          member                        line
  //    names         count          {each frame: what,       capability,    step}
  //                                 {at once: what,          capability}
  {'m', "texture-environment mode",    &SceneState::envModeIndex,    "Mode: %s",
        envModeNames, kEnvModeCount, {FrameGl::None,           0,              0},
                                     {KeyGl::TextureEnvMode,  0}},
  {'a', "additive alpha",              &SceneState::additiveAlphaOn, "AAdd: %d",
        nullptr,      0,             {FrameGl::BlendFunction,  0,              2},
                                     {KeyGl::None,            0}},
  // Translucent faces must not hide the faces drawn before them.
  {'b', "blending",                    &SceneState::blendingOn,      "Blend: %d",
        nullptr,      0,             {FrameGl::EnableWhileOff, GL_DEPTH_TEST,  3},
                                     {KeyGl::Enable,          GL_BLEND}},
  {'l', "lighting",                    &SceneState::lightingOn,      "Light: %d",
        nullptr,      0,             {FrameGl::Enable,         GL_LIGHTING,    1},
                                     {KeyGl::None,            0}},
  {'t', "texturing",                   &SceneState::texturingOn,     "Tex: %d",
        nullptr,      0,             {FrameGl::Enable,         GL_TEXTURE_2D,  0},
                                     {KeyGl::None,            0}},
  {'f', "texture filtering",           &SceneState::filteringOn,     "Filt: %d",
        nullptr,      0,             {FrameGl::TextureFilters, 0,              4},
                                     {KeyGl::None,            0}},
};
// clang-format on
constexpr int kModeCount = static_cast<int>(std::size(kModes));

// The row of the mode whose key is `letter`, in either case, or -1.
constexpr int modeRowOfKey(int letter) {
  for (int row = 0; row < kModeCount; ++row) {
    const int key = static_cast<unsigned char>(kModes[row].key);
    if (letter == key || letter == key - 'a' + 'A') {
      return row;
    }
  }
  return -1;
}

// The capability that a frame switches on or off for the mode, or 0 for a mode whose frame sets
// other state or none.
constexpr GLenum frameCapability(const Mode& mode) {
  const FrameGl what = mode.eachFrame.what;
  return what == FrameGl::Enable || what == FrameGl::EnableWhileOff ? mode.eachFrame.capability : 0;
}

// A row's key is its own lower-case letter, and the modes a frame sets take the steps from 0
// up, each once.
constexpr bool modesAreWellFormed() {
  int framed = 0;
  for (int i = 0; i < kModeCount; ++i) {
    const Mode& mode = kModes[i];
    if (mode.key < 'a' || mode.key > 'z' || (mode.names == nullptr) != (mode.nameCount == 0)) {
      return false;
    }
    for (int j = 0; j < i; ++j) {
      if (kModes[j].key == mode.key) {
        return false;
      }
    }
    framed += mode.eachFrame.what != FrameGl::None ? 1 : 0;
  }
  for (int step = 0; step < framed; ++step) {
    int rows = 0;
    for (const Mode& mode : kModes) {
      rows += mode.eachFrame.what != FrameGl::None && mode.eachFrame.step == step ? 1 : 0;
    }
    if (rows != 1) {
      return false;
    }
  }
  return true;
}
static_assert(modesAreWellFormed(), "one lower-case key a mode, and one mode a frame step");
