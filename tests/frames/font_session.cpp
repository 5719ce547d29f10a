// Every GLUT bitmap font (gfx/bitmap_font.h) in the program's own window: each printable glyph
// drawn by glutBitmapCharacter a cell apart, then the font captured and proven as the overlay's
// is at start-up. Built for Linux and for the web, whose frames the browser tests hold to
// Linux's (tests/web/web_test.mjs): each font's frame goes to the file named on the command line,
// and the exit status is the number of fonts whose proof failed, each named on standard error.
// Standard GLUT options such as -geometry come before the file; the window must hold the largest
// font's capture area, 396 by 264 pixels.
#include <cstdio>
#include <iterator>
#include <vector>

#include "gfx/bitmap_font.h"
#include "gfx/gl_test_api.h"
#include "render/captured_font.h"
#include "render/overlay_layout.h"
#include "scene/scene_state.h"
#include "tests/frames/scripted_window.h"

int main(int argc, char** argv) {
  std::FILE* out = scripted::openSession(&argc, argv, "cubedemo font session",
                                         "font_session [GLUT options] FILE");

  // One unit a pixel, the origin at the bottom left, as the capture expects.
  const int width = scene.windowWidth, height = scene.windowHeight;
  gfx::glMatrixMode(GL_PROJECTION);
  gfx::glLoadIdentity();
  gfx::glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
  gfx::glMatrixMode(GL_MODELVIEW);
  gfx::glLoadIdentity();
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
  int unproven = 0;
  for (const gfx::BitmapFont& font : gfx::kBitmapFonts) {
    gfx::glClear(GL_COLOR_BUFFER_BIT);
    gfx::glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    for (int c = ' '; c <= '~'; ++c) {
      const int i = c - ' ';
      gfx::glRasterPos2f(static_cast<GLfloat>(i % 12 * font.cell.size + font.cell.penX),
                         static_cast<GLfloat>(i / 12 * font.cell.size + font.cell.penY));
      gfx::glutBitmapCharacter(font.symbol(), c);
    }
    gfx::glReadBuffer(GL_BACK);
    gfx::glPixelStorei(GL_PACK_ALIGNMENT, 1);
    gfx::glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::fwrite(pixels.data(), 1, pixels.size(), out);
    if (!captureFont(font, width, height, kOverlayTextColours,
                     static_cast<int>(std::size(kOverlayTextColours)))) {
      std::fprintf(stderr, "%s: its capture was not proven\n", font.name);
      ++unproven;
    }
  }
  return std::fclose(out) == 0 ? unproven : 100;
}
