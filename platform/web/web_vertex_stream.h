// The web GL's vertices in one WebGL buffer of fixed size, and a copy of it here. A frame's draws
// fill the buffer from its start, each where the frame before left its own, and only vertices
// that differ from the copy are sent: the cube, the same every frame, goes once, and the
// overlay's text only where it changed.
#pragma once

#include <cstddef>

namespace gfx::web {

// A vertex as GL's immediate mode gives it, in object coordinates: the shader programs
// transform and light it.
struct Vertex {
  float position[3];
  float colour[4];
  float normal[3];
  float texCoord[2];
};

// The vertex's attributes, at locations 0 up in this order: their names in the shaders, their
// floats and where they lie in a vertex.
struct VertexAttribute {
  const char* name;
  int floats;
  std::size_t offset;
};
// clang-format off
inline constexpr VertexAttribute kVertexAttributes[] = {
  {"position", 3, offsetof(Vertex, position)},
  {"colour",   4, offsetof(Vertex, colour)},
  {"normal",   3, offsetof(Vertex, normal)},
  {"texCoord", 2, offsetof(Vertex, texCoord)},
};
// clang-format on

class VertexStream {
 public:
  // A frame's vertices, with the overlay drawn glyph by glyph too.
  static constexpr int kCapacity = 16384;
  static constexpr std::size_t kBytes = sizeof(Vertex) * kCapacity;

  // What hands bytes of the copy to the buffer, at an offset into it.
  using Send = void (*)(std::size_t offset, std::size_t bytes, const void* data);

  // The buffer, new on a new or restored context, holds nothing yet.
  void forget();
  // The next draw starts at the buffer's start, as a frame's first does.
  void rewind();
  // Whether `count` more vertices fit into the buffer after this draw's.
  bool fits(int count) const { return first_ + count_ + count <= kCapacity; }
  void push(const Vertex& vertex);
  // Drops this draw's vertices: a glBegin that no glEnd ended.
  void drop() { count_ = 0; }
  int count() const { return count_; }
  // Hands the buffer what differs from the copy, and ends this draw: returns its first vertex.
  int send(Send to);

 private:
  Vertex copy_[kCapacity];
  int first_ = 0;  // this draw's first vertex
  int count_ = 0;
  int known_ = 0;  // the buffer holds the copy's vertices below this, but for those changed
  int changedFrom_ = kCapacity, changedTo_ = 0;  // the copy's vertices that the buffer lacks
};

}  // namespace gfx::web
