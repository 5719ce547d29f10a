// The web GL's vertex stream against a stand-in for its WebGL buffer: every draw reads from the
// buffer the vertices that were pushed for it, whatever came before (draws that grow, shrink or
// are dropped, frames that wrap, a new buffer), and a frame drawn again is sent nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "platform/web/web_vertex_stream.h"

namespace {

using gfx::web::Vertex;
using gfx::web::VertexStream;

// The WebGL buffer: what send() handed it, and how much it was handed. A new one holds bytes
// that no vertex pushed here has.
struct Buffer {
  std::vector<unsigned char> bytes;
  std::size_t sent = 0;
  void renew() { bytes.assign(VertexStream::kBytes, 0xA5); }
};
Buffer buffer;

void toBuffer(std::size_t offset, std::size_t bytes, const void* data) {
  ASSERT_LE(offset + bytes, buffer.bytes.size());
  std::memcpy(buffer.bytes.data() + offset, data, bytes);
  buffer.sent += bytes;
}

Vertex vertex(int seed) {
  Vertex v{};
  v.position[0] = static_cast<float>(seed);
  v.colour[3] = static_cast<float>(seed % 7) / 7.0f;
  v.texCoord[1] = static_cast<float>(seed % 3);
  return v;
}

class VertexStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    buffer.renew();
    buffer.sent = 0;
    stream->forget();
  }

  // Pushes the draw's vertices and sends it; the buffer must then hold them where it draws.
  void draw(const std::vector<Vertex>& vertices) {
    for (const Vertex& v : vertices) {
      stream->push(v);
    }
    const int first = stream->send(toBuffer);
    if (vertices.empty()) {
      return;
    }
    ASSERT_EQ(std::memcmp(buffer.bytes.data() + sizeof(Vertex) * first, vertices.data(),
                          sizeof(Vertex) * vertices.size()),
              0)
        << "a draw of " << vertices.size() << " vertices from " << first;
  }

  std::unique_ptr<VertexStream> stream = std::make_unique<VertexStream>();
};

std::vector<Vertex> vertices(int from, int count) {
  std::vector<Vertex> v;
  for (int i = 0; i < count; ++i) {
    v.push_back(vertex(from + i));
  }
  return v;
}

TEST_F(VertexStreamTest, AFrameDrawnAgainIsSentNothing) {
  const std::vector<std::vector<Vertex>> frame = {vertices(0, 36), vertices(100, 386),
                                                  vertices(600, 12)};
  for (const auto& d : frame) {
    draw(d);
  }
  EXPECT_EQ(buffer.sent, sizeof(Vertex) * (36 + 386 + 12));
  buffer.sent = 0;
  stream->rewind();
  for (const auto& d : frame) {
    draw(d);
  }
  EXPECT_EQ(buffer.sent, 0U);
}

TEST_F(VertexStreamTest, OnlyTheChangedVerticesAreSent) {
  draw(vertices(0, 36));
  draw(vertices(100, 80));
  stream->rewind();
  buffer.sent = 0;
  draw(vertices(0, 36));
  std::vector<Vertex> text = vertices(100, 80);
  text[40] = vertex(999);
  text[42] = vertex(998);
  draw(text);
  EXPECT_EQ(buffer.sent, sizeof(Vertex) * 3);  // the two, and the one between
  // The buffer still holds all the rest: the same frame again is sent nothing.
  stream->rewind();
  buffer.sent = 0;
  draw(vertices(0, 36));
  draw(text);
  EXPECT_EQ(buffer.sent, 0U);
}

// A new buffer, on a restored context, holds none of the old vertices: all are sent again.
TEST_F(VertexStreamTest, ANewBufferIsSentEverything) {
  draw(vertices(0, 36));
  buffer.renew();
  buffer.sent = 0;
  stream->forget();
  draw(vertices(0, 36));
  EXPECT_EQ(buffer.sent, sizeof(Vertex) * 36);
}

// Frames of draws that grow, shrink, repeat, are dropped before their end or run to the end of
// the buffer, and new buffers now and then: each draw must read back what was pushed for it.
TEST_F(VertexStreamTest, EveryDrawReadsItsOwnVertices) {
  std::mt19937 random(38);
  const auto below = [&random](int n) { return static_cast<int>(random() % n); };
  std::vector<std::vector<Vertex>> last(6);
  for (int frame = 0; frame < 400; ++frame) {
    if (below(40) == 0) {
      buffer.renew();
      stream->forget();
    }
    stream->rewind();
    for (auto& d : last) {
      if (below(3) == 0) {  // a draw that changed: some of it, or its length
        const int count = below(4) == 0 ? below(2000) : static_cast<int>(d.size());
        d.resize(count);
        for (int i = 0; i < count; ++i) {
          if (below(8) == 0) {
            d[i] = vertex(below(50));
          }
        }
      }
      if (below(10) == 0) {  // a glBegin that no glEnd ended
        for (int i = below(500); i > 0 && stream->fits(1); --i) {
          stream->push(vertex(below(50)));
        }
        stream->drop();
      }
      if (!stream->fits(static_cast<int>(d.size()))) {
        stream->rewind();
      }
      draw(d);
    }
  }
}

}  // namespace
