// The reading of -geometry against the X library's own XParseGeometry, which GLUT calls: over
// the forms a user writes, the odd ones that tell readers apart, and a seeded sweep of random
// and mutated values. libX11 parses without a display.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/fuzz/x_geometry.h"

namespace {

// clang-format off
const char* const kValues[] = {
  "640x480+10+20", "200x160-0-0", "120x90", "640X480", "+100+100", "+0+0", "-0-0", "-10+20",
  "+20-10", "=+10+20", "+100", "x200", "200", "0x0", "0x200-0-0", "x-20", "300x", "abc",
  "640x480+10+20z", "640x480+", "640x480++", "", "=", "X5", "X300+10+20", "x5", "4294967296x1",
  "2147483648x1", "2147483647x1", "4294967295x4294967295", "99999999999999999999x1", "+-5+-5",
  "-1300+0", "2000x0-0-0", "10x20+-5+-5", "--2147483647+0", "2147483647-1300+0",
  "+2147483648+-2147483648", "---1+0", "+-+0", "x+5", "5x+", "-5x5", "=-0", "==5x5", " 5x5",
  "5x5 ", "300x300-2147483648-2147483648", "1x1-4294967295-4294967296",
};
// clang-format on

TEST(GeometryAgainstX, ReadsTheWrittenFormsAsXDoes) {
  for (const char* value : kValues) {
    EXPECT_EQ(xcheck::differenceFromX(value), "") << "-geometry \"" << value << "\"";
    EXPECT_EQ(xcheck::placementFault(value), "") << "-geometry \"" << value << "\"";
  }
}

// Random strings over the form's own characters, with numbers long enough to wrap, and the
// written forms above mutated a few characters at a time. Seeded, so that a failure repeats.
class Sweep {
 public:
  std::string random() {
    std::string text;
    const int parts = pick(8);
    for (int i = 0; i < parts; ++i) text += part();
    return text;
  }

  std::string mutated() {
    std::string text = kValues[pick(std::size(kValues))];
    const int edits = 1 + pick(3);
    for (int i = 0; i < edits; ++i) {
      const size_t at = text.empty() ? 0 : pick(text.size() + 1);
      switch (pick(3)) {
        case 0:
          text.insert(at, part());
          break;
        case 1:
          if (at < text.size())
            text.erase(at, 1);
          break;
        default:
          if (at < text.size())
            text[at] = part()[0];
          break;
      }
    }
    return text;
  }

 private:
  int pick(size_t count) {
    return static_cast<int>(std::uniform_int_distribution<size_t>(0, count - 1)(random_));
  }

  // One character of the form, now and then another one, or a number near a wrap.
  std::string part() {
    static const char* const kNumbers[] = {"0",          "1",          "300",        "2147483647",
                                           "2147483648", "4294967295", "4294967296", "99999999999"};
    static const char kCharacters[] = "0123456789xX+-=";
    switch (pick(10)) {
      case 0:
        return kNumbers[pick(std::size(kNumbers))];
      case 1:
        return std::string(1, "a .\x80\t"[pick(5)]);
      default:
        return std::string(1, kCharacters[pick(sizeof kCharacters - 1)]);
    }
  }

  std::mt19937 random_{22};
};

TEST(GeometryAgainstX, ReadsRandomAndMutatedValuesAsXDoes) {
  Sweep sweep;
  int failures = 0;
  for (int i = 0; i < 200000 && failures < 10; ++i) {
    const std::string value = i % 2 == 0 ? sweep.random() : sweep.mutated();
    const std::string fault =
        xcheck::differenceFromX(value.c_str()) + xcheck::placementFault(value.c_str());
    if (!fault.empty()) {
      ADD_FAILURE() << "-geometry \"" << value << "\": " << fault;
      ++failures;
    }
  }
}

}  // namespace
