// Reading a replay file: its start, then chunk after chunk, each step checking what it reads against the
// bytes there are and naming the byte where damage begins.
#include <algorithm>

#include "app/replay/ReplayFile.h"
#include "app/replay/detail/ReplayBytes.h"
#include "platform/core/PrintableText.h"
#include "platform/core/RegularFile.h"

namespace app::replay {

using namespace detail;

namespace {

class FileReader {
 public:
  FileReader(const std::string& bytes, const std::string& name, const std::string& buildVersion)
      : bytes_(bytes), name_(name), buildVersion_(buildVersion), top_{bytes, 0, bytes.size()} {}

  std::optional<Recording> Read(std::string* error) {
    if (!ReadStart() || !ReadChunks()) {
      *error = name_ + ": " + why_;
      return std::nullopt;
    }
    return std::move(r_);
  }

 private:
  bool Fail(std::string why) {
    why_ = std::move(why);
    return false;
  }
  bool Damaged(std::size_t at, const char* what) {
    return Fail("damaged at byte " + std::to_string(at) + " (" + what + ")");
  }

  // The magic word and the format number.
  bool ReadStart() {
    const std::size_t head = std::min(bytes_.size(), kMagicSize);
    if (bytes_.compare(0, head, kMagic, head) != 0) return Fail("not a DuvUve replay");
    if (bytes_.size() < kMagicSize + 2) return Fail("damaged: the file ends inside its header");
    top_.pos = kMagicSize;
    const auto format = top_.Fixed(2);
    if (format != kFormatVersion)
      return Fail("replay format " + std::to_string(format) + ", this build reads format " +
                  std::to_string(kFormatVersion));
    return true;
  }

  bool ReadChunks() {
    while (top_.pos < bytes_.size() && !r_.endFrame) {
      bool stop = false;
      if (!ReadChunk(&stop)) return false;
      if (stop) break;
    }
    if (!sawHeader_) return Fail("damaged: no header");
    return CoversItsSeconds();
  }

  // A replay matches its record only second by second: every whole second it speaks of has its state
  // hash, so a file cannot claim a match (or a long run) it holds no proof of. The last second may lack
  // its own: a run cut short, or a result's copy, ends inside the frame that would write it.
  bool CoversItsSeconds() {
    const std::int64_t seconds = std::max<std::int64_t>(r_.LastFrame() - 1, 0) / kFramesPerSecond;
    std::int64_t covered = 0;
    for (const SecondHash& h : r_.hashes) {
      if (h.second != covered + 1) break;
      ++covered;
    }
    if (covered >= seconds) return true;
    return Fail("damaged: it speaks of " + std::to_string(seconds) + " s but holds state hashes for " +
                std::to_string(covered) + " s");
  }

  // One chunk: its type, length, payload and checksum. *stop when the file ends inside it, the chunk a
  // killed run was writing.
  bool ReadChunk(bool* stop) {
    const std::size_t start = top_.pos;
    const char type = bytes_[top_.pos++];
    if (type == 'I' && sawHeader_) return ReadGroup(start);
    const std::uint64_t len = top_.Varint();
    if (!top_.ok || len > bytes_.size() - top_.pos || bytes_.size() - top_.pos - len < 4) {
      *stop = true;
      return sawHeader_ || Fail("damaged: the file ends inside its header");
    }
    Cursor c{bytes_, top_.pos, static_cast<std::size_t>(top_.pos + len)};
    top_.pos = c.end;
    const auto crc = static_cast<std::uint32_t>(top_.Fixed(4));
    if (crc != Crc32(bytes_.data() + start, c.end - start)) return Damaged(start, "checksum mismatch");
    if (!sawHeader_ && type != 'D') return Fail("damaged: no header");
    if (!ReadPayload(type, start, c)) return false;
    if (!c.ok || c.pos != c.end) return Damaged(start, "bad chunk contents");
    if (TimeOutOfOrder(type)) return Damaged(start, "a time out of order");
    return true;
  }

  bool ReadPayload(char type, std::size_t start, Cursor& c) {
    switch (type) {
      case 'D':
        if (sawHeader_) return Damaged(start, "a second header");
        sawHeader_ = true;
        return ReadHeader(c);
      case 'H': {
        SecondHash h;
        h.second = static_cast<std::int64_t>(std::min<std::uint64_t>(c.Varint(), kLastPossibleFrame));
        h.hash = c.Fixed(8);
        r_.hashes.push_back(h);
        return true;
      }
      case 'R': {
        Outcome o;
        o.frame = static_cast<std::int64_t>(c.Varint());
        o.line = c.String();
        r_.outcomes.push_back(std::move(o));
        return true;
      }
      case 'E':
        r_.endFrame = static_cast<std::int64_t>(c.Varint());
        return true;
      default:
        return Damaged(start, "unknown chunk");
    }
  }

  // The build that recorded it (another build's replay is refused before anything else is read), the seed
  // and the saved state.
  bool ReadHeader(Cursor& c) {
    Header& h = r_.header;
    h.buildVersion = c.String();
    if (c.ok && h.buildVersion != buildVersion_)
      return Fail("recorded by DuvUve " + duv::Printable(h.buildVersion) + "; this is " + buildVersion_ +
                  ", which cannot replay it");
    h.seed = c.Fixed(8);
    h.dev = c.Fixed(1) != 0;
    const std::uint64_t n = c.Varint();
    // Each saved value takes at least two bytes: a count beyond what is left is damage, not a reason to
    // make room for it.
    if (c.ok && n > (c.end - c.pos) / 2) {
      c.ok = false;
      return true;
    }
    h.saved.reserve(static_cast<std::size_t>(n));
    for (std::uint64_t i = 0; c.ok && i < n; ++i) h.saved.push_back(ReadSavedValue(c));
    return true;
  }

  static SavedValue ReadSavedValue(Cursor& c) {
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
    return v;
  }

  // The chunk just read puts a time outside a run's length, or a hash at or before the one before it.
  bool TimeOutOfOrder(char type) const {
    auto outOfRange = [](std::int64_t frame) { return frame < 0 || frame > kLastPossibleFrame; };
    const auto& hs = r_.hashes;
    switch (type) {
      case 'H':
        return outOfRange(hs.back().second * 60) ||
               (hs.size() > 1 && hs.back().second <= hs[hs.size() - 2].second);
      case 'R':
        return outOfRange(r_.outcomes.back().frame);
      case 'E':
        return outOfRange(*r_.endFrame);
      default:
        return false;
    }
  }

  // What one frame record of an input group came to.
  enum class Record { Frame, Closed, Cut, Damaged };

  // One input group: its frame records up to the terminator and checksum. A file that ends inside the
  // group keeps the group's whole frames.
  bool ReadGroup(std::size_t start) {
    Cursor g{bytes_, top_.pos, bytes_.size()};
    std::int64_t frame = static_cast<std::int64_t>(g.Varint());
    // A start past 2^63 reads as negative: out of order too, and the steps after it would overflow.
    if (g.ok &&
        (frame < 0 || frame > kLastPossibleFrame || (!r_.events.empty() && frame < r_.events.back().frame)))
      return Damaged(start, "frames out of order");
    while (g.ok) {
      switch (ReadRecord(g, start, &frame)) {
        case Record::Frame:
          continue;
        case Record::Closed:
          top_.pos = g.pos;
          return true;
        case Record::Cut:
          top_.pos = bytes_.size();
          return true;
        case Record::Damaged:
          return false;
      }
    }
    top_.pos = bytes_.size();
    return true;
  }

  // One record: the frame's step from the one before and its inputs, or the group's terminator (a step of
  // 0) and checksum.
  Record ReadRecord(Cursor& g, std::size_t groupStart, std::int64_t* frame) {
    const std::size_t recordStart = g.pos;
    const std::uint64_t delta = g.Varint();
    if (!g.ok) return Record::Cut;
    if (delta == 0) return ReadGroupEnd(g, groupStart);
    if (delta > static_cast<std::uint64_t>(kLastPossibleFrame - *frame) + 1) {
      Damaged(recordStart, "frames out of order");
      return Record::Damaged;
    }
    *frame += static_cast<std::int64_t>(delta) - 1;
    std::vector<Event> events;
    float x = lastX_, y = lastY_;
    bool last = false;
    while (g.ok && !last) {
      const auto byte = static_cast<std::uint8_t>(g.Fixed(1));
      last = (byte & kLastEvent) != 0;
      const auto kind = static_cast<Event::Kind>(byte & ~kLastEvent);
      if (g.ok && (kind < Event::Kind::Press || kind > Event::Kind::WindowExtent)) {
        Damaged(g.pos - 1, "unknown input");
        return Record::Damaged;
      }
      events.push_back(ReadEvent(g, kind, *frame, &x, &y));
    }
    if (!g.ok) {
      // Bytes ran out: a cut inside the last record, or a damaged length far from the end.
      if (bytes_.size() - recordStart <= kLongestRecord) return Record::Cut;
      Damaged(recordStart, "bad input record");
      return Record::Damaged;
    }
    lastX_ = x;
    lastY_ = y;
    for (Event& e : events) r_.events.push_back(std::move(e));
    return Record::Frame;
  }

  Record ReadGroupEnd(Cursor& g, std::size_t groupStart) {
    const std::size_t end = g.pos;
    const auto crc = static_cast<std::uint32_t>(g.Fixed(4));
    if (!g.ok) return Record::Cut;
    if (crc != Crc32(bytes_.data() + groupStart, end - groupStart)) {
      Damaged(groupStart, "checksum mismatch");
      return Record::Damaged;
    }
    return Record::Closed;
  }

  // One input of a frame record; a pointer position is a step from the last one (*x, *y).
  static Event ReadEvent(Cursor& g, Event::Kind kind, std::int64_t frame, float* x, float* y) {
    Event e;
    e.frame = frame;
    e.kind = kind;
    if (HasPosition(kind)) {
      *x = e.x = StepBits(*x, g.Signed());
      *y = e.y = StepBits(*y, g.Signed());
    }
    if (kind == Event::Kind::AdFill) e.x = g.Float();
    if (kind == Event::Kind::WindowExtent) {
      e.x = g.Float();
      e.y = g.Float();
      e.w = g.Float();
      e.h = g.Float();
    }
    if (HasText(kind)) e.text = g.String();
    if (kind == Event::Kind::SetText) e.text2 = g.String();
    return e;
  }

  const std::string& bytes_;
  const std::string& name_;
  const std::string& buildVersion_;
  Cursor top_;
  Recording r_;
  bool sawHeader_ = false;
  float lastX_ = 0, lastY_ = 0;
  std::string why_;
};

}  // namespace

std::optional<Recording> Read(const std::string& path, const std::string& buildVersion, std::string* error) {
  duv::Result<std::string> bytes = duv::ReadRegularFile(path, kLargestReplay);
  if (!bytes) {
    *error = "cannot read the replay " + duv::Printable(path) + ": " + bytes.error();
    return std::nullopt;
  }
  return Parse(*bytes, duv::Printable(path), buildVersion, error);
}

std::optional<Recording> Parse(const std::string& bytes, const std::string& name,
                               const std::string& buildVersion, std::string* error) {
  return FileReader(bytes, name, buildVersion).Read(error);
}

}  // namespace app::replay
