// Which key codes carry which command, for ordinary and special keys, without GL.
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <climits>

#include "input/key_bindings.h"

namespace {

enum class Kind { Ordinary, Special };

struct Case {
  Kind kind;
  int code;
  KeyCommand expected;
};

// Every bound code, then unbound neighbours of the bound ones and the ends of the ranges.
// clang-format off
constexpr Case kCases[] = {
  {Kind::Ordinary,  27, KeyCommand::Quit},          // Escape
  {Kind::Ordinary,  81, KeyCommand::Quit},          // Q
  {Kind::Ordinary, 113, KeyCommand::Quit},          // q
  {Kind::Ordinary,  32, KeyCommand::Stop},          // space
  {Kind::Ordinary,  83, KeyCommand::Stop},          // S
  {Kind::Ordinary, 115, KeyCommand::Stop},          // s
  {Kind::Ordinary,  82, KeyCommand::Reverse},       // R
  {Kind::Ordinary, 114, KeyCommand::Reverse},       // r
  {Kind::Ordinary,  65, KeyCommand::AdditiveAlpha}, // A
  {Kind::Ordinary,  97, KeyCommand::AdditiveAlpha}, // a
  {Kind::Ordinary,  66, KeyCommand::Blending},      // B
  {Kind::Ordinary,  98, KeyCommand::Blending},      // b
  {Kind::Ordinary,  70, KeyCommand::Filtering},     // F
  {Kind::Ordinary, 102, KeyCommand::Filtering},     // f
  {Kind::Ordinary,  76, KeyCommand::Lighting},      // L
  {Kind::Ordinary, 108, KeyCommand::Lighting},      // l
  {Kind::Ordinary,  77, KeyCommand::TextureMode},   // M
  {Kind::Ordinary, 109, KeyCommand::TextureMode},   // m
  {Kind::Ordinary,  84, KeyCommand::Texturing},     // T
  {Kind::Ordinary, 116, KeyCommand::Texturing},     // t
  {Kind::Ordinary,   0, KeyCommand::None},
  {Kind::Ordinary,  13, KeyCommand::None},          // Return
  {Kind::Ordinary,  28, KeyCommand::None},          // one past Escape
  {Kind::Ordinary, 120, KeyCommand::None},          // x
  {Kind::Ordinary, 127, KeyCommand::None},          // Delete
  {Kind::Ordinary, 209, KeyCommand::None},          // 'Q' + 128: the high bit must not be dropped
  {Kind::Ordinary, 241, KeyCommand::None},          // 'q' + 128
  {Kind::Ordinary, 255, KeyCommand::None},
  {Kind::Special,  100, KeyCommand::SpinYDown},     // GLUT_KEY_LEFT
  {Kind::Special,  101, KeyCommand::SpinXDown},     // GLUT_KEY_UP
  {Kind::Special,  102, KeyCommand::SpinYUp},       // GLUT_KEY_RIGHT
  {Kind::Special,  103, KeyCommand::SpinXUp},       // GLUT_KEY_DOWN
  {Kind::Special,  104, KeyCommand::MoveAway},      // GLUT_KEY_PAGE_UP
  {Kind::Special,  105, KeyCommand::MoveNearer},    // GLUT_KEY_PAGE_DOWN
  {Kind::Special,    1, KeyCommand::None},          // GLUT_KEY_F1
  {Kind::Special,   12, KeyCommand::None},          // GLUT_KEY_F12
  {Kind::Special,   99, KeyCommand::None},
  {Kind::Special,  106, KeyCommand::None},          // GLUT_KEY_HOME
  {Kind::Special,   27, KeyCommand::None},          // an ordinary quit code means nothing here
  {Kind::Special,  113, KeyCommand::None},
  {Kind::Special,   -1, KeyCommand::None},
};
// clang-format on

KeyCommand commandFor(Kind kind, int code) {
  return kind == Kind::Ordinary ? commandForKey(static_cast<unsigned char>(code))
                                : commandForSpecialKey(code);
}

// What the table says of a code; None for a code it does not list.
KeyCommand expectedFor(Kind kind, int code) {
  for (const Case& c : kCases) {
    if (c.kind == kind && c.code == code)
      return c.expected;
  }
  return KeyCommand::None;
}

}  // namespace

TEST(KeyMapping, BoundCodesAndTheirNeighboursMapAsListed) {
  for (const Case& c : kCases) {
    EXPECT_EQ(commandFor(c.kind, c.code), c.expected)
        << (c.kind == Kind::Ordinary ? "key " : "special key ") << c.code;
  }
}

TEST(KeyMapping, OnlyTheTableOrdinaryCodesHaveCommands) {
  for (int code = 0; code <= 255; ++code) {
    EXPECT_EQ(commandFor(Kind::Ordinary, code), expectedFor(Kind::Ordinary, code))
        << "key " << code;
  }
}

TEST(KeyMapping, OnlyArrowAndPageSpecialCodesHaveCommands) {
  for (int code = -1000; code <= 1000; ++code) {
    const bool bound = code >= GLUT_KEY_LEFT && code <= GLUT_KEY_PAGE_DOWN;
    EXPECT_EQ(commandFor(Kind::Special, code) != KeyCommand::None, bound) << "special " << code;
  }
  EXPECT_EQ(commandForSpecialKey(INT_MIN), KeyCommand::None);
  EXPECT_EQ(commandForSpecialKey(INT_MAX), KeyCommand::None);
}
