#include "platform/prefs/WalCheck.h"

#include <cstdint>
#include <cstring>

#include "platform/core/RegularFile.h"
#include "platform/prefs/StoreCheck.h"

namespace duv {

namespace {

constexpr std::size_t kHeader = 32;
constexpr std::size_t kFrameHeader = 24;

std::uint32_t Big32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// SQLite's -wal checksum over `n` bytes (a multiple of 8), going on from `s`; `bigEndian` says how the
// words are read (the magic number's last bit).
void Checksum(const unsigned char* p, std::size_t n, bool bigEndian, std::uint32_t s[2]) {
  for (std::size_t i = 0; i + 8 <= n; i += 8) {
    std::uint32_t x0, x1;
    if (bigEndian) {
      x0 = Big32(p + i);
      x1 = Big32(p + i + 4);
    } else {
      std::memcpy(&x0, p + i, 4);
      std::memcpy(&x1, p + i + 4, 4);
    }
    s[0] += x0 + s[1];
    s[1] += x1 + s[0];
  }
}

// Whether the frame `f` checks out when its sum goes on from `seed`.
bool FrameSound(const unsigned char* f, std::size_t pageSize, bool bigEndian, const std::uint32_t seed[2],
                const unsigned char* salts) {
  if (std::memcmp(f + 8, salts, 8) != 0) return false;
  std::uint32_t s[2] = {seed[0], seed[1]};
  Checksum(f, 8, bigEndian, s);
  Checksum(f + kFrameHeader, pageSize, bigEndian, s);
  return s[0] == Big32(f + 16) && s[1] == Big32(f + 20);
}

}  // namespace

std::string WalDamage(const std::string& walPath) {
  Result<std::string> read = ReadRegularFile(walPath, kLargestStoreCopy);
  if (!read || read->size() < kHeader) return "";
  const std::string& bytes = *read;
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::uint32_t magic = Big32(b);
  if ((magic & 0xfffffffe) != 0x377f0682) return "";  // no -wal of SQLite's: nothing it would replay
  const bool bigEndian = (magic & 1) != 0;
  const std::size_t pageSize = Big32(b + 8);
  if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return "";
  const std::size_t frame = kFrameHeader + pageSize;
  const std::size_t frames = (bytes.size() - kHeader) / frame;
  std::uint32_t s[2] = {0, 0};
  Checksum(b, 24, bigEndian, s);
  const bool headerSound = s[0] == Big32(b + 24) && s[1] == Big32(b + 28);
  // From here each sum goes on from the stored one before it, so a sound frame after a damaged one still
  // checks out.
  std::uint32_t seed[2] = {Big32(b + 24), Big32(b + 28)};
  std::size_t firstBad = headerSound ? frames : 0;
  std::size_t soundAfter = 0;
  std::size_t current = 0;  // frames of this generation of the -wal
  for (std::size_t i = 0; i < frames; ++i, ++current) {
    const unsigned char* f = b + kHeader + i * frame;
    if (std::memcmp(f + 8, b + 16, 8) != 0) break;  // a frame of an earlier generation: the -wal ends here
    const bool sound = FrameSound(f, pageSize, bigEndian, seed, b + 16);
    if (!sound && firstBad == frames) firstBad = i;
    if (sound && i > firstBad) ++soundAfter;
    seed[0] = Big32(f + 16);
    seed[1] = Big32(f + 20);
  }
  if (soundAfter == 0) return "";
  if (!headerSound)
    return "its header fails its checksum; all " + std::to_string(current) + " frames are lost";
  return "a frame at byte " + std::to_string(kHeader + firstBad * frame) + " fails its checksum; " +
         std::to_string(current - firstBad) + " frames from there on are lost";
}

}  // namespace duv
