// The banner as a user reads it on standard output: the title alone on a line between two empty
// ones, then the help, with an empty line after the Page Up/Down line and after the mode-letter
// line. The end-to-end tests hold the demo to writing exactly these parts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/banner.h"
#include "app/title.h"

namespace {

TEST(Banner, IsNineLinesWithTheTitleSecondAndFourEmpty) {
  std::string text;
  for (const char* part : kBannerParts) {
    text += part;
  }
  ASSERT_FALSE(text.empty());
  ASSERT_EQ(text.back(), '\n');
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  std::vector<bool> empty;
  for (const std::string& line : lines) {
    empty.push_back(line.empty());
  }
  EXPECT_EQ(empty, (std::vector<bool>{true, false, true, false, false, true, false, true, false}));
  ASSERT_GE(lines.size(), 2U);
  EXPECT_EQ(lines[1], kTitle);
}

}  // namespace
