#include "app/replay/ReplayFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "app/replay/detail/ReplayBytes.h"

namespace app::replay {

using namespace detail;

namespace {

std::string EncodeHeader(const Header& h) {
  std::string p;
  PutString(p, h.buildVersion);
  PutFixed(p, h.seed, 8);
  p.push_back(h.dev ? 1 : 0);
  PutVarint(p, h.saved.size());
  for (const SavedValue& v : h.saved) {
    PutString(p, v.key);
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

}  // namespace

std::int64_t Recording::LastFrame() const {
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
  CloseGroup();
  Put(ChunkBytes(type, payload));
}

void Writer::CloseGroup() {
  if (group_.empty()) return;
  std::string tail(1, '\0');
  group_ += tail;
  PutFixed(tail, Crc32(group_.data(), group_.size()), 4);
  Put(tail);
  group_.clear();
}

void Writer::Frame(std::int64_t frame, const std::vector<Event>& events) {
  if (events.empty() || !file_) return;
  std::string p;
  if (group_.empty()) {
    p.push_back('I');
    PutVarint(p, static_cast<std::uint64_t>(frame));
    lastFrame_ = frame;
  }
  PutVarint(p, static_cast<std::uint64_t>(frame - lastFrame_) + 1);
  lastFrame_ = frame;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const Event& e = events[i];
    p.push_back(
        static_cast<char>(static_cast<std::uint8_t>(e.kind) | (i + 1 == events.size() ? kLastEvent : 0)));
    if (HasPosition(e.kind)) {
      // Pointer positions change little from one event to the next: as bit patterns (ordered like the
      // numbers they hold, for one sign) the step from the last position is small.
      PutSigned(p, BitStep(lastX_, e.x));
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

}  // namespace app::replay
