// The window's built-in icon against ImageMagick's reading of the installed pictures: the
// program's decoding and packing of them, on whatever byte order it runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/x11/x11_window_icon.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::string picture(int size) {
  return std::string(CUBEDEMO_ICONS) + "/cubedemo-" + std::to_string(size) + ".png";
}

// What a shell command writes on its standard output; a failure of the command fails the test.
Bytes output(const std::string& command) {
  Bytes bytes;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return bytes;
  }
  std::uint8_t buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  EXPECT_EQ(pclose(pipe), 0) << command;
  return bytes;
}

Bytes imageMagickRgba(const std::string& png) {
  return output("convert '" + png + "' -depth 8 rgba:-");
}

}  // namespace

TEST(WindowIcon, HoldsEachInstalledPictureAsNetWmIconCarriesIt) {
  const WindowIcon icon = windowIcon();
  std::size_t at = 0;
  for (const int size : {CUBEDEMO_ICON_SIZES}) {
    SCOPED_TRACE(picture(size));
    const Bytes rgba = imageMagickRgba(picture(size));
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(size) * size * 4);
    ASSERT_LE(at + 2 + rgba.size() / 4, icon.length);
    EXPECT_EQ(icon.items[at], static_cast<unsigned long>(size));
    EXPECT_EQ(icon.items[at + 1], static_cast<unsigned long>(size));
    at += 2;
    int wrong = 0;
    for (std::size_t p = 0; p < rgba.size(); p += 4, ++at) {
      const unsigned long argb = static_cast<unsigned long>(rgba[p + 3]) << 24 |
                                 static_cast<unsigned long>(rgba[p]) << 16 |
                                 static_cast<unsigned long>(rgba[p + 1]) << 8 | rgba[p + 2];
      if (icon.items[at] != argb && wrong++ == 0) {
        ADD_FAILURE() << "pixel " << p / 4 << ": " << std::hex << icon.items[at] << ", not "
                      << argb;
      }
    }
    EXPECT_EQ(wrong, 0) << "pixels differ";
  }
  EXPECT_EQ(at, icon.length) << "more in the icon than the installed pictures";
}
