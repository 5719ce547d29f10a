// The window's built-in icon against ImageMagick's reading of the installed pictures, and the
// build's PNG reader against the same over each way a PNG's data can be coded, and on damaged
// files. ImageMagick's convert is the independent reader; optipng writes the filters it does not.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/x11/x11_window_icon.h"
#include "tools/png_image.h"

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
  std::size_t at = 0;
  for (const int size : {CUBEDEMO_ICON_SIZES}) {
    SCOPED_TRACE(picture(size));
    const Bytes rgba = imageMagickRgba(picture(size));
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(size) * size * 4);
    ASSERT_LE(at + 2 + rgba.size() / 4, kWindowIconLength);
    EXPECT_EQ(kWindowIcon[at], static_cast<unsigned long>(size));
    EXPECT_EQ(kWindowIcon[at + 1], static_cast<unsigned long>(size));
    at += 2;
    int wrong = 0;
    for (std::size_t p = 0; p < rgba.size(); p += 4, ++at) {
      const unsigned long argb = static_cast<unsigned long>(rgba[p + 3]) << 24 |
                                 static_cast<unsigned long>(rgba[p]) << 16 |
                                 static_cast<unsigned long>(rgba[p + 1]) << 8 | rgba[p + 2];
      if (kWindowIcon[at] != argb && wrong++ == 0) {
        ADD_FAILURE() << "pixel " << p / 4 << ": " << std::hex << kWindowIcon[at] << ", not "
                      << argb;
      }
    }
    EXPECT_EQ(wrong, 0) << "pixels differ";
  }
  EXPECT_EQ(at, kWindowIconLength) << "more in the icon than the installed pictures";
}

// The same picture with each row filter alone (optipng), and in stored, fixed-code and
// dynamic-code deflate blocks, split over IDAT chunks or not (ImageMagick): each must read back
// as ImageMagick reads the original.
TEST(PngImage, ReadsEveryFilterAndBlockTypeAsImageMagickDoes) {
  const std::string source = picture(128);
  const Bytes expected = imageMagickRgba(source);
  ASSERT_FALSE(expected.empty());
  char folder[] = "/tmp/cubedemo-png-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string filtered = std::string(folder) + "/filtered.png";
  const std::string optipng = "optipng -quiet -force -nx -out '" + filtered + "' '" + source + "' ";
  const std::string cat = " && cat '" + filtered + "' && rm '" + filtered + "'";
  const std::string convert = "convert '" + source + "' ";
  const std::string kEncodings[] = {
      optipng + "-f0" + cat,  // None
      optipng + "-f1" + cat,  // Sub
      optipng + "-f2" + cat,  // Up
      optipng + "-f3" + cat,  // Average
      optipng + "-f4" + cat,  // Paeth
      convert + "PNG32:-",    // filters chosen row by row, dynamic codes
      convert + "-define png:compression-level=0 PNG32:-",     // stored blocks, 3 IDAT chunks
      convert + "-define png:compression-strategy=4 PNG32:-",  // fixed codes
  };
  for (const std::string& encoding : kEncodings) {
    SCOPED_TRACE(encoding);
    const PngImage image = decodePng(output(encoding));
    EXPECT_EQ(image.error, "");
    EXPECT_EQ(image.width, 128);
    EXPECT_EQ(image.height, 128);
    EXPECT_TRUE(image.rgba == expected) << "pixels differ";
  }
  rmdir(folder);
}

TEST(PngImage, RefusesWhatItCannotReadRightly) {
  const Bytes good = output("convert '" + picture(48) + "' PNG32:-");
  ASSERT_GT(good.size(), 100u);
  Bytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  Bytes damaged = good;
  damaged[good.size() / 2] ^= 0x10;  // inside the picture's data, so its chunk's checksum fails
  struct Case {
    const char* what;
    Bytes file;
    const char* error;
  };
  const Case kCases[] = {
      {"cut in half", truncated, "ends inside a chunk"},
      {"one bit changed", damaged, "checksum does not match"},
      {"RGB, no alpha", output("convert '" + picture(48) + "' PNG24:-"), "not 8-bit RGBA"},
      {"16 bits a channel", output("convert '" + picture(48) + "' PNG64:-"), "not 8-bit RGBA"},
      {"not a PNG", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, "not a PNG"},
  };
  for (const Case& c : kCases) {
    const PngImage image = decodePng(c.file);
    EXPECT_NE(image.error.find(c.error), std::string::npos) << c.what << ": " << image.error;
    EXPECT_TRUE(image.rgba.empty()) << c.what;
  }
}
