// window_icon_source OUT.cpp PICTURE.png...: writes the C++ source of the window's icon
// (platform/x11/x11_window_icon.h) from the installed icons' pictures, each as _NET_WM_ICON carries
// it. The build runs it, so that the pictures are the one copy of the icon's pixels.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/png_image.h"

namespace {

// An empty file reads as success with no bytes and is left to decodePng to judge; is_open is what
// tells it from a file that did not open.
bool readFile(const char* path, std::vector<std::uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad() && in.is_open();
}

// Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is kept.
std::string baseName(const std::string& path) {
  return path.substr(path.find_last_of('/') + 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "Usage: %s OUT.cpp PICTURE.png...\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  // Written under a neighbouring name and renamed at the end, so a run that fails on a picture
  // leaves an earlier OUT.cpp untouched.
  const std::string part = out + ".part";
  std::FILE* file = std::fopen(part.c_str(), "w");
  if (file == nullptr) {
    std::perror(part.c_str());
    return 1;
  }
  std::fprintf(file,
               "// The window's icon, the installed icons' pixels as _NET_WM_ICON carries them,\n"
               "// written by the build (tools/window_icon_source.cpp).\n"
               "#include \"platform/x11/x11_window_icon.h\"\n\n"
               "const unsigned long kWindowIcon[] = {\n");
  for (int i = 2; i < argc; ++i) {
    std::vector<std::uint8_t> bytes;
    if (!readFile(argv[i], bytes)) {
      std::fprintf(stderr, "%s: cannot be read\n", argv[i]);
      std::fclose(file);
      return 1;
    }
    const PngImage image = decodePng(bytes);
    if (!image.error.empty()) {
      std::fprintf(stderr, "%s: %s\n", argv[i], image.error.c_str());
      std::fclose(file);
      return 1;
    }
    // Width and height lead each picture's pixels; a reader needs them to find where the next
    // picture starts.
    std::fprintf(file, "  // %s\n  %d, %d,\n", baseName(argv[i]).c_str(), image.width,
                 image.height);
    const std::size_t pixels = image.rgba.size() / 4;
    for (std::size_t p = 0; p < pixels; ++p) {
      const std::uint8_t* rgba = &image.rgba[p * 4];
      // Reorders RGBA to ARGB: opaque red, bytes ff 00 00 ff, becomes 0xffff0000. A row ends after
      // eight pixels or at the last one, so ten pixels make rows of eight and two.
      std::fprintf(file, "%s0x%02x%02x%02x%02x,%s", p % 8 == 0 ? "  " : " ", rgba[3], rgba[0],
                   rgba[1], rgba[2], p % 8 == 7 || p + 1 == pixels ? "\n" : "");
    }
  }
  std::fprintf(
      file,
      "};\n\n"
      "const std::size_t kWindowIconLength = sizeof kWindowIcon / sizeof kWindowIcon[0];\n");
  // Closing flushes what is still buffered, so it comes first and its failure stops the rename.
  if (std::fclose(file) != 0 || std::rename(part.c_str(), out.c_str()) != 0) {
    std::perror(out.c_str());
    return 1;
  }
  return 0;
}
