// Hands the texture image to GL with its full mipmap chain.
#include "render/texture.h"

#include <cstdio>
#include <cstdlib>

#include "gfx/gl_api.h"
#include "render/texture_image.h"
#include "scene/exit_status.h"
#include "scene/scene_state.h"

void buildTexture() {
  gfx::glGenTextures(1, &scene.textureId);
  gfx::glBindTexture(GL_TEXTURE_2D, scene.textureId);
  const TextureImage& image = textureImage();
  if (gfx::gluBuild2DMipmaps(GL_TEXTURE_2D, 4, kTextureSize, kTextureSize, GL_RGBA,
                             GL_UNSIGNED_BYTE, image.data()) != 0) {
    // The error code is deliberately not shown; the message text is fixed.
    std::fprintf(stderr, "GLULib%s\n", "<gluErrorString() not implemented>");
    std::exit(kExitMipmapsFailed);
  }
  gfx::glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLfloat>(GL_REPEAT));
  gfx::glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLfloat>(GL_REPEAT));
  gfx::glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLfloat>(GL_DECAL));
}
