// One-time GL set-up and the reshape callback.
#include "app/gl_setup.h"

#include "gfx/gl_api.h"
#include "render/status_overlay.h"
#include "render/texture.h"
#include "scene/scene_state.h"

namespace {

// GL_LIGHT1, fixed in eye space: given while the model-view matrix is the identity.
// clang-format off
constexpr GLfloat lightAmbient[4]  = {0.1f, 0.1f, 0.1f, 1.0f};
constexpr GLfloat lightDiffuse[4]  = {1.2f, 1.2f, 1.2f, 1.0f};
constexpr GLfloat lightPosition[4] = {2.0f, 2.0f, 0.0f, 1.0f};
// clang-format on

}  // namespace

void onReshape(int width, int height) {
  if (height == 0) {
    height = 1;  // the aspect ratio below would divide by zero
  }
  gfx::glViewport(0, 0, width, height);
  gfx::glMatrixMode(GL_PROJECTION);
  gfx::glLoadIdentity();
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  gfx::gluPerspective(45.0, aspect, 0.1f, 100.0);
  gfx::glMatrixMode(GL_MODELVIEW);
  scene.windowWidth = width;
  scene.windowHeight = height;
}

void initGraphics(int width, int height) {
  buildTexture();
  gfx::glClearColor(0.1f, 0.1f, 0.1f, 0.0f);
  gfx::glClearDepth(1.0);
  gfx::glDepthFunc(GL_LESS);
  gfx::glShadeModel(GL_SMOOTH);
  onReshape(width, height);
  gfx::glLightfv(GL_LIGHT1, GL_POSITION, lightPosition);
  gfx::glLightfv(GL_LIGHT1, GL_AMBIENT, lightAmbient);
  gfx::glLightfv(GL_LIGHT1, GL_DIFFUSE, lightDiffuse);
  gfx::glEnable(GL_LIGHT1);
  gfx::glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  gfx::glEnable(GL_COLOR_MATERIAL);
  captureOverlayGlyphs();  // last: it draws into the back buffer, which the first frame clears
}
