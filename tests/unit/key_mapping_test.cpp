// Which keys carry which command, for ordinary and special keys, without GL: the keys as users
// are told of them, each mode's letter among them, and every other code GLUT can report, or any
// int, carrying none.
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <cctype>
#include <climits>
#include <iterator>
#include <vector>

#include "input/key_bindings.h"
#include "tests/support/key.h"

namespace {

struct Binding {
  Key key;
  KeyCommand command;
};

// The README's key table, but for the modes' keys, which are their rows' (kModes): a letter
// works in either case, so each is listed once.
// clang-format off
constexpr Binding kDocumented[] = {
  {key(27),                        KeyCommand::Quit},          // Escape
  {key('q'),                       KeyCommand::Quit},
  {key(' '),                       KeyCommand::Stop},
  {key('s'),                       KeyCommand::Stop},
  {key('r'),                       KeyCommand::Reverse},
  {specialKey(GLUT_KEY_LEFT),      KeyCommand::SpinYDown},
  {specialKey(GLUT_KEY_RIGHT),     KeyCommand::SpinYUp},
  {specialKey(GLUT_KEY_UP),        KeyCommand::SpinXDown},
  {specialKey(GLUT_KEY_DOWN),      KeyCommand::SpinXUp},
  {specialKey(GLUT_KEY_PAGE_UP),   KeyCommand::MoveAway},
  {specialKey(GLUT_KEY_PAGE_DOWN), KeyCommand::MoveNearer},
};
// clang-format on

// Every key the README tells of: the table's, then each mode's letter.
std::vector<Binding> documentedKeys() {
  std::vector<Binding> keys(std::begin(kDocumented), std::end(kDocumented));
  for (int row = 0; row < kModeCount; ++row) {
    keys.push_back({key(static_cast<unsigned char>(kModes[row].key)), KeyCommand::switchMode(row)});
  }
  return keys;
}

// What the README gives a key, a capital letter the command of its small one; None for a key
// it does not tell of. Only ASCII letters fold: 'Q' + 128 and 'q' + 128 are other codes.
KeyCommand documented(Key k) {
  if (k.kind == Key::Ordinary && k.code >= 'A' && k.code <= 'Z') {
    k.code = std::tolower(k.code);
  }
  for (const Binding& b : documentedKeys()) {
    if (b.key == k)
      return b.command;
  }
  return KeyCommand::None;
}

}  // namespace

TEST(KeyMapping, DocumentedKeysCarryTheirCommandsInEitherCase) {
  for (const Binding& b : documentedKeys()) {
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
