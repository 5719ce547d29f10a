// The README's pictures and the icons' picture, drawn by the program's own callbacks in scripted
// sessions, so that every run draws the same pixels (a live run's spin and frame rate follow
// the clock). Each picture is written as a binary PPM, NAME.ppm in FOLDER; scripts/run.sh --docs
// makes the PNGs of them. Fewer than 100 frames a session, so the frame-rate figure stays at
// its first value. Standard GLUT options such as -geometry come first.
//   picture_session [GLUT options] readme|icon FOLDER
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "gfx/gl_test_api.h"
#include "input/keyboard.h"
#include "render/frame.h"
#include "scene/scene_state.h"
#include "tests/frames/scripted_window.h"

namespace {

// One picture: the keys pressed first, the frames drawn after them, then the picture's name
// (none: no picture).
struct Shot {
  const char* keys;
  int frames;
  const char* name;
};

// The cube turned 20 degrees and stopped, then one mode at a time from the plain cube, so that
// each picture shows its mode at the same angle; additive alpha shows only while blending is on.
constexpr Shot kReadme[] = {
    {"", 40, nullptr}, {"s", 2, "plain"},    {"t", 2, "textured"},
    {"tl", 2, "lit"},  {"lb", 2, "blended"}, {"a", 2, "additive"},
};
// Textured and lit, turned 20 degrees: in a window wider than it is high, the cube stands clear of
// the overlay, to be cut out.
constexpr Shot kIcon[] = {{"tl", 40, "icon"}};

struct Session {
  const char* name;
  const Shot* shots;
  std::size_t count;
};
constexpr Session kSessions[] = {{"readme", kReadme, std::size(kReadme)},
                                 {"icon", kIcon, std::size(kIcon)}};

// The back buffer, where the frame is whole, as a PPM: rows from the top, RGB.
bool writePicture(const std::string& path) {
  const int width = scene.windowWidth;
  const int height = scene.windowHeight;
  const std::size_t stride = static_cast<std::size_t>(width) * 3;
  std::vector<unsigned char> pixels(stride * height);
  gfx::glReadBuffer(GL_BACK);
  gfx::glPixelStorei(GL_PACK_ALIGNMENT, 1);
  gfx::glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) {
    return false;
  }
  std::fprintf(out, "P6\n%d %d\n255\n", width, height);
  for (int y = height - 1; y >= 0; --y) {
    std::fwrite(&pixels[y * stride], 1, stride, out);
  }
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  scripted::openWindow(&argc, argv, "cubedemo picture session");
  const Session* session = nullptr;
  for (const Session& s : kSessions) {
    if (argc == 3 && std::strcmp(argv[1], s.name) == 0)
      session = &s;
  }
  if (session == nullptr) {  // what GLUT left of the command line
    std::fprintf(stderr, "usage: picture_session [GLUT options] readme|icon FOLDER\n");
    return 2;
  }

  for (std::size_t i = 0; i < session->count; ++i) {
    const Shot& shot = session->shots[i];
    for (const char* key = shot.keys; *key != '\0'; ++key) {
      onKey(static_cast<unsigned char>(*key), 0, 0);
    }
    for (int frame = 0; frame < shot.frames; ++frame) displayFrame();
    if (shot.name == nullptr)
      continue;
    drawFrame();
    const std::string path = std::string(argv[2]) + "/" + shot.name + ".ppm";
    if (!writePicture(path)) {
      std::perror(path.c_str());
      return 3;
    }
  }
  return 0;
}
