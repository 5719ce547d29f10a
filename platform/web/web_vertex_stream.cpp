// Where each vertex goes in the buffer, and which of them the buffer must be sent.
#include "platform/web/web_vertex_stream.h"

#include <algorithm>
#include <iterator>

namespace gfx::web {
namespace {

// By value: a vertex of the same values is drawn the same, whatever the signs of its zeros.
bool same(const Vertex& a, const Vertex& b) {
  const auto equal = [](const auto& x, const auto& y) {
    return std::equal(std::begin(x), std::end(x), std::begin(y));
  };
  return equal(a.position, b.position) && equal(a.colour, b.colour) && equal(a.normal, b.normal) &&
         equal(a.texCoord, b.texCoord);
}

}  // namespace

void VertexStream::forget() {
  first_ = count_ = known_ = 0;
  changedFrom_ = kCapacity;
  changedTo_ = 0;
}

void VertexStream::rewind() {
  first_ = count_ = 0;
}

// A vertex where the buffer holds one of its own, the same, is not sent. Changed vertices
// stay changed until they are sent, even when their draw is dropped, so that the copy and the
// buffer never part.
void VertexStream::push(const Vertex& vertex) {
  const int at = first_ + count_++;
  Vertex& kept = copy_[at];
  if (at < known_ && same(kept, vertex)) {
    return;
  }
  kept = vertex;
  changedFrom_ = std::min(changedFrom_, at);
  changedTo_ = std::max(changedTo_, at + 1);
}

int VertexStream::send(Send to) {
  if (changedTo_ > changedFrom_) {
    to(sizeof(Vertex) * changedFrom_, sizeof(Vertex) * (changedTo_ - changedFrom_),
       &copy_[changedFrom_]);
    // Vertices are pushed in turn from a draw's first, which is always a known one or the
    // buffer's start: every vertex from the known ones' end up to the last changed was pushed
    // and is sent now.
    known_ = std::max(known_, changedTo_);
    changedFrom_ = kCapacity;
    changedTo_ = 0;
  }
  const int first = first_;
  first_ += count_;
  count_ = 0;
  return first;
}

}  // namespace gfx::web
