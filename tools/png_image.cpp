// The PNG reader: the chunks with their checksums, the zlib stream and its deflate blocks
// (stored, fixed and dynamic Huffman codes), and the five row filters.
#include "tools/png_image.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A failed check in the helpers below throws from here, and decodePng catches it and turns the
// message into image.error. So no helper returns a status, and decode can end on this call without
// returning a value.
[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error(what);
}

// Does no bounds check, so the caller makes sure that four bytes lie at `at`. Each byte is widened
// before its shift, since a top byte of 0x80 or more would otherwise reach int's sign bit.
std::uint32_t bigEndian32(const Bytes& bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
         std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

// The table holds the result of eight single-bit steps for each byte value and is built once, on
// the first call. The register starts as all ones and is inverted at the end, as PNG chunks need.
std::uint32_t crc32(const std::uint8_t* data, std::size_t length) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xedb88320U ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xffffffffU;
  for (std::size_t i = 0; i < length; ++i) c = table[(c ^ data[i]) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffU;
}

// For no data the result is 1. For the single byte 97 both sums become 98, which gives 0x00620062.
std::uint32_t adler32(const Bytes& data) {
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const std::uint8_t byte : data) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return b << 16 | a;
}

// The deflate bit stream: least significant bit first.
class Bits {
 public:
  // Keeps a reference to the data, so the vector must outlive the reader.
  Bits(const Bytes& data, std::size_t at) : data_(data), at_(at) {}

  // The first bit read becomes the lowest bit of the value: from the byte 00000101, take(1) gives
  // 1 and then take(2) gives 2. take(0) reads nothing and gives 0, which length and distance codes
  // without extra bits rely on.
  unsigned take(int count) {
    unsigned value = 0;
    for (int i = 0; i < count; ++i) {
      if (at_ >= data_.size())
        fail("the compressed data ends early");
      value |= static_cast<unsigned>(data_[at_] >> bit_ & 1) << i;
      if (++bit_ == 8) {
        bit_ = 0;
        ++at_;
      }
    }
    return value;
  }

  // To the next byte, as a stored block's length starts.
  void align() {
    // On a byte boundary nothing may be skipped, or a whole byte would be lost.
    if (bit_ != 0) {
      bit_ = 0;
      ++at_;
    }
  }

  std::uint8_t byte() { return static_cast<std::uint8_t>(take(8)); }
  // The byte that holds the next bit. It may be partly read, so call align() first where a whole
  // unread byte is meant.
  std::size_t position() const { return at_; }

 private:
  const Bytes& data_;
  std::size_t at_;
  int bit_ = 0;
};

// A canonical Huffman code: how many codes there are of each length, and the symbols in code
// order.
struct Huffman {
  static constexpr int kMaxBits = 15;
  std::array<int, kMaxBits + 1> counts{};
  std::array<int, 288> symbols{};

  // Sorts the symbols by code length, then by value. Lengths {2, 1, 2} give the symbols {1, 0, 2},
  // whose codes are 0, 10 and 11. A set that leaves codes unused is accepted here; decode fails if
  // it meets one of them.
  Huffman(const int* lengths, int n) {
    for (int s = 0; s < n; ++s) ++counts[lengths[s]];
    counts[0] = 0;
    std::array<int, kMaxBits + 1> offsets{};
    int left = 1;  // codes of the current length not yet used: an over-full set is no code
    for (int len = 1; len <= kMaxBits; ++len) {
      // Each extra bit doubles the codes that are free. Three codes of length 1 leave 2 - 3 = -1
      // and are refused.
      left = left * 2 - counts[len];
      if (left < 0)
        fail("a Huffman code is over-subscribed");
      if (len < kMaxBits)
        offsets[len + 1] = offsets[len] + counts[len];
    }
    for (int s = 0; s < n; ++s) {
      if (lengths[s] != 0)
        symbols[offsets[lengths[s]]++] = s;
    }
  }

  // Huffman codes come highest bit first, unlike the other fields, so the code grows by a bit at a
  // time. `first` is the lowest code of the current length and `index` its place in symbols. With
  // lengths {2, 1, 2} and the bits 1, 1: at length 1, 1 - 0 is not below the count 1; at length 2,
  // code is 3, first 2 and index 1, which gives symbols[2], symbol 2.
  int decode(Bits& bits) const {
    int code = 0;
    int first = 0;
    int index = 0;
    for (int len = 1; len <= kMaxBits; ++len) {
      code |= static_cast<int>(bits.take(1));
      const int count = counts[len];
      if (code - first < count)
        return symbols[index + code - first];
      index += count;
      first = (first + count) << 1;
      code <<= 1;
    }
    fail("a code that the block's Huffman code does not have");
  }
};

// A length is its base plus the value of its extra bits: symbol 265 is entry 8, base 11 with one
// extra bit, so 11 or 12. Distances work the same way.
constexpr int kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kDistanceBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                   33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                   1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// `out` is also the history that copies read from. It carries over from block to block, so a
// distance may reach into an earlier block.
void inflateCodes(Bits& bits, const Huffman& literals, const Huffman& distances, Bytes& out) {
  for (;;) {
    const int symbol = literals.decode(bits);
    if (symbol < 256) {
      out.push_back(static_cast<std::uint8_t>(symbol));
      continue;
    }
    if (symbol == 256)
      return;
    const int l = symbol - 257;
    // The fixed code also has symbols 286 and 287, which would index past the tables.
    if (l >= 29)
      fail("a length code out of range");
    const std::size_t length = kLengthBase[l] + bits.take(kLengthExtra[l]);
    const int d = distances.decode(bits);
    if (d >= 30)
      fail("a distance code out of range");
    const std::size_t distance = kDistanceBase[d] + bits.take(kDistanceExtra[d]);
    if (distance > out.size())
      fail("a distance back past the start of the data");
    // Goes byte by byte because the source may overlap what is being written: distance 1 with
    // length 5 repeats the last byte five times.
    for (std::size_t i = 0; i < length; ++i) out.push_back(out[out.size() - distance]);
  }
}

void inflateDynamic(Bits& bits, Bytes& out) {
  const int literalCount = static_cast<int>(bits.take(5)) + 257;
  const int distanceCount = static_cast<int>(bits.take(5)) + 1;
  const int codeLengthCount = static_cast<int>(bits.take(4)) + 4;
  if (literalCount > 286 || distanceCount > 30)
    fail("too many codes in a dynamic block");
  // The lengths of the code length code are stored in this order, and those left off the end stay
  // 0.
  constexpr int kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
  int codeLengths[19] = {};
  for (int i = 0; i < codeLengthCount; ++i) codeLengths[kOrder[i]] = static_cast<int>(bits.take(3));
  const Huffman lengthCode(codeLengths, 19);

  int lengths[286 + 30] = {};
  // Literal and distance lengths form one run, so a repeat may cross from the first set into the
  // second.
  for (int i = 0; i < literalCount + distanceCount;) {
    const int symbol = lengthCode.decode(bits);
    if (symbol < 16) {
      lengths[i++] = symbol;
      continue;
    }
    int repeat = 0;
    int value = 0;
    // 16 repeats the previous length 3 to 6 times, 17 writes 3 to 10 zeros, and 18 writes 11 to
    // 138 zeros.
    if (symbol == 16) {
      if (i == 0)
        fail("a repeat of no length");
      value = lengths[i - 1];
      repeat = 3 + static_cast<int>(bits.take(2));
    } else if (symbol == 17) {
      repeat = 3 + static_cast<int>(bits.take(3));
    } else {
      repeat = 11 + static_cast<int>(bits.take(7));
    }
    // Checked before the writing, which keeps it inside `lengths`.
    if (i + repeat > literalCount + distanceCount)
      fail("code lengths repeated past the end");
    while (repeat-- > 0) lengths[i++] = value;
  }
  // Symbol 256 is the only way that inflateCodes returns without failing.
  if (lengths[256] == 0)
    fail("a dynamic block with no end code");
  inflateCodes(bits, Huffman(lengths, literalCount), Huffman(lengths + literalCount, distanceCount),
               out);
}

void inflateFixed(Bits& bits, Bytes& out) {
  int lengths[288];
  // Symbols 286 and 287 never stand for a length, but they must be counted for the 8-bit codes to
  // come out right.
  for (int s = 0; s < 288; ++s) lengths[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
  int distanceLengths[30];
  for (int& length : distanceLengths) length = 5;
  inflateCodes(bits, Huffman(lengths, 288), Huffman(distanceLengths, 30), out);
}

// The data of a zlib stream (RFC 1950 around RFC 1951's deflate), its checksum checked.
Bytes inflateZlib(const Bytes& stream) {
  if (stream.size() < 6)
    fail("the compressed data is too short");
  // Needs method 8, a header that is a multiple of 31 (0x78 0x9c is 30876, 31 times 996) and no
  // preset dictionary.
  if ((stream[0] & 0x0f) != 8 || (stream[0] << 8 | stream[1]) % 31 != 0 ||
      (stream[1] & 0x20) != 0) {
    fail("the compressed data has no zlib deflate header");
  }
  Bits bits(stream, 2);
  Bytes out;
  bool last = false;
  while (!last) {
    last = bits.take(1) == 1;
    switch (bits.take(2)) {
      case 0: {
        bits.align();
        const unsigned length = bits.take(16);
        // The length is followed by its complement: 0x0005 by 0xfffa.
        if ((bits.take(16) ^ 0xffffU) != length)
          fail("a stored block's length is damaged");
        for (unsigned i = 0; i < length; ++i) out.push_back(bits.byte());
        break;
      }
      case 1:
        inflateFixed(bits, out);
        break;
      case 2:
        inflateDynamic(bits, out);
        break;
      default:
        fail("a deflate block of the reserved type");
    }
  }
  // The checksum starts on a byte boundary, wherever the last block ended.
  bits.align();
  const std::size_t at = bits.position();
  if (at + 4 > stream.size() || bigEndian32(stream, at) != adler32(out)) {
    fail("the compressed data's checksum does not match");
  }
  return out;
}

// Takes whichever neighbour is nearest to a + b - c, with ties going to a, then b. For 10, 20 and
// 15 the estimate is 15, so c wins.
int paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = p > a ? p - a : a - p;
  const int pb = p > b ? p - b : b - p;
  const int pc = p > c ? p - c : c - p;
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// The rows without their filters: each row of the data is a filter type, then the row.
Bytes unfilter(const Bytes& data, int width, int height) {
  constexpr int kPixelBytes = 4;
  const std::size_t stride = static_cast<std::size_t>(width) * kPixelBytes;
  // A 2x2 picture needs (8 + 1) * 2 = 18 bytes. The loops below index without further checks and
  // rely on this.
  if (data.size() != (stride + 1) * static_cast<std::size_t>(height)) {
    fail("the picture's data is not the size that its width and height make");
  }
  Bytes rgba(stride * height);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t filter = data[y * (stride + 1)];
    const std::uint8_t* in = &data[y * (stride + 1) + 1];
    std::uint8_t* row = &rgba[y * stride];
    const std::uint8_t* above = y > 0 ? row - stride : nullptr;
    for (std::size_t x = 0; x < stride; ++x) {
      // The neighbours are finished bytes of the output, not filtered input, so rows must go top
      // down and bytes left to right. Those outside the picture count as 0.
      const int a = x >= kPixelBytes ? row[x - kPixelBytes] : 0;
      const int b = above != nullptr ? above[x] : 0;
      const int c = above != nullptr && x >= kPixelBytes ? above[x - kPixelBytes] : 0;
      int predicted = 0;
      switch (filter) {
        case 0:
          break;
        case 1:
          predicted = a;
          break;
        case 2:
          predicted = b;
          break;
        case 3:
          predicted = (a + b) / 2;
          break;
        case 4:
          predicted = paeth(a, b, c);
          break;
        default:
          fail("a row filter of unknown type " + std::to_string(filter));
      }
      // The sum wraps at 256, as the filters require: 200 + 100 gives 44.
      row[x] = static_cast<std::uint8_t>(in[x] + predicted);
    }
  }
  return rgba;
}

}  // namespace

// Walks the chunks, joins the picture data, then inflates and unfilters it. A failed check comes
// back in image.error, not as an exception.
PngImage decodePng(const Bytes& file) {
  PngImage image;
  try {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (file.size() < 8 || !std::equal(kSignature, kSignature + 8, file.begin())) {
      fail("not a PNG file");
    }
    Bytes compressed;
    bool header = false;
    bool ended = false;
    for (std::size_t at = 8; !ended;) {
      // 12 bytes are the least a chunk takes: length, type and checksum.
      if (at + 12 > file.size())
        fail("the file ends inside a chunk");
      const std::uint32_t length = bigEndian32(file, at);
      // Subtracting from the size, which the check above keeps from wrapping, avoids a sum that a
      // huge length could overflow.
      if (length > file.size() - at - 12)
        fail("the file ends inside a chunk");
      const std::string type(file.begin() + static_cast<std::ptrdiff_t>(at) + 4,
                             file.begin() + static_cast<std::ptrdiff_t>(at) + 8);
      // The checksum covers the type and the data, but not the length field.
      if (crc32(&file[at + 4], length + 4) != bigEndian32(file, at + 8 + length)) {
        fail("the " + type + " chunk's checksum does not match");
      }
      const std::size_t data = at + 8;
      if (type == "IHDR") {
        if (length != 13)
          fail("the IHDR chunk is not 13 bytes");
        image.width = static_cast<int>(bigEndian32(file, data));
        image.height = static_cast<int>(bigEndian32(file, data + 4));
        if (image.width <= 0 || image.height <= 0 || image.width > 4096 || image.height > 4096) {
          fail("a width or height of 0 or over 4096");
        }
        if (file[data + 8] != 8 || file[data + 9] != 6 || file[data + 12] != 0) {
          fail("not 8-bit RGBA without interlacing (write it as PNG32)");
        }
        header = true;
      } else if (type == "IDAT") {
        if (!header)
          fail("picture data before the IHDR chunk");
        // The zlib stream may be split between IDAT chunks at any byte, so it is inflated only
        // once they are joined.
        compressed.insert(compressed.end(), file.begin() + static_cast<std::ptrdiff_t>(data),
                          file.begin() + static_cast<std::ptrdiff_t>(data + length));
      } else if (type == "IEND") {
        ended = true;
      }
      at = data + length + 4;
    }
    if (!header)
      fail("no IHDR chunk");
    image.rgba = unfilter(inflateZlib(compressed), image.width, image.height);
  } catch (const std::runtime_error& e) {
    // Drops a width and height that may already have been set.
    image = PngImage{};
    image.error = e.what();
  }
  return image;
}
