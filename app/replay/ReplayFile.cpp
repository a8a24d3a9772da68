#include "app/replay/ReplayFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/replay/detail/ReplayBytes.h"
#include "platform/core/PrintableText.h"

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
  // Only into a regular file: opening a FIFO for writing would wait for a reader for ever.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !(file_ = fdopen(fd, "wb"))) {
    *error = "cannot write the replay " + duv::Printable(path) + ": " +
             (fd >= 0 && !S_ISREG(st.st_mode) ? "it is not a regular file" : std::strerror(errno));
    if (fd >= 0) close(fd);
    return false;
  }
  path_ = path;
  error_.clear();
  written_ = 0;
  std::string start(kMagic, kMagicSize);
  PutFixed(start, kFormatVersion, 2);
  Put(start);
  Chunk('D', EncodeHeader(header));
  if (!error_.empty()) {
    *error = error_;
    return false;
  }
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
  if (!file_) return;
  errno = 0;
  const bool wrote = std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
  // Flushed to the system at once: a run killed after this call still leaves the bytes in the file.
  if (wrote && std::fflush(file_) == 0) {
    written_ += static_cast<std::int64_t>(bytes.size());
    return;
  }
  // The disk refused (full, gone): the file ends at the last whole record, which a reader takes as a run
  // cut short, and nothing more is written to it.
  error_ = "cannot write the replay " + path_ + ": " + std::strerror(errno ? errno : EIO);
  std::clearerr(file_);
  if (ftruncate(fileno(file_), written_) != 0) error_ += " (and cannot cut off the part written)";
  std::fclose(file_);
  file_ = nullptr;
  group_.clear();
}

void Writer::Chunk(char type, const std::string& payload) {
  if (!file_) return;
  // An open group has to end first, or the reader would take the type byte of this chunk for the
  // next frame record of the group.
  CloseGroup();
  Put(ChunkBytes(type, payload));
}

void Writer::CloseGroup() {
  if (group_.empty() || !file_) return;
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
    if (e.kind == Event::Kind::WindowExtent)
      for (float v : {e.x, e.y, e.w, e.h}) PutFloat(p, v);
    if (HasText(e.kind)) PutString(p, e.text);
    if (e.kind == Event::Kind::SetText) PutString(p, e.text2);
  }
  group_ += p;
  Put(p);
}

bool Writer::Full() const {
  return limitBytes_ > 0 && written_ >= limitBytes_;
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
