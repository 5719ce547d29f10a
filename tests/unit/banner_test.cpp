// The banner as the program writes it, word for word the tests' own copy of it
// (tests/support/banner.txt), which the end-to-end and browser tests hold the demo to; and the
// window's title as its second line.
#include <gtest/gtest.h>

#include <string>

#include "app/banner.h"
#include "app/title.h"
#include "tests/support/banner.h"

namespace {

TEST(Banner, IsTheTestsCopyWordForWord) {
  std::string text;
  for (const char* part : kBannerParts) {
    text += part;
  }
  EXPECT_EQ(text, support::expectedBanner());
}

TEST(Banner, ItsSecondLineIsTheWindowsTitle) {
  const std::string banner = support::expectedBanner();
  const std::size_t start = banner.find('\n') + 1;
  EXPECT_EQ(banner.substr(start, banner.find('\n', start) - start), kTitle);
}

}  // namespace
