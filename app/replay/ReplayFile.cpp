/*
 * Writes a recording piece by piece during a run and reads it back whole. Helpers turn numbers and
 * texts into compact bytes; Writer builds chunks and input groups from them, and Parse takes the
 * same layout apart with a bounds-checked cursor, so both sides must change together. Each side
 * carries the last pointer position from event to event, across groups too, since positions are
 * stored as steps. Parse tells two troubles apart: a file that stops early after its header still
 * yields what came before the cut, while bytes that contradict their checksum or their order make
 * it fail.
 */
#include "app/replay/ReplayFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <sstream>

namespace app::replay {

namespace {

constexpr char kMagic[] = "DUVREPLAY";  // followed by the format number, two bytes little-endian
// Nine bytes: the closing zero of the array is not part of the file.
constexpr std::size_t kMagicSize = sizeof kMagic - 1;

// The common reflected CRC-32, as zlib computes it. The table is built on the first call and then
// kept; each data byte costs one lookup.
std::uint32_t Crc32(const char* data, std::size_t n) {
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
void PutVarint(std::string& out, std::uint64_t v) {
  // Seven bits go into each byte, lowest first, with the top bit set while more follow: 300
  // becomes 0xAC 0x02.
  while (v >= 0x80) {
    out.push_back(static_cast<char>((v & 0x7F) | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
}
void PutSigned(std::string& out, std::int64_t v) {
  // Folds the sign into the lowest bit so that small steps either way stay short: 0, -1, 1, -2
  // become 0, 1, 2, 3, and -64 to 63 fit in one byte.
  PutVarint(out, (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
}
void PutFixed(std::string& out, std::uint64_t v, int bytes) {
  // Lowest byte first, whatever the byte order of the machine.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutFloat(std::string& out, float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, 4);
  PutFixed(out, bits, 4);
}
void PutString(std::string& out, const std::string& s) {
  PutVarint(out, s.size());
  out += s;
}

// ---- Reading values; every read checks the bounds and marks the reader failed instead
struct Cursor {
  // Only a reference: the bytes must outlive the cursor.
  const std::string& bytes;
  std::size_t pos = 0;
  std::size_t end = 0;
  // Once false it stays false, so a caller can read several values in a row and test once at the
  // end.
  bool ok = true;

  std::uint64_t Varint() {
    std::uint64_t v = 0;
    // Ten bytes at most, enough for 64 bits; a number that still goes on after them counts as a
    // failed read.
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
    // Undoes PutSigned: 3 halves to 1, and its set lowest bit flips all bits, which gives -2.
    return static_cast<std::int64_t>((z >> 1) ^ (~(z & 1) + 1));
  }
  std::uint64_t Fixed(int n) {
    // The position never passes the end, so this subtraction cannot wrap.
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
    // The length is compared with what is left instead of being added to the position, where a
    // huge damaged value could wrap round and pass.
    if (!ok || n > end - pos) {
      ok = false;
      return {};
    }
    std::string s = bytes.substr(pos, n);
    pos += n;
    return s;
  }
};

std::string EncodeHeader(const Header& h) {
  std::string p;
  PutString(p, h.buildVersion);
  PutFixed(p, h.seed, 8);
  p.push_back(h.dev ? 1 : 0);
  PutVarint(p, h.saved.size());
  for (const SavedValue& v : h.saved) {
    PutString(p, v.key);
    // The type goes before the value because the reader needs it to know which form follows.
    p.push_back(static_cast<char>(v.type));
    switch (v.type) {
      case SavedValue::Type::Int:
        PutSigned(p, v.i);
        break;
      case SavedValue::Type::Float:
        PutFloat(p, v.f);
        break;
      case SavedValue::Type::String:
        PutString(p, v.s);
        break;
    }
  }
  return p;
}

constexpr std::uint8_t kLastEvent = 0x80;  // on an event's kind byte: the frame's last event
// No frame's inputs take more (a frame holds a handful of events with short texts), so a record that
// would run past the end of the file further back than this is damage, not a cut.
constexpr std::size_t kLongestRecord = 64 * 1024;
// No run is recorded for longer than a day; a larger frame number is damage (and would play for ever).
constexpr std::int64_t kLastPossibleFrame = 24ll * 3600 * 60;

std::uint32_t FloatBits(float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, 4);
  return bits;
}
float BitsFloat(std::uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

// The step between two floats' bit patterns, wrapping, so that StepBits(from, BitStep(from, to)) == to
// for every pair, NaNs included.
std::int64_t BitStep(float from, float to) {
  return static_cast<std::int32_t>(FloatBits(to) - FloatBits(from));
}
float StepBits(float from, std::int64_t step) {
  // The cast keeps the low 32 bits, so a negative step becomes the wrapping addition that leads
  // back down.
  return BitsFloat(FloatBits(from) + static_cast<std::uint32_t>(step));
}

bool HasPosition(Event::Kind k) {
  return k == Event::Kind::Press || k == Event::Kind::Move || k == Event::Kind::Release;
}
bool HasText(Event::Kind k) {
  return k == Event::Kind::Key || k == Event::Kind::Click || k == Event::Kind::SetText ||
         k == Event::Kind::Type;
}

// The checksum covers the type and the length as well as the payload. An end chunk at frame 3600
// takes eight bytes: the letter, the length 2, two bytes of frame number and four of checksum.
std::string ChunkBytes(char type, const std::string& payload) {
  std::string c(1, type);
  PutVarint(c, payload.size());
  c += payload;
  PutFixed(c, Crc32(c.data(), c.size()), 4);
  return c;
}

}  // namespace

std::int64_t Recording::LastFrame() const {
  // Without an end chunk the latest entry decides: with a last input at frame 130, a last hash at
  // second 2 (frame 120) and a last result at frame 125, the answer is 130.
  if (endFrame) return *endFrame;
  std::int64_t last = 0;
  if (!events.empty()) last = std::max(last, events.back().frame);
  if (!hashes.empty()) last = std::max(last, hashes.back().second * 60);
  if (!outcomes.empty()) last = std::max(last, outcomes.back().frame);
  return last;
}

// ---- Writer

bool Writer::Open(const std::string& path, const Header& header, std::string* error) {
  Close();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    *error = "cannot write the replay " + path + ": " + std::strerror(errno);
    return false;
  }
  path_ = path;
  std::string start(kMagic, kMagicSize);
  PutFixed(start, kFormatVersion, 2);
  std::fwrite(start.data(), 1, start.size(), file_);
  Chunk('D', EncodeHeader(header));
  return true;
}

Writer::~Writer() {
  Close();
}

void Writer::Close() {
  if (file_) {
    // Must come before the file is closed, as it still writes the terminator and checksum. Without
    // a call to End first, the file reads like a run that was cut short.
    CloseGroup();
    std::fclose(file_);
  }
  file_ = nullptr;
}

void Writer::Put(const std::string& bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), file_);
  // Flushed to the system at once: a run killed after this call still leaves the bytes in the file.
  std::fflush(file_);
}

void Writer::Chunk(char type, const std::string& payload) {
  if (!file_) return;
  // An open group has to end first, or the reader would take the type byte of this chunk for the
  // next frame record of the group.
  CloseGroup();
  Put(ChunkBytes(type, payload));
}

void Writer::CloseGroup() {
  // Empty means that no group is open; clearing the text below is what lets the next frame with
  // inputs open a new one.
  if (group_.empty()) return;
  std::string tail(1, '\0');
  // The terminator is counted into the checksum, but only it and the checksum are written here:
  // the rest of the group is in the file already.
  group_ += tail;
  PutFixed(tail, Crc32(group_.data(), group_.size()), 4);
  Put(tail);
  group_.clear();
}

void Writer::Frame(std::int64_t frame, const std::vector<Event>& events) {
  // A frame without inputs leaves no record; the reader sees it only as a wider gap between frame
  // numbers.
  if (events.empty() || !file_) return;
  std::string p;
  if (group_.empty()) {
    p.push_back('I');
    PutVarint(p, static_cast<std::uint64_t>(frame));
    lastFrame_ = frame;
  }
  // One more than the gap, so that a record never starts with the zero that ends a group. A group
  // opened at frame 130 with more inputs at 133 stores 1 for its first record and 4 for its
  // second. Frames must not go backwards, as the difference is stored unsigned.
  PutVarint(p, static_cast<std::uint64_t>(frame - lastFrame_) + 1);
  lastFrame_ = frame;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const Event& e = events[i];
    // The flag on the last event replaces a count: a lone Move is 0x82, a Move with others after
    // it 0x02.
    p.push_back(
        static_cast<char>(static_cast<std::uint8_t>(e.kind) | (i + 1 == events.size() ? kLastEvent : 0)));
    if (HasPosition(e.kind)) {
      // Pointer positions change little from one event to the next: as bit patterns (ordered like the
      // numbers they hold, for one sign) the step from the last position is small.
      PutSigned(p, BitStep(lastX_, e.x));
      // From 100 to 101, for example, the bit patterns differ by 131072, which takes three bytes
      // instead of the four of a plain float.
      PutSigned(p, BitStep(lastY_, e.y));
      lastX_ = e.x;
      lastY_ = e.y;
    }
    if (e.kind == Event::Kind::AdFill) PutFloat(p, e.x);
    if (HasText(e.kind)) PutString(p, e.text);
    if (e.kind == Event::Kind::SetText) PutString(p, e.text2);
  }
  group_ += p;
  Put(p);
}

void Writer::Hash(const SecondHash& h) {
  std::string p;
  PutVarint(p, static_cast<std::uint64_t>(h.second));
  PutFixed(p, h.hash, 8);
  Chunk('H', p);
}

void Writer::Result(const Outcome& o) {
  std::string p;
  PutVarint(p, static_cast<std::uint64_t>(o.frame));
  PutString(p, o.line);
  Chunk('R', p);
}

void Writer::End(std::int64_t frame) {
  if (!file_) return;
  CloseGroup();
  Put(EndChunk(frame));
}

std::string EndChunk(std::int64_t frame) {
  std::string p;
  PutVarint(p, static_cast<std::uint64_t>(frame));
  return ChunkBytes('E', p);
}

// ---- Reader

std::optional<Recording> Read(const std::string& path, const std::string& buildVersion, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read the replay " + path;
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), path, buildVersion, error);
}

std::optional<Recording> Parse(const std::string& bytes, const std::string& name,
                               const std::string& buildVersion, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<Recording> {
    *error = name + ": " + why;
    return std::nullopt;
  };
  // Compares only as many bytes as there are, so a file holding just the first letters of the
  // magic word is reported as ending inside its header, not as something else.
  const std::size_t head = std::min(bytes.size(), kMagicSize);
  if (bytes.compare(0, head, kMagic, head) != 0) return fail("not a DuvUve replay");
  if (bytes.size() < kMagicSize + 2) return fail("damaged: the file ends inside its header");
  Cursor top{bytes, kMagicSize, bytes.size()};
  const auto format = top.Fixed(2);
  // Tested before anything further is read, because another format may lay out the rest
  // differently.
  if (format != kFormatVersion)
    return fail("replay format " + std::to_string(format) + ", this build reads format " +
                std::to_string(kFormatVersion));
  Recording r;
  bool sawHeader = false;
  float lastX = 0, lastY = 0;
  // One input group: its frame records up to the terminator and checksum. Returns false when the file is
  // damaged (*why set); a file that ends inside the group keeps the group's whole frames.
  auto group = [&](std::size_t start, std::string* why) {
    // The group gets its own cursor; the outer one moves on only when the group is closed or the
    // file has run out.
    Cursor g{bytes, top.pos, bytes.size()};
    std::int64_t frame = static_cast<std::int64_t>(g.Varint());
    if (g.ok && (frame > kLastPossibleFrame || (!r.events.empty() && frame < r.events.back().frame))) {
      *why = "damaged at byte " + std::to_string(start) + " (frames out of order)";
      return false;
    }
    while (g.ok) {
      const std::size_t recordStart = g.pos;
      const std::uint64_t delta = g.Varint();
      if (!g.ok) break;
      if (delta == 0) {
        const std::size_t end = g.pos;
        const auto crc = static_cast<std::uint32_t>(g.Fixed(4));
        if (!g.ok) break;
        // The frames of this group are already in the recording, but a mismatch fails the whole
        // parse, so they never reach the caller.
        if (crc != Crc32(bytes.data() + start, end - start)) {
          *why = "damaged at byte " + std::to_string(start) + " (checksum mismatch)";
          return false;
        }
        top.pos = g.pos;
        return true;
      }
      // Tested before the addition, so a huge value cannot overflow. With the limit at 5184000 and
      // the frame at 5183999, 2 is the largest step allowed.
      if (delta > static_cast<std::uint64_t>(kLastPossibleFrame - frame) + 1) {
        *why = "damaged at byte " + std::to_string(recordStart) + " (frames out of order)";
        return false;
      }
      frame += static_cast<std::int64_t>(delta) - 1;
      // The events and the pointer position are held aside until the record is complete, so a cut
      // in its middle drops the whole frame, not half of its inputs.
      std::vector<Event> events;
      float x = lastX, y = lastY;
      bool last = false;
      while (g.ok && !last) {
        const auto byte = static_cast<std::uint8_t>(g.Fixed(1));
        last = (byte & kLastEvent) != 0;
        Event e;
        e.frame = frame;
        e.kind = static_cast<Event::Kind>(byte & ~kLastEvent);
        if (g.ok && (e.kind < Event::Kind::Press || e.kind > Event::Kind::AdFill)) {
          *why = "damaged at byte " + std::to_string(g.pos - 1) + " (unknown input)";
          return false;
        }
        if (HasPosition(e.kind)) {
          x = e.x = StepBits(x, g.Signed());
          y = e.y = StepBits(y, g.Signed());
        }
        if (e.kind == Event::Kind::AdFill) e.x = g.Float();
        if (HasText(e.kind)) e.text = g.String();
        if (e.kind == Event::Kind::SetText) e.text2 = g.String();
        events.push_back(std::move(e));
      }
      if (!g.ok) {
        // Bytes ran out: a cut inside the last record, or a damaged length far from the end.
        if (bytes.size() - recordStart > kLongestRecord) {
          *why = "damaged at byte " + std::to_string(recordStart) + " (bad input record)";
          return false;
        }
        break;
      }
      lastX = x;
      lastY = y;
      for (Event& e : events) r.events.push_back(std::move(e));
    }
    // Reached when the file ends inside the group: moving to the end stops the outer loop with the
    // whole frames kept.
    top.pos = bytes.size();
    return true;
  };
  while (top.pos < bytes.size()) {
    const std::size_t start = top.pos;
    const char type = bytes[top.pos++];
    // A group carries no length, so it has to be taken out before one is read.
    if (type == 'I' && sawHeader) {
      std::string why;
      if (!group(start, &why)) return fail(why);
      continue;
    }
    const std::uint64_t len = top.Varint();
    // A chunk that runs past the end of the file is the one a killed run was writing: the file ends before
    // it.
    if (!top.ok || len > bytes.size() - top.pos || bytes.size() - top.pos - len < 4) {
      if (!sawHeader) return fail("damaged: the file ends inside its header");
      break;
    }
    // Ends at the payload, so no field can read on into the checksum.
    Cursor c{bytes, top.pos, static_cast<std::size_t>(top.pos + len)};
    top.pos = c.end;
    const auto crc = static_cast<std::uint32_t>(top.Fixed(4));
    if (crc != Crc32(bytes.data() + start, c.end - start))
      return fail("damaged at byte " + std::to_string(start) + " (checksum mismatch)");
    if (!sawHeader && type != 'D') return fail("damaged: no header");
    switch (type) {
      case 'D': {
        if (sawHeader) return fail("damaged at byte " + std::to_string(start) + " (a second header)");
        sawHeader = true;
        Header& h = r.header;
        h.buildVersion = c.String();
        // Compared as soon as it is read, so a file from another build gets this message even if
        // the rest of its header would not make sense here.
        if (c.ok && h.buildVersion != buildVersion)
          return fail("recorded by DuvUve " + h.buildVersion + "; this is " + buildVersion +
                      ", which cannot replay it");
        h.seed = c.Fixed(8);
        h.dev = c.Fixed(1) != 0;
        const std::uint64_t n = c.Varint();
        // A damaged count cannot keep this going: the first read past the payload ends the loop.
        for (std::uint64_t i = 0; c.ok && i < n; ++i) {
          SavedValue v;
          v.key = c.String();
          v.type = static_cast<SavedValue::Type>(c.Fixed(1));
          if (v.type == SavedValue::Type::Int)
            v.i = static_cast<std::int32_t>(c.Signed());
          else if (v.type == SavedValue::Type::Float)
            v.f = c.Float();
          else if (v.type == SavedValue::Type::String)
            v.s = c.String();
          else
            c.ok = false;
          h.saved.push_back(std::move(v));
        }
        break;
      }
      case 'H': {
        SecondHash h;
        // The clamp keeps the multiplication by 60 below from overflowing; a clamped value is
        // still out of range there and fails the file.
        h.second = static_cast<std::int64_t>(std::min<std::uint64_t>(c.Varint(), kLastPossibleFrame));
        h.hash = c.Fixed(8);
        r.hashes.push_back(h);
        break;
      }
      case 'R': {
        Outcome o;
        o.frame = static_cast<std::int64_t>(c.Varint());
        o.line = c.String();
        r.outcomes.push_back(std::move(o));
        break;
      }
      case 'E':
        r.endFrame = static_cast<std::int64_t>(c.Varint());
        break;
      default:
        return fail("damaged at byte " + std::to_string(start) + " (unknown chunk)");
    }
    // Bytes left over after the last field are damage just like missing ones.
    if (!c.ok || c.pos != c.end)
      return fail("damaged at byte " + std::to_string(start) + " (bad chunk contents)");
    auto outOfRange = [](std::int64_t frame) { return frame < 0 || frame > kLastPossibleFrame; };
    // Only the entry just added is tested. Hash seconds must rise strictly, so a second 2 after a
    // second 2 fails, and 86400 is the highest allowed.
    const bool badTime =
        (type == 'H' &&
         (outOfRange(r.hashes.back().second * 60) ||
          (r.hashes.size() > 1 && r.hashes.back().second <= r.hashes[r.hashes.size() - 2].second))) ||
        (type == 'R' && outOfRange(r.outcomes.back().frame)) || (type == 'E' && outOfRange(*r.endFrame));
    if (badTime) return fail("damaged at byte " + std::to_string(start) + " (a time out of order)");
    // Whatever follows the end chunk is not read.
    if (r.endFrame) break;
  }
  // Reached when the file stops right after its format number.
  if (!sawHeader) return fail("damaged: no header");
  return r;
}

}  // namespace app::replay
