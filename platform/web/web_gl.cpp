// GL 1.1's fixed function over WebGL, for exactly what the program calls. The transforms and the
// lighting (the lit vertex stage's) follow Mesa's arithmetic, so frames match a Mesa desktop's.
// Drawing goes through a shader program for each way of colouring (web_shaders.h), one vertex
// buffer that is sent only what changed (web_vertex_stream.h), and WebGL state sent only where
// it changed (web_sent_state.h).
//
// Implemented:
// - matrices: the model-view (32 deep) and projection (4 deep) stacks, glOrtho, gluPerspective,
//   glTranslatef, glRotatef, the viewport;
// - drawing: glBegin/glEnd of GL_QUADS and GL_LINES, with colour, normal and texture coordinate;
// - lighting: GL_LIGHT1 alone, its ambient and diffuse colours and its position, with colour
//   material taking ambient and diffuse from the colour, and the light model's default ambient;
// - texture: 2D RGBA textures from gluBuild2DMipmaps (square, a power of two), their filters and
//   wrap modes, and the four texture-environment modes with a black environment colour;
// - state: GL_BLEND, GL_DEPTH_TEST, GL_TEXTURE_2D, GL_LIGHTING, GL_LIGHT1, GL_COLOR_MATERIAL,
//   the blend function, the clear colour and depth, glPushAttrib/glPopAttrib of the colour-buffer,
//   current and enable groups (saved whole, whatever the mask), smooth shading;
// - raster position and bitmaps (GLUT's font), and read-back of RGBA and of GL_RED;
// - a lost WebGL context: every object and every piece of state made again on its restore.
//
// Not implemented, and reported once on the console as an error when asked for (unimplemented()):
// any other capability, light, light parameter or specular colour, primitive, matrix mode,
// shade model, colour-material pairing, texture parameter or environment, texture format or
// size, attribute group, pixel-store parameter or read buffer. Fog, stencil, polygon modes,
// display lists, vertex arrays and every GL call outside gfx/gl_api.h's tables are absent.
#include <GLES2/gl2.h>
#include <emscripten/console.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

#include "platform/web/web_gl.h"
#include "platform/web/web_sent_state.h"
#include "platform/web/web_shaders.h"
#include "platform/web/web_vertex_stream.h"

namespace gfx::web {
namespace {

// clang-format off
constexpr int   kModelViewDepth  = 32;
constexpr int   kProjectionDepth = 4;
constexpr int   kAttribDepth     = 4;
constexpr int   kMaxTextures     = 4;
constexpr int   kMaxLevels       = 16;
constexpr int   kReportedValues  = 32;
// clang-format on

// The one way out for a value that this layer does not implement: an error on the browser's
// console, once for each function and value, which the browser tests fail on.
void unimplemented(const char* function, GLenum value) {
  struct Reported {
    const char* function;
    GLenum value;
  };
  static Reported reported[kReportedValues];
  static int count = 0;
  for (int i = 0; i < count; ++i) {
    if (reported[i].function == function && reported[i].value == value) {
      return;
    }
  }
  if (count < kReportedValues) {
    reported[count++] = {function, value};
  }
  emscripten_console_errorf("%s: 0x%04X is not implemented by the web build's GL", function, value);
}

struct Matrix {
  GLfloat m[16];  // column-major, as GL keeps it
};

constexpr Matrix kIdentity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

Matrix multiply(const Matrix& a, const Matrix& b) {
  Matrix p;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      p.m[j * 4 + i] = a.m[i] * b.m[j * 4] + a.m[4 + i] * b.m[j * 4 + 1] +
                       a.m[8 + i] * b.m[j * 4 + 2] + a.m[12 + i] * b.m[j * 4 + 3];
    }
  }
  return p;
}

void transform(const Matrix& a, const GLfloat v[4], GLfloat out[4]) {
  for (int i = 0; i < 4; ++i) {
    out[i] = a.m[i] * v[0] + a.m[4 + i] * v[1] + a.m[8 + i] * v[2] + a.m[12 + i] * v[3];
  }
}

struct Light {
  GLfloat ambient[4] = {0, 0, 0, 1};
  GLfloat diffuse[4] = {0, 0, 0, 1};
  GLfloat specular[4] = {0, 0, 0, 1};
  GLfloat position[4] = {0, 0, 1, 0};  // in eye space
};

// The state that glPushAttrib saves, all of it, whatever the mask: the program pushes the
// colour-buffer, current and enable groups together, and pops what it pushed.
struct Attributes {
  bool blend = false, depthTest = false, texture2D = false, lighting = false, light1 = false,
       colourMaterial = false;
  GLenum blendSource = GL_ONE, blendDestination = GL_ZERO;
  GLfloat clearColour[4] = {0, 0, 0, 0};
  GLfloat colour[4] = {1, 1, 1, 1};
  GLfloat normal[3] = {0, 0, 1};
  GLfloat texCoord[2] = {0, 0};
  GLfloat rasterPosition[4] = {0, 0, 0, 1};
  GLfloat rasterColour[4] = {1, 1, 1, 1};
  bool rasterValid = true;
};

// A texture of the program's: its name is the program's, its WebGL object the current one, and
// its image and parameters are kept to make it again when a lost context is restored.
struct Texture {
  GLuint webgl = 0;
  GLint minFilter = GL_NEAREST_MIPMAP_LINEAR, magFilter = GL_LINEAR;
  GLint wrapS = GL_REPEAT, wrapT = GL_REPEAT;
  GLsizei size = 0;            // the side of the mipmaps' base, 0 before they are built
  std::vector<GLubyte> image;  // the base, as the program gave it
};

struct State {
  Attributes a;
  Attributes saved[kAttribDepth];
  int savedCount = 0;
  Matrix modelView[kModelViewDepth] = {kIdentity};
  Matrix projection[kProjectionDepth] = {kIdentity};
  int modelViewTop = 0, projectionTop = 0;
  GLenum matrixMode = GL_MODELVIEW;
  GLint viewport[4] = {0, 0, 0, 0};
  Light light1;
  GLint envMode = GL_MODULATE;
  GLuint boundTexture = 0;
  Texture textures[kMaxTextures];
  int textureCount = 0;
  GLenum depthFunc = GL_LESS;
  GLfloat clearDepth = 1.0f;
  GLint packAlignment = 4;
  GLenum primitive = 0;  // between glBegin and glEnd, or kBitmaps while a bitmap is drawn
  Vertex pending[4];     // the quad being sent
  int pendingCount = 0;
  VertexStream vertices;
  Matrix bitmapMatrix;  // window coordinates, for a bitmap's pixels
  GLuint buffer = 0;
  std::vector<GLubyte> readBack;  // grown once, by the start-up capture
};

// Not a GL primitive: a bitmap's pixels, drawn as quads without the depth test, lighting or
// texture.
constexpr GLenum kBitmaps = 0xFFFF;

State state;

Matrix& currentMatrix() {
  return state.matrixMode == GL_PROJECTION ? state.projection[state.projectionTop]
                                           : state.modelView[state.modelViewTop];
}

void multiplyCurrent(const Matrix& by) {
  Matrix& top = currentMatrix();
  top = multiply(top, by);
}

// The flag of a capability that the layer keeps, or nullptr for one it does not implement.
bool* capabilityFlag(Attributes& a, GLenum cap) {
  switch (cap) {
    case GL_BLEND:
      return &a.blend;
    case GL_DEPTH_TEST:
      return &a.depthTest;
    case GL_TEXTURE_2D:
      return &a.texture2D;
    case GL_LIGHTING:
      return &a.lighting;
    case GL_LIGHT1:
      return &a.light1;
    case GL_COLOR_MATERIAL:
      return &a.colourMaterial;
    default:
      return nullptr;
  }
}

void setCapability(GLenum cap, bool on) {
  bool* const flag = capabilityFlag(state.a, cap);
  if (flag == nullptr) {
    unimplemented(on ? "glEnable" : "glDisable", cap);
    return;
  }
  *flag = on;
  // Blending and the depth test are WebGL's own; the rest choose the shader program.
  if (cap == GL_BLEND || cap == GL_DEPTH_TEST) {
    sendCapability(cap, on);
  }
}

// --- Drawing --------------------------------------------------------------------------------

Matrix modelViewProjection() {
  return multiply(state.projection[state.projectionTop], state.modelView[state.modelViewTop]);
}

Texture* texture(GLuint name) {
  return name >= 1 && name <= static_cast<GLuint>(state.textureCount) ? &state.textures[name - 1]
                                                                      : nullptr;
}

// How the fragments take the texture: not at all unless texturing is on and a texture bound.
int currentTextureRow() {
  return state.a.texture2D && texture(state.boundTexture) != nullptr ? textureRow(state.envMode)
                                                                     : kUntextured;
}

// GL_LIGHT1 and the material as the lit vertex stage takes them.
Lighting currentLighting() {
  const Attributes& a = state.a;
  const Light& l = state.light1;
  Lighting lighting;
  std::memcpy(lighting.modelView, state.modelView[state.modelViewTop].m, sizeof(Matrix));
  std::memcpy(lighting.lightPosition, l.position, sizeof l.position);
  for (int i = 0; i < 3; ++i) {
    lighting.lightAmbient[i] = a.light1 ? l.ambient[i] : 0.0f;
    lighting.lightDiffuse[i] = a.light1 ? l.diffuse[i] : 0.0f;
  }
  lighting.colourMaterial = a.colourMaterial;
  return lighting;
}

void sendVertices(std::size_t offset, std::size_t bytes, const void* data) {
  ::glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes),
                    data);
}

// Draws the vertices pushed since the last draw, as the primitive being sent asks, with the
// program, matrix and lighting of the state now.
void flush() {
  const int count = state.vertices.count();
  if (count == 0) {
    return;
  }
  const bool bitmaps = state.primitive == kBitmaps;
  if (bitmaps) {
    useProgram(kUntextured, state.bitmapMatrix.m, nullptr);
    sendCapability(GL_DEPTH_TEST, false);  // the raster position's depth is not kept
  } else if (state.a.lighting) {
    const Lighting lighting = currentLighting();
    useProgram(currentTextureRow(), modelViewProjection().m, &lighting);
  } else {
    useProgram(currentTextureRow(), modelViewProjection().m, nullptr);
  }
  const int first = state.vertices.send(sendVertices);
  ::glDrawArrays(state.primitive == GL_LINES ? GL_LINES : GL_TRIANGLES, first, count);
  if (bitmaps) {
    sendCapability(GL_DEPTH_TEST, state.a.depthTest);
  }
}

// Room for `count` more vertices in the buffer: where there is none, what is there is drawn
// and the draw goes on from the buffer's start.
void makeRoom(int count) {
  if (!state.vertices.fits(count)) {
    flush();
    state.vertices.rewind();
  }
}

// The programs, the vertex buffer and its attributes, on a new context or a restored one.
void startDrawing() {
  makePrograms();
  glGenBuffers(1, &state.buffer);
  glBindBuffer(GL_ARRAY_BUFFER, state.buffer);
  glBufferData(GL_ARRAY_BUFFER, VertexStream::kBytes, nullptr, GL_DYNAMIC_DRAW);
  state.vertices.forget();
  for (GLuint i = 0; i < std::size(kVertexAttributes); ++i) {
    const VertexAttribute& attribute = kVertexAttributes[i];
    glEnableVertexAttribArray(i);
    // GL takes an offset into the bound buffer in the place of a pointer.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    const void* const pointer = reinterpret_cast<const void*>(attribute.offset);
    glVertexAttribPointer(i, attribute.floats, GL_FLOAT, GL_FALSE, sizeof(Vertex), pointer);
  }
}

void applyTextureParameters(const Texture& t) {
  ::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, t.minFilter);
  ::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t.magFilter);
  ::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, t.wrapS);
  ::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, t.wrapT);
}

// As GLU builds them for a square power of two: each level halves the one before, a texel
// being the rounded mean of the four beneath it.
void uploadMipmaps(const Texture& t) {
  std::vector<GLubyte> level(t.image);
  for (GLint n = 0, size = t.size;; ++n, size /= 2) {
    ::glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   level.data());
    if (size == 1) {
      break;
    }
    const GLint half = size / 2;
    std::vector<GLubyte> next(static_cast<size_t>(half) * half * 4);
    for (GLint y = 0; y < half; ++y) {
      for (GLint x = 0; x < half; ++x) {
        for (int c = 0; c < 4; ++c) {
          const auto at = [&](GLint xx, GLint yy) { return level[(yy * size + xx) * 4 + c]; };
          const int sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) +
                          at(2 * x + 1, 2 * y + 1);
          next[(y * half + x) * 4 + c] = static_cast<GLubyte>((sum + 2) / 4);
        }
      }
    }
    level.swap(next);
  }
}

// What of the attributes WebGL holds itself, as the layer now has them: after a restore, or
// when glPopAttrib brings saved ones back.
void sendAttributes() {
  const Attributes& a = state.a;
  sendCapability(GL_BLEND, a.blend);
  sendCapability(GL_DEPTH_TEST, a.depthTest);
  sendBlendFunction(a.blendSource, a.blendDestination);
  sendClearColour(a.clearColour);
}

}  // namespace

void startFixedFunction() {
  forgetSentState();
  startDrawing();
}

// A restored context has none of the old objects and none of the old state: all of it is made
// again from what the layer keeps, so that the next frame is drawn as it would have been.
void restoreFixedFunction() {
  forgetSentState();
  startDrawing();
  for (int i = 0; i < state.textureCount; ++i) {
    Texture& t = state.textures[i];
    ::glGenTextures(1, &t.webgl);
    sendTexture(t.webgl);
    applyTextureParameters(t);
    if (t.size > 0) {
      uploadMipmaps(t);
    }
  }
  const Texture* const bound = texture(state.boundTexture);
  sendTexture(bound != nullptr ? bound->webgl : 0);
  sendAttributes();
  sendClearDepth(state.clearDepth);
  sendDepthFunction(state.depthFunc);
  sendPackAlignment(state.packAlignment);
  sendViewport(state.viewport);
}

// --- Fixed state ----------------------------------------------------------------------------

void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf alpha) {
  const GLfloat c[4] = {r, g, b, alpha};
  std::memcpy(state.a.clearColour, c, sizeof c);
  sendClearColour(c);
}

void glClearDepth(GLclampd depth) {
  state.clearDepth = static_cast<GLfloat>(depth);
  sendClearDepth(state.clearDepth);
}

void glDepthFunc(GLenum func) {
  state.depthFunc = func;
  sendDepthFunction(func);
}

void glShadeModel(GLenum mode) {
  if (mode != GL_SMOOTH) {
    unimplemented("glShadeModel", mode);
  }
}

void glLightfv(GLenum lightName, GLenum pname, const GLfloat* params) {
  if (lightName != GL_LIGHT1) {
    unimplemented("glLightfv", lightName);
    return;
  }
  Light& l = state.light1;
  switch (pname) {
    case GL_AMBIENT:
      std::memcpy(l.ambient, params, sizeof l.ambient);
      break;
    case GL_DIFFUSE:
      std::memcpy(l.diffuse, params, sizeof l.diffuse);
      break;
    case GL_SPECULAR:
      // Kept for glGetLightfv; the lighting has no specular term, right while it is black.
      std::memcpy(l.specular, params, sizeof l.specular);
      if (params[0] != 0.0f || params[1] != 0.0f || params[2] != 0.0f) {
        unimplemented("glLightfv", pname);
      }
      break;
    case GL_POSITION:
      transform(state.modelView[state.modelViewTop], params, l.position);
      break;
    default:
      unimplemented("glLightfv", pname);
      break;
  }
}

void glGetLightfv(GLenum lightName, GLenum pname, GLfloat* params) {
  if (lightName != GL_LIGHT1) {
    unimplemented("glGetLightfv", lightName);
    return;
  }
  const Light& l = state.light1;
  const GLfloat* from = pname == GL_AMBIENT    ? l.ambient
                        : pname == GL_DIFFUSE  ? l.diffuse
                        : pname == GL_SPECULAR ? l.specular
                                               : l.position;
  std::memcpy(params, from, sizeof l.ambient);
}

void glColorMaterial(GLenum face, GLenum mode) {
  if (face != GL_FRONT_AND_BACK) {
    unimplemented("glColorMaterial", face);
  }
  if (mode != GL_AMBIENT_AND_DIFFUSE) {
    unimplemented("glColorMaterial", mode);
  }
}

void glEnable(GLenum cap) {
  setCapability(cap, true);
}

void glDisable(GLenum cap) {
  setCapability(cap, false);
}

GLboolean glIsEnabled(GLenum cap) {
  const bool* const flag = capabilityFlag(state.a, cap);
  if (flag == nullptr) {
    unimplemented("glIsEnabled", cap);
  }
  return flag != nullptr && *flag ? GL_TRUE : GL_FALSE;
}

void glBlendFunc(GLenum source, GLenum destination) {
  state.a.blendSource = source;
  state.a.blendDestination = destination;
  sendBlendFunction(source, destination);
}

void glPushAttrib(GLbitfield mask) {
  constexpr GLbitfield kSaved = GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_ENABLE_BIT;
  if ((mask & ~kSaved) != 0) {
    unimplemented("glPushAttrib", mask & ~kSaved);
  }
  if (state.savedCount < kAttribDepth) {
    state.saved[state.savedCount++] = state.a;
  }
}

void glPopAttrib() {
  if (state.savedCount == 0) {
    return;
  }
  state.a = state.saved[--state.savedCount];
  sendAttributes();
}

// --- Matrices -------------------------------------------------------------------------------

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
  const GLint v[4] = {x, y, width, height};
  std::memcpy(state.viewport, v, sizeof v);
  sendViewport(v);
}

void glMatrixMode(GLenum mode) {
  if (mode != GL_MODELVIEW && mode != GL_PROJECTION) {
    unimplemented("glMatrixMode", mode);
    return;
  }
  state.matrixMode = mode;
}

void glLoadIdentity() {
  currentMatrix() = kIdentity;
}

void glPushMatrix() {
  if (state.matrixMode == GL_PROJECTION) {
    if (state.projectionTop + 1 < kProjectionDepth) {
      state.projection[state.projectionTop + 1] = state.projection[state.projectionTop];
      ++state.projectionTop;
    }
  } else if (state.modelViewTop + 1 < kModelViewDepth) {
    state.modelView[state.modelViewTop + 1] = state.modelView[state.modelViewTop];
    ++state.modelViewTop;
  }
}

void glPopMatrix() {
  int& top = state.matrixMode == GL_PROJECTION ? state.projectionTop : state.modelViewTop;
  if (top > 0) {
    --top;
  }
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
  GLfloat* m = currentMatrix().m;
  for (int i = 0; i < 4; ++i) {
    m[12 + i] = m[i] * x + m[4 + i] * y + m[8 + i] * z + m[12 + i];
  }
}

// The sine and cosine in double, then single precision, as Mesa takes them; the program turns
// about one axis at a time.
void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
  const GLfloat s = static_cast<GLfloat>(std::sin(angle * M_PI / 180.0));
  const GLfloat c = static_cast<GLfloat>(std::cos(angle * M_PI / 180.0));
  const GLfloat length = std::sqrt(x * x + y * y + z * z);
  if (length == 0.0f) {
    return;
  }
  x /= length;
  y /= length;
  z /= length;
  Matrix r = kIdentity;
  if (y == 0.0f && z == 0.0f) {
    r.m[5] = c;
    r.m[10] = c;
    r.m[9] = x < 0.0f ? s : -s;
    r.m[6] = x < 0.0f ? -s : s;
  } else if (x == 0.0f && z == 0.0f) {
    r.m[0] = c;
    r.m[10] = c;
    r.m[8] = y < 0.0f ? -s : s;
    r.m[2] = y < 0.0f ? s : -s;
  } else {
    const GLfloat one = 1.0f - c;
    r.m[0] = x * x * one + c;
    r.m[4] = x * y * one - z * s;
    r.m[8] = x * z * one + y * s;
    r.m[1] = y * x * one + z * s;
    r.m[5] = y * y * one + c;
    r.m[9] = y * z * one - x * s;
    r.m[2] = x * z * one - y * s;
    r.m[6] = y * z * one + x * s;
    r.m[10] = z * z * one + c;
  }
  multiplyCurrent(r);
}

void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble nearValue,
             GLdouble farValue) {
  const auto l = static_cast<GLfloat>(left), r = static_cast<GLfloat>(right);
  const auto b = static_cast<GLfloat>(bottom), t = static_cast<GLfloat>(top);
  const auto n = static_cast<GLfloat>(nearValue), f = static_cast<GLfloat>(farValue);
  Matrix o = kIdentity;
  o.m[0] = 2.0f / (r - l);
  o.m[12] = -(r + l) / (r - l);
  o.m[5] = 2.0f / (t - b);
  o.m[13] = -(t + b) / (t - b);
  o.m[10] = -2.0f / (f - n);
  o.m[14] = -(f + n) / (f - n);
  multiplyCurrent(o);
}

// GLU's arithmetic: in double, then multiplied in as GL takes a double matrix.
void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
  const double radians = fovy / 2 * M_PI / 180;
  const double deltaZ = zFar - zNear;
  const double sine = std::sin(radians);
  if (deltaZ == 0 || sine == 0 || aspect == 0) {
    return;
  }
  const double cotangent = std::cos(radians) / sine;
  Matrix p = kIdentity;
  p.m[0] = static_cast<GLfloat>(cotangent / aspect);
  p.m[5] = static_cast<GLfloat>(cotangent);
  p.m[10] = static_cast<GLfloat>(-(zFar + zNear) / deltaZ);
  p.m[11] = -1.0f;
  p.m[14] = static_cast<GLfloat>(-2 * zNear * zFar / deltaZ);
  p.m[15] = 0.0f;
  multiplyCurrent(p);
}

// --- Drawing --------------------------------------------------------------------------------

// A frame starts with a clear: its draws go where the frame before put its own.
void glClear(GLbitfield mask) {
  ::glClear(mask);
  state.vertices.rewind();
}

void glBegin(GLenum mode) {
  if (mode != GL_QUADS && mode != GL_LINES) {
    unimplemented("glBegin", mode);
  }
  state.primitive = mode;
  state.pendingCount = 0;
  state.vertices.drop();
}

void glEnd() {
  flush();
  state.primitive = 0;
}

void glNormal3f(GLfloat x, GLfloat y, GLfloat z) {
  state.a.normal[0] = x;
  state.a.normal[1] = y;
  state.a.normal[2] = z;
}

void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat alpha) {
  GLfloat* c = state.a.colour;
  c[0] = r;
  c[1] = g;
  c[2] = b;
  c[3] = alpha;
}

void glTexCoord2f(GLfloat s, GLfloat t) {
  state.a.texCoord[0] = s;
  state.a.texCoord[1] = t;
}

// A quad goes as two triangles split along the diagonal from its first vertex to its third,
// as Mesa's rasteriser splits it, so that the colours in between come out alike.
void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
  const Attributes& a = state.a;
  const Vertex v = {{x, y, z},
                    {a.colour[0], a.colour[1], a.colour[2], a.colour[3]},
                    {a.normal[0], a.normal[1], a.normal[2]},
                    {a.texCoord[0], a.texCoord[1]}};
  if (state.primitive == GL_LINES) {
    if (state.vertices.count() % 2 == 0) {
      makeRoom(2);
    }
    state.vertices.push(v);
    return;
  }
  state.pending[state.pendingCount++] = v;
  if (state.pendingCount < 4) {
    return;
  }
  state.pendingCount = 0;
  makeRoom(6);
  for (const int i : {0, 1, 2, 0, 2, 3}) {
    state.vertices.push(state.pending[i]);
  }
}

void glRasterPos2f(GLfloat x, GLfloat y) {
  const GLfloat object[4] = {x, y, 0.0f, 1.0f};
  GLfloat eye[4], clip[4];
  transform(state.modelView[state.modelViewTop], object, eye);
  transform(state.projection[state.projectionTop], eye, clip);
  Attributes& a = state.a;
  a.rasterValid = true;
  for (int i = 0; i < 3; ++i) {
    if (clip[i] > clip[3] || clip[i] < -clip[3]) {
      a.rasterValid = false;
    }
  }
  if (!a.rasterValid) {
    return;
  }
  const GLint* vp = state.viewport;
  a.rasterPosition[0] = clip[0] / clip[3] * (vp[2] / 2.0f) + (vp[0] + vp[2] / 2.0f);
  a.rasterPosition[1] = clip[1] / clip[3] * (vp[3] / 2.0f) + (vp[1] + vp[3] / 2.0f);
  a.rasterPosition[2] = clip[2] / clip[3] * 0.5f + 0.5f;
  a.rasterPosition[3] = clip[3];
  std::memcpy(a.rasterColour, a.colour, sizeof a.rasterColour);
}

// Each lit pixel is a square of its own, in window coordinates, in the raster colour.
void drawBitmap(int width, int height, float xOrigin, float yOrigin, float xMove,
                const GLubyte* bits) {
  Attributes& a = state.a;
  if (!a.rasterValid) {
    return;
  }
  constexpr GLfloat kEpsilon = 0.0001f;
  const int left = static_cast<int>(std::floor(a.rasterPosition[0] + kEpsilon - xOrigin));
  const int bottom = static_cast<int>(std::floor(a.rasterPosition[1] + kEpsilon - yOrigin));
  const int rowBytes = (width + 7) / 8;
  const GLint* vp = state.viewport;
  Matrix& window = state.bitmapMatrix;
  window = kIdentity;
  window.m[0] = 2.0f / static_cast<GLfloat>(vp[2]);
  window.m[5] = 2.0f / static_cast<GLfloat>(vp[3]);
  window.m[12] = -1.0f - 2.0f * static_cast<GLfloat>(vp[0]) / static_cast<GLfloat>(vp[2]);
  window.m[13] = -1.0f - 2.0f * static_cast<GLfloat>(vp[1]) / static_cast<GLfloat>(vp[3]);
  state.primitive = kBitmaps;
  state.vertices.drop();
  const GLfloat* c = a.rasterColour;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      if ((bits[row * rowBytes + column / 8] & (0x80 >> (column % 8))) == 0) {
        continue;
      }
      const auto x0 = static_cast<GLfloat>(left + column), y0 = static_cast<GLfloat>(bottom + row);
      const GLfloat corners[4][2] = {{x0, y0}, {x0 + 1, y0}, {x0 + 1, y0 + 1}, {x0, y0 + 1}};
      makeRoom(6);
      for (const int i : {0, 1, 2, 0, 2, 3}) {
        state.vertices.push({{corners[i][0], corners[i][1], 0.0f},
                             {c[0], c[1], c[2], c[3]},
                             {0.0f, 0.0f, 1.0f},
                             {0.0f, 0.0f}});
      }
    }
  }
  flush();
  state.primitive = 0;
  a.rasterPosition[0] += xMove;
}

// --- Texture --------------------------------------------------------------------------------

// The program's names are the layer's own, 1 up, so that they outlive the context's objects.
void glGenTextures(GLsizei n, GLuint* textures) {
  for (GLsizei i = 0; i < n; ++i) {
    if (state.textureCount == kMaxTextures) {
      unimplemented("glGenTextures", static_cast<GLenum>(kMaxTextures + 1));
      textures[i] = 0;
      continue;
    }
    Texture& t = state.textures[state.textureCount++];
    ::glGenTextures(1, &t.webgl);
    textures[i] = static_cast<GLuint>(state.textureCount);
  }
}

void glBindTexture(GLenum target, GLuint name) {
  if (target != GL_TEXTURE_2D) {
    unimplemented("glBindTexture", target);
    return;
  }
  const Texture* const t = texture(name);
  state.boundTexture = t != nullptr ? name : 0;
  sendTexture(t != nullptr ? t->webgl : 0);
}

GLint gluBuild2DMipmaps(GLenum target, GLint components, GLsizei width, GLsizei height,
                        GLenum format, GLenum type, const void* data) {
  const bool powerOfTwo = width > 0 && (width & (width - 1)) == 0 && width == height;
  Texture* const t = texture(state.boundTexture);
  if (target != GL_TEXTURE_2D || components != 4 || format != GL_RGBA || type != GL_UNSIGNED_BYTE ||
      !powerOfTwo || t == nullptr) {
    unimplemented("gluBuild2DMipmaps", !powerOfTwo ? static_cast<GLenum>(width) : format);
    return GLU_INVALID_VALUE;
  }
  const auto* const bytes = static_cast<const GLubyte*>(data);
  t->image.assign(bytes, bytes + static_cast<size_t>(width) * height * 4);
  t->size = width;
  uploadMipmaps(*t);
  return 0;
}

void glTexParameterf(GLenum target, GLenum pname, GLfloat param) {
  Texture* const t = texture(state.boundTexture);
  const auto value = static_cast<GLint>(param);
  GLint* const kept = t == nullptr                     ? nullptr
                      : pname == GL_TEXTURE_MIN_FILTER ? &t->minFilter
                      : pname == GL_TEXTURE_MAG_FILTER ? &t->magFilter
                      : pname == GL_TEXTURE_WRAP_S     ? &t->wrapS
                      : pname == GL_TEXTURE_WRAP_T     ? &t->wrapT
                                                       : nullptr;
  if (target != GL_TEXTURE_2D || kept == nullptr) {
    unimplemented("glTexParameterf", pname);
    return;
  }
  // The texture's WebGL object holds what the layer keeps: a value it already has is not sent.
  if (*kept != value) {
    *kept = value;
    ::glTexParameteri(target, pname, value);
  }
}

void glTexEnvi(GLenum target, GLenum pname, GLint param) {
  const bool mode =
      param == GL_DECAL || param == GL_MODULATE || param == GL_BLEND || param == GL_REPLACE;
  if (target != GL_TEXTURE_ENV || pname != GL_TEXTURE_ENV_MODE || !mode) {
    unimplemented("glTexEnv", pname != GL_TEXTURE_ENV_MODE ? pname : static_cast<GLenum>(param));
    return;
  }
  state.envMode = param;
}

void glTexEnvf(GLenum target, GLenum pname, GLfloat param) {
  glTexEnvi(target, pname, static_cast<GLint>(param));
}

// --- Read-back ------------------------------------------------------------------------------

void glFinish() {
  ::glFinish();
}

// The back buffer, the only one WebGL reads.
void glReadBuffer(GLenum mode) {
  if (mode != GL_BACK) {
    unimplemented("glReadBuffer", mode);
  }
}

void glPixelStorei(GLenum pname, GLint param) {
  if (pname != GL_PACK_ALIGNMENT) {
    unimplemented("glPixelStorei", pname);
    return;
  }
  state.packAlignment = param;
  sendPackAlignment(param);
}

// WebGL reads RGBA alone; a single channel is taken out of that.
void glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                  void* pixels) {
  if (type != GL_UNSIGNED_BYTE || (format != GL_RGBA && format != GL_RED)) {
    unimplemented("glReadPixels", type != GL_UNSIGNED_BYTE ? type : format);
    return;
  }
  if (format == GL_RGBA) {
    ::glReadPixels(x, y, width, height, format, type, pixels);
    return;
  }
  const GLint alignment = state.packAlignment;
  sendPackAlignment(4);
  state.readBack.resize(static_cast<size_t>(width) * height * 4);
  ::glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, state.readBack.data());
  sendPackAlignment(alignment);
  const int stride = (width + alignment - 1) / alignment * alignment;
  auto* out = static_cast<GLubyte*>(pixels);
  for (GLint row = 0; row < height; ++row) {
    for (GLint column = 0; column < width; ++column) {
      out[row * stride + column] = state.readBack[(static_cast<size_t>(row) * width + column) * 4];
    }
  }
}

void glGetFloatv(GLenum pname, GLfloat* params) {
  switch (pname) {
    case GL_CURRENT_RASTER_POSITION:
      std::memcpy(params, state.a.rasterPosition, sizeof state.a.rasterPosition);
      return;
    case GL_CURRENT_COLOR:
      std::memcpy(params, state.a.colour, sizeof state.a.colour);
      return;
    case GL_MODELVIEW_MATRIX:
      std::memcpy(params, state.modelView[state.modelViewTop].m, sizeof(Matrix));
      return;
    case GL_PROJECTION_MATRIX:
      std::memcpy(params, state.projection[state.projectionTop].m, sizeof(Matrix));
      return;
    default:
      ::glGetFloatv(pname, params);
  }
}

void glGetIntegerv(GLenum pname, GLint* params) {
  switch (pname) {
    case GL_CURRENT_RASTER_POSITION_VALID:
      *params = state.a.rasterValid ? GL_TRUE : GL_FALSE;
      return;
    case GL_MATRIX_MODE:
      *params = static_cast<GLint>(state.matrixMode);
      return;
    case GL_BLEND_SRC:
      *params = static_cast<GLint>(state.a.blendSource);
      return;
    case GL_BLEND_DST:
      *params = static_cast<GLint>(state.a.blendDestination);
      return;
    case GL_VIEWPORT:
      std::memcpy(params, state.viewport, sizeof state.viewport);
      return;
    default:
      ::glGetIntegerv(pname, params);
  }
}

void glGetTexEnviv(GLenum, GLenum pname, GLint* params) {
  if (pname != GL_TEXTURE_ENV_MODE) {
    unimplemented("glGetTexEnviv", pname);
    return;
  }
  *params = state.envMode;
}

void glGetTexParameteriv(GLenum target, GLenum pname, GLint* params) {
  ::glGetTexParameteriv(target, pname, params);
}

// A level of the bound texture's mipmaps, as uploadMipmaps made them, is square and half the
// side of the one before; 0 where there is none.
void glGetTexLevelParameteriv(GLenum, GLint level, GLenum pname, GLint* params) {
  const Texture* const t = texture(state.boundTexture);
  const GLint side = t != nullptr && level >= 0 && level < kMaxLevels ? t->size >> level : 0;
  if (pname == GL_TEXTURE_WIDTH || pname == GL_TEXTURE_HEIGHT) {
    *params = side;
  } else if (pname == GL_TEXTURE_INTERNAL_FORMAT) {
    *params = GL_RGBA;
  } else {
    unimplemented("glGetTexLevelParameteriv", pname);
  }
}

}  // namespace gfx::web
