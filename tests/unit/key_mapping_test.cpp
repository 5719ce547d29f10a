// Which keys carry which command, for ordinary and special keys, without GL: the keys as users
// are told of them, and every other code GLUT can report, or any int, carrying none.
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <cctype>
#include <climits>

#include "input/key_bindings.h"
#include "tests/support/key.h"

namespace {

struct Binding {
  Key key;
  KeyCommand command;
};

// The README's key table: a letter works in either case, so each is listed once.
// clang-format off
constexpr Binding kDocumented[] = {
  {key(27),                        KeyCommand::Quit},          // Escape
  {key('q'),                       KeyCommand::Quit},
  {key(' '),                       KeyCommand::Stop},
  {key('s'),                       KeyCommand::Stop},
  {key('r'),                       KeyCommand::Reverse},
  {key('l'),                       KeyCommand::Lighting},
  {key('b'),                       KeyCommand::Blending},
  {key('a'),                       KeyCommand::AdditiveAlpha},
  {key('t'),                       KeyCommand::Texturing},
  {key('f'),                       KeyCommand::Filtering},
  {key('m'),                       KeyCommand::TextureMode},
  {specialKey(GLUT_KEY_LEFT),      KeyCommand::SpinYDown},
  {specialKey(GLUT_KEY_RIGHT),     KeyCommand::SpinYUp},
  {specialKey(GLUT_KEY_UP),        KeyCommand::SpinXDown},
  {specialKey(GLUT_KEY_DOWN),      KeyCommand::SpinXUp},
  {specialKey(GLUT_KEY_PAGE_UP),   KeyCommand::MoveAway},
  {specialKey(GLUT_KEY_PAGE_DOWN), KeyCommand::MoveNearer},
};
// clang-format on

// What the table gives a key, a capital letter the command of its small one; None for a key
// it does not list. Only ASCII letters fold: 'Q' + 128 and 'q' + 128 are other codes.
KeyCommand documented(Key k) {
  if (k.kind == Key::Ordinary && k.code >= 'A' && k.code <= 'Z') {
    k.code = std::tolower(k.code);
  }
  for (const Binding& b : kDocumented) {
    if (b.key == k)
      return b.command;
  }
  return KeyCommand::None;
}

}  // namespace

TEST(KeyMapping, DocumentedKeysCarryTheirCommandsInEitherCase) {
  for (const Binding& b : kDocumented) {
    EXPECT_EQ(commandFor(b.key), b.command) << b.key;
    if (b.key.kind == Key::Ordinary && std::islower(b.key.code)) {
      const Key upper = key(static_cast<unsigned char>(std::toupper(b.key.code)));
      EXPECT_EQ(commandFor(upper), b.command) << upper;
    }
  }
}

// Every other ordinary code, Return, Delete, the neighbours of the bound ones and the codes
// with the high bit set among them, carries none.
TEST(KeyMapping, OnlyTheTableOrdinaryCodesHaveCommands) {
  for (int code = 0; code <= 255; ++code) {
    const Key k = key(static_cast<unsigned char>(code));
    EXPECT_EQ(commandFor(k), documented(k)) << k;
  }
}

// Every special code GLUT can report and far beyond, the ordinary quit codes 27 and 113 among
// them: only the arrows and the page keys have a command.
TEST(KeyMapping, OnlyArrowAndPageSpecialCodesHaveCommands) {
  for (int code = -1000; code <= 1000; ++code) {
    EXPECT_EQ(commandFor(specialKey(code)), documented(specialKey(code))) << specialKey(code);
  }
  EXPECT_EQ(commandForSpecialKey(INT_MIN), KeyCommand::None);
  EXPECT_EQ(commandForSpecialKey(INT_MAX), KeyCommand::None);
}
