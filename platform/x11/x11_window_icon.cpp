// The window's icon, decoded from the installed pictures' PNG files that the build writes into
// the program, by stb_image: the pictures stay the one copy of the pixels, and the build runs
// no program of its own, so that it cross-builds.
#include "platform/x11/x11_window_icon.h"

#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb/stb_image.h>

namespace {

// One picture's PNG file, and the size it must have.
struct IconPicture {
  int size;
  const unsigned char* png;
  int length;
};

#include "window_icon_pictures.inc"  // kIconPictures, written by the build (x11_window_icon.cmake)

std::vector<unsigned long> decode() {
  std::size_t length = 0;
  for (const IconPicture& picture : kIconPictures) {
    length += 2 + static_cast<std::size_t>(picture.size) * static_cast<std::size_t>(picture.size);
  }
  std::vector<unsigned long> icon;
  icon.reserve(length);
  for (const IconPicture& picture : kIconPictures) {
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* rgba =
        stbi_load_from_memory(picture.png, picture.length, &width, &height, &channels, 4);
    if (rgba == nullptr || width != picture.size || height != picture.size) {
      stbi_image_free(rgba);
      return {};
    }
    icon.push_back(static_cast<unsigned long>(width));
    icon.push_back(static_cast<unsigned long>(height));
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    for (const stbi_uc* pixel = rgba; pixel != rgba + pixels * 4; pixel += 4) {
      icon.push_back(static_cast<unsigned long>(pixel[3]) << 24 |
                     static_cast<unsigned long>(pixel[0]) << 16 |
                     static_cast<unsigned long>(pixel[1]) << 8 | pixel[2]);
    }
    stbi_image_free(rgba);
  }
  return icon;
}

}  // namespace

WindowIcon windowIcon() {
  static const std::vector<unsigned long> icon = decode();
  return {icon.data(), icon.size()};
}
