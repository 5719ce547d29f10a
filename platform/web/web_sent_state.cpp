// Each value sent only where it differs from the one sent before.
#include "platform/web/web_sent_state.h"

#include <algorithm>
#include <cstring>

namespace gfx::web {
namespace {

// A new context's values; its viewport is the canvas's size then, which the web GL sets
// before it draws, so none is taken as sent.
struct Sent {
  // These defaults must equal GL's own initial values, because a first request that matches one is
  // skipped: GL_LESS asked for on a new context makes no call.
  bool blend = false, depthTest = false;
  GLenum blendSource = GL_ONE, blendDestination = GL_ZERO;
  GLfloat clearColour[4] = {0, 0, 0, 0};
  GLfloat clearDepth = 1.0f;
  GLenum depthFunction = GL_LESS;
  GLint packAlignment = 4;
  bool viewportSent = false;
  GLint viewport[4] = {0, 0, 0, 0};
  GLuint texture = 0;
  GLuint program = 0;
};

Sent sent;

}  // namespace

void forgetSentState() {
  // Nothing goes to GL here, so the context must really be new. If blending were still on, the
  // record would say off and a request to disable it would be skipped.
  sent = Sent{};
}

void sendCapability(GLenum capability, bool on) {
  // Any capability but GL_BLEND is compared with and recorded as the depth test.
  bool& was = capability == GL_BLEND ? sent.blend : sent.depthTest;
  if (was == on) {
    return;
  }
  was = on;
  if (on) {
    ::glEnable(capability);
  } else {
    ::glDisable(capability);
  }
}

void sendBlendFunction(GLenum source, GLenum destination) {
  // One call sets both factors, so a change in either sends the pair.
  if (sent.blendSource != source || sent.blendDestination != destination) {
    sent.blendSource = source;
    sent.blendDestination = destination;
    ::glBlendFunc(source, destination);
  }
}

void sendClearColour(const GLfloat colour[4]) {
  if (!std::equal(colour, colour + 4, sent.clearColour)) {
    std::copy(colour, colour + 4, sent.clearColour);
    ::glClearColor(colour[0], colour[1], colour[2], colour[3]);
  }
}

void sendClearDepth(GLfloat depth) {
  if (sent.clearDepth != depth) {
    sent.clearDepth = depth;
    ::glClearDepthf(depth);
  }
}

void sendDepthFunction(GLenum function) {
  if (sent.depthFunction != function) {
    sent.depthFunction = function;
    ::glDepthFunc(function);
  }
}

void sendPackAlignment(GLint alignment) {
  if (sent.packAlignment != alignment) {
    sent.packAlignment = alignment;
    ::glPixelStorei(GL_PACK_ALIGNMENT, alignment);
  }
}

void sendViewport(const GLint viewport[4]) {
  // The flag lets the first viewport through even if it is all zeros like the record. The size is
  // taken from the member array, as the parameter is only a pointer.
  if (!sent.viewportSent || std::memcmp(sent.viewport, viewport, sizeof sent.viewport) != 0) {
    sent.viewportSent = true;
    std::memcpy(sent.viewport, viewport, sizeof sent.viewport);
    ::glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  }
}

void sendTexture(GLuint texture) {
  if (sent.texture != texture) {
    sent.texture = texture;
    ::glBindTexture(GL_TEXTURE_2D, texture);
  }
}

void sendProgram(GLuint program) {
  // Uniforms go to the program in use, so useProgram calls this before it sends them.
  if (sent.program != program) {
    sent.program = program;
    ::glUseProgram(program);
  }
}

}  // namespace gfx::web
