// Turns the scene state into GL state each frame and draws the cube in immediate mode.
#include "render/frame.h"

#include "gfx/gl_api.h"
#include "render/frame_rate.h"
#include "render/status_overlay.h"
#include "scene/modes.h"
#include "scene/scene_state.h"
#include "scene/spin.h"

namespace {

struct CubeVertex {
  GLfloat colour[4];    // red, green, blue, alpha
  // Coordinates run past 1, up to 2.995 on the back face, so what shows there depends on the wrap
  // mode of the bound texture, which is not set here.
  GLfloat texCoord[2];  // s, t
  GLfloat position[3];  // x, y, z
};

struct CubeFace {
  // Unit length along one axis. The model-view matrix only rotates and translates, so the normals
  // stay unit length for lighting without GL_NORMALIZE.
  GLfloat normal[3];
  bool colourPerVertex;  // otherwise the first vertex's colour serves the whole face
  // Corners in order around the edge, as GL_QUADS needs; swapping two neighbours would make the
  // quad cross itself.
  CubeVertex vertices[4];
};

// The faces in drawing order, which is also the blending order while the depth test is off.
// Top, back, front and left stand 0.3 outside the others, so the cube is drawn exploded.
// clang-format off
constexpr CubeFace kCubeFaces[] = {
  {{ 0, -1,  0}, false, {{{0.9f, 0.2f, 0.2f, 0.75f}, {0.8f,   0.8f  }, {-1,    -1,   -1   }},   // bottom
                         {{0.9f, 0.2f, 0.2f, 0.75f}, {0.2f,   0.8f  }, { 1,    -1,   -1   }},
                         {{0.9f, 0.2f, 0.2f, 0.75f}, {0.2f,   0.2f  }, { 1,    -1,    1   }},
                         {{0.9f, 0.2f, 0.2f, 0.75f}, {0.8f,   0.2f  }, {-1,    -1,    1   }}}},
  {{ 0,  1,  0}, false, {{{0.5f, 0.5f, 0.5f, 0.5f }, {0.005f, 1.995f}, {-1,     1.3f, -1   }},   // top
                         {{0.5f, 0.5f, 0.5f, 0.5f }, {0.005f, 0.005f}, {-1,     1.3f,  1   }},
                         {{0.5f, 0.5f, 0.5f, 0.5f }, {1.995f, 0.005f}, { 1,     1.3f,  1   }},
                         {{0.5f, 0.5f, 0.5f, 0.5f }, {1.995f, 1.995f}, { 1,     1.3f, -1   }}}},
  {{ 0,  0, -1}, false, {{{0.2f, 0.9f, 0.2f, 0.5f }, {0.995f, 0.005f}, {-1,    -1,   -1.3f}},   // back
                         {{0.2f, 0.9f, 0.2f, 0.5f }, {2.995f, 2.995f}, {-1,     1,   -1.3f}},
                         {{0.2f, 0.9f, 0.2f, 0.5f }, {0.005f, 0.995f}, { 1,     1,   -1.3f}},
                         {{0.2f, 0.9f, 0.2f, 0.5f }, {0.005f, 0.005f}, { 1,    -1,   -1.3f}}}},
  {{ 1,  0,  0}, false, {{{0.2f, 0.2f, 0.9f, 0.25f}, {0.995f, 0.005f}, { 1,    -1,   -1   }},   // right
                         {{0.2f, 0.2f, 0.9f, 0.25f}, {0.995f, 0.995f}, { 1,     1,   -1   }},
                         {{0.2f, 0.2f, 0.9f, 0.25f}, {0.005f, 0.995f}, { 1,     1,    1   }},
                         {{0.2f, 0.2f, 0.9f, 0.25f}, {0.005f, 0.005f}, { 1,    -1,    1   }}}},
  {{ 0,  0,  1}, true,  {{{0.9f, 0.2f, 0.2f, 0.5f }, {0.005f, 0.005f}, {-1,    -1,    1.3f}},   // front
                         {{0.2f, 0.9f, 0.2f, 0.5f }, {0.995f, 0.005f}, { 1,    -1,    1.3f}},
                         {{0.2f, 0.2f, 0.9f, 0.5f }, {0.995f, 0.995f}, { 1,     1,    1.3f}},
                         {{0.1f, 0.1f, 0.1f, 0.5f }, {0.005f, 0.995f}, {-1,     1,    1.3f}}}},
  {{-1,  0,  0}, true,  {{{0.9f, 0.9f, 0.2f, 0.0f }, {0.005f, 0.005f}, {-1.3f, -1,   -1   }},   // left
                         {{0.9f, 0.9f, 0.2f, 0.66f}, {0.995f, 0.005f}, {-1.3f, -1,    1   }},
                         {{0.9f, 0.9f, 0.2f, 1.0f }, {0.995f, 0.995f}, {-1.3f,  1,    1   }},
                         {{0.9f, 0.9f, 0.2f, 0.33f}, {0.005f, 0.995f}, {-1.3f,  1,   -1   }}}},
};
// clang-format on

void applyEachFrame(const Mode& mode) {
  const bool on = scene.*mode.member != 0;
  switch (mode.eachFrame.what) {
    case FrameGl::None:
      break;
    case FrameGl::Enable:
      gfx::setCapability(mode.eachFrame.capability, on);
      break;
    case FrameGl::EnableWhileOff:
      gfx::setCapability(mode.eachFrame.capability, !on);
      break;
    case FrameGl::BlendFunction:
      gfx::glBlendFunc(GL_SRC_ALPHA, on ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
      break;
    case FrameGl::TextureFilters:
      gfx::glTexParameterf(
          GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
          on ? GLfloat{GL_LINEAR_MIPMAP_LINEAR} : GLfloat{GL_NEAREST_MIPMAP_NEAREST});
      gfx::glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                           on ? GLfloat{GL_LINEAR} : GLfloat{GL_NEAREST});
      break;
  }
}

// Sends all six faces, 24 vertices, in one glBegin/glEnd pair. GL rejects state changes such as
// glEnable inside the pair, so applyRenderModes has to run first.
void drawCube() {
  gfx::glBegin(GL_QUADS);
  for (const CubeFace& face : kCubeFaces) {
    // The normal stays current until the next call, so one call serves the face's four vertices;
    // the single colour below works the same way.
    gfx::glNormal3f(face.normal[0], face.normal[1], face.normal[2]);
    if (!face.colourPerVertex) {
      const GLfloat* c = face.vertices[0].colour;
      gfx::glColor4f(c[0], c[1], c[2], c[3]);
    }
    for (const CubeVertex& v : face.vertices) {
      if (face.colourPerVertex) {
        gfx::glColor4f(v.colour[0], v.colour[1], v.colour[2], v.colour[3]);
      }
      // glVertex3f emits the vertex with whatever colour, normal and texture coordinate are
      // current, so it must come last.
      gfx::glTexCoord2f(v.texCoord[0], v.texCoord[1]);
      gfx::glVertex3f(v.position[0], v.position[1], v.position[2]);
    }
  }
  gfx::glEnd();
}

}  // namespace

void applyRenderModes() {
  for (int step = 0; step < kModeCount; ++step) {
    for (const Mode& mode : kModes) {
      if (mode.eachFrame.what != FrameGl::None && mode.eachFrame.step == step) {
        applyEachFrame(mode);
      }
    }
  }
}

// GL applies the last call to a vertex first: turn about Y, then about X, then shift in depth. The
// cube therefore spins about its own origin. Starting from the identity keeps the angles absolute
// instead of piling up between frames.
void setCubeTransform() {
  gfx::glMatrixMode(GL_MODELVIEW);
  gfx::glLoadIdentity();
  gfx::glTranslatef(0.0f, 0.0f, scene.depthOffset);
  gfx::glRotatef(scene.angleX, 1.0f, 0.0f, 0.0f);
  gfx::glRotatef(scene.angleY, 0.0f, 1.0f, 0.0f);
}

// Draws into the current buffer without swapping or advancing the angles. The overlay comes after
// the cube so that it lands on top.
void drawFrame() {
  applyRenderModes();
  setCubeTransform();
  gfx::glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  drawCube();
  drawStatusOverlay();
}

// The angles advance after the swap, so the first frame shows the starting angles. The spins are
// per frame, so the turning speed follows the frame rate.
void displayFrame() {
  drawFrame();
  gfx::glutSwapBuffers();
  scene.angleX = advanceAngle(scene.angleX, scene.spinX);
  scene.angleY = advanceAngle(scene.angleY, scene.spinY);
  countFrame();
}
