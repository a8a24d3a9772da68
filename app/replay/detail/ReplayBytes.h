// The replay file's bytes as both its writer and its reader see them: the magic word, checksums, the
// variable-length numbers, a bounds-checked cursor and the encoding of pointer steps.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "app/replay/ReplayFile.h"

namespace app::replay::detail {

inline constexpr char kMagic[] = "DUVREPLAY";  // followed by the format number, two bytes little-endian
constexpr std::size_t kMagicSize = sizeof kMagic - 1;

inline std::uint32_t Crc32(const char* data, std::size_t n) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) c = table[(c ^ static_cast<std::uint8_t>(data[i])) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// ---- Writing values
inline void PutVarint(std::string& out, std::uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<char>((v & 0x7F) | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
}
inline void PutSigned(std::string& out, std::int64_t v) {
  PutVarint(out, (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
}
inline void PutFixed(std::string& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
inline void PutFloat(std::string& out, float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, 4);
  PutFixed(out, bits, 4);
}
inline void PutString(std::string& out, const std::string& s) {
  PutVarint(out, s.size());
  out += s;
}

// ---- Reading values; every read checks the bounds and marks the reader failed instead
struct Cursor {
  const std::string& bytes;
  std::size_t pos = 0;
  std::size_t end = 0;
  bool ok = true;

  std::uint64_t Varint() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (pos >= end) break;
      std::uint8_t b = static_cast<std::uint8_t>(bytes[pos++]);
      v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return v;
    }
    ok = false;
    return 0;
  }
  std::int64_t Signed() {
    std::uint64_t z = Varint();
    return static_cast<std::int64_t>((z >> 1) ^ (~(z & 1) + 1));
  }
  std::uint64_t Fixed(int n) {
    if (end - pos < static_cast<std::size_t>(n)) {
      ok = false;
      pos = end;
      return 0;
    }
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i)
      v |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(bytes[pos++])) << (8 * i);
    return v;
  }
  float Float() {
    std::uint32_t bits = static_cast<std::uint32_t>(Fixed(4));
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
  }
  std::string String() {
    std::uint64_t n = Varint();
    if (!ok || n > end - pos) {
      ok = false;
      return {};
    }
    std::string s = bytes.substr(pos, n);
    pos += n;
    return s;
  }
};

constexpr std::uint8_t kLastEvent = 0x80;  // on an event's kind byte: the frame's last event
// No frame's inputs take more (a frame holds a handful of events with short texts), so a record that
// would run past the end of the file further back than this is damage, not a cut.
constexpr std::size_t kLongestRecord = 64 * 1024;
// No run is recorded for longer than a day; a larger frame number is damage (and would play for ever).
constexpr std::int64_t kLastPossibleFrame = 24ll * 3600 * 60;

inline std::uint32_t FloatBits(float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, 4);
  return bits;
}
inline float BitsFloat(std::uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

// The step between two floats' bit patterns, wrapping, so that StepBits(from, BitStep(from, to)) == to
// for every pair, NaNs included.
inline std::int64_t BitStep(float from, float to) {
  return static_cast<std::int32_t>(FloatBits(to) - FloatBits(from));
}
inline float StepBits(float from, std::int64_t step) {
  return BitsFloat(FloatBits(from) + static_cast<std::uint32_t>(step));
}

inline bool HasPosition(Event::Kind k) {
  return k == Event::Kind::Press || k == Event::Kind::Move || k == Event::Kind::Release;
}
inline bool HasText(Event::Kind k) {
  return k == Event::Kind::Key || k == Event::Kind::Click || k == Event::Kind::SetText ||
         k == Event::Kind::Type;
}

inline std::string ChunkBytes(char type, const std::string& payload) {
  std::string c(1, type);
  PutVarint(c, payload.size());
  c += payload;
  PutFixed(c, Crc32(c.data(), c.size()), 4);
  return c;
}

}  // namespace app::replay::detail
