// The shaders, a row for each vertex and each fragment stage, and the programs made of them. No
// shader branches on a mode: each mode is a program of its own.
#include "platform/web/web_shaders.h"

#include <algorithm>
#include <iterator>

#include "gfx/gl_headers.h"  // the texture-environment modes
#include "platform/web/web_sent_state.h"
#include "platform/web/web_vertex_stream.h"

namespace gfx::web {
namespace {

// Both vertex stages: the position by the product of the projection and model-view matrices,
// and the colour as given, clamped as GL clamps it; or lit, as GL 1.1 lights it with one light
// and the light model's default ambient (Mesa's arithmetic, in the order it takes it). The
// material's ambient and diffuse colours are the vertex's while colour material is on.
constexpr const char* kVertexHead = R"(
attribute vec3 position;
attribute vec4 colour;
attribute vec3 normal;
attribute vec2 texCoord;
uniform mat4 modelViewProjection;
varying vec4 vColour;
varying vec2 vTexCoord;
)";
constexpr const char* kVertexStages[] = {
    R"(
void main() {
  gl_Position = modelViewProjection * vec4(position, 1.0);
  vColour = clamp(colour, 0.0, 1.0);
  vTexCoord = texCoord;
}
)",
    R"(
uniform mat4 modelView;
uniform vec4 lightPosition;
uniform vec3 lightAmbient;
uniform vec3 lightDiffuse;
uniform bool colourMaterial;
void main() {
  vec4 p = vec4(position, 1.0);
  gl_Position = modelViewProjection * p;
  vec3 eye = (modelView * p).xyz;
  vec3 n = mat3(modelView) * normal;
  vec4 ambient = colourMaterial ? colour : vec4(0.2, 0.2, 0.2, 1.0);
  vec4 diffuse = colourMaterial ? colour : vec4(0.8, 0.8, 0.8, 1.0);
  vec3 toLight = lightPosition.w != 0.0 ? lightPosition.xyz - eye : lightPosition.xyz;
  float distance = length(toLight);
  float nDotL = distance > 0.0 ? max(dot(n, toLight) / distance, 0.0) : 0.0;
  vec3 c = 0.2 * ambient.rgb + (lightAmbient * ambient.rgb + nDotL * lightDiffuse * diffuse.rgb);
  vColour = vec4(clamp(c, 0.0, 1.0), diffuse.a);
  vTexCoord = texCoord;
}
)",
};

// The fragment stages: untextured, then each texture-environment mode with the environment
// colour's default, black.
constexpr const char* kFragmentHead = R"(
precision highp float;
uniform sampler2D image;
varying vec4 vColour;
varying vec2 vTexCoord;
)";
struct TextureEnvironment {
  GLint mode;
  const char* stage;
};
// clang-format off
constexpr TextureEnvironment kTextureEnvironments[] = {
  {0,           "void main() { gl_FragColor = vColour; }"},
  {GL_DECAL,    "void main() { vec4 t = texture2D(image, vTexCoord);"
                "  gl_FragColor = vec4(mix(vColour.rgb, t.rgb, t.a), vColour.a); }"},
  {GL_MODULATE, "void main() { gl_FragColor = vColour * texture2D(image, vTexCoord); }"},
  {GL_BLEND,    "void main() { vec4 t = texture2D(image, vTexCoord);"
                "  gl_FragColor = vec4(vColour.rgb * (1.0 - t.rgb), vColour.a * t.a); }"},
  {GL_REPLACE,  "void main() { gl_FragColor = texture2D(image, vTexCoord); }"},
};
// clang-format on
constexpr int kVertexStageCount = static_cast<int>(std::size(kVertexStages));
constexpr int kFragmentStageCount = static_cast<int>(std::size(kTextureEnvironments));

// A uniform's location and the value it was last sent, so that the same value is not sent again.
template <int kFloats>
struct Uniform {
  GLint location = -1;
  bool sent = false;
  GLfloat value[kFloats] = {};

  bool changes(const GLfloat* to) {
    if (location < 0 || (sent && std::equal(value, value + kFloats, to))) {
      return false;
    }
    sent = true;
    std::copy(to, to + kFloats, value);
    return true;
  }
};

struct Program {
  GLuint id = 0;
  Uniform<16> modelViewProjection, modelView;
  Uniform<4> lightPosition;
  Uniform<3> lightAmbient, lightDiffuse;
  Uniform<1> colourMaterial;
};

Program programs[kVertexStageCount][kFragmentStageCount];

GLuint compile(GLenum type, const char* head, const char* stage) {
  const GLuint shader = glCreateShader(type);
  const char* const sources[] = {head, stage};
  glShaderSource(shader, 2, sources, nullptr);
  glCompileShader(shader);
  return shader;
}

}  // namespace

int textureRow(GLint environmentMode) {
  for (int row = 1; row < kFragmentStageCount; ++row) {
    if (kTextureEnvironments[row].mode == environmentMode) {
      return row;
    }
  }
  return kUntextured;
}

void makePrograms() {
  GLuint vertexShaders[kVertexStageCount], fragmentShaders[kFragmentStageCount];
  for (int v = 0; v < kVertexStageCount; ++v) {
    vertexShaders[v] = compile(GL_VERTEX_SHADER, kVertexHead, kVertexStages[v]);
  }
  for (int f = 0; f < kFragmentStageCount; ++f) {
    fragmentShaders[f] = compile(GL_FRAGMENT_SHADER, kFragmentHead, kTextureEnvironments[f].stage);
  }
  for (int v = 0; v < kVertexStageCount; ++v) {
    for (int f = 0; f < kFragmentStageCount; ++f) {
      Program& p = programs[v][f];
      p = Program{};
      p.id = glCreateProgram();
      glAttachShader(p.id, vertexShaders[v]);
      glAttachShader(p.id, fragmentShaders[f]);
      for (GLuint i = 0; i < std::size(kVertexAttributes); ++i) {
        glBindAttribLocation(p.id, i, kVertexAttributes[i].name);
      }
      glLinkProgram(p.id);
      const auto locate = [&p](auto& uniform, const char* name) {
        uniform.location = glGetUniformLocation(p.id, name);
      };
      locate(p.modelViewProjection, "modelViewProjection");
      locate(p.modelView, "modelView");
      locate(p.lightPosition, "lightPosition");
      locate(p.lightAmbient, "lightAmbient");
      locate(p.lightDiffuse, "lightDiffuse");
      locate(p.colourMaterial, "colourMaterial");
    }
  }
  // The programs keep their shaders; the names go.
  for (const GLuint shader : vertexShaders) {
    glDeleteShader(shader);
  }
  for (const GLuint shader : fragmentShaders) {
    glDeleteShader(shader);
  }
}

void useProgram(int textureRow, const GLfloat modelViewProjection[16], const Lighting* lighting) {
  Program& p = programs[lighting != nullptr ? 1 : 0][textureRow];
  sendProgram(p.id);
  if (p.modelViewProjection.changes(modelViewProjection)) {
    glUniformMatrix4fv(p.modelViewProjection.location, 1, GL_FALSE, modelViewProjection);
  }
  if (lighting == nullptr) {
    return;
  }
  const Lighting& l = *lighting;
  if (p.modelView.changes(l.modelView)) {
    glUniformMatrix4fv(p.modelView.location, 1, GL_FALSE, l.modelView);
  }
  if (p.lightPosition.changes(l.lightPosition)) {
    glUniform4fv(p.lightPosition.location, 1, l.lightPosition);
  }
  if (p.lightAmbient.changes(l.lightAmbient)) {
    glUniform3fv(p.lightAmbient.location, 1, l.lightAmbient);
  }
  if (p.lightDiffuse.changes(l.lightDiffuse)) {
    glUniform3fv(p.lightDiffuse.location, 1, l.lightDiffuse);
  }
  const GLfloat colourMaterial = l.colourMaterial ? 1.0f : 0.0f;
  if (p.colourMaterial.changes(&colourMaterial)) {
    glUniform1i(p.colourMaterial.location, l.colourMaterial ? 1 : 0);
  }
}

}  // namespace gfx::web
