// A recorded run on disk: what it started from, every input with its frame, the state hash of every second
// and the results shown. The file is a magic word and a format number, then chunks that each carry their
// own length and checksum. Inputs go into input groups: a group is opened by the first frame with inputs
// after another chunk, takes one small record per frame (appended and flushed at once) and is closed by a
// terminator and its checksum before the next chunk (at the latest the next second's hash). A run killed
// half-way leaves every chunk before the cut readable, and of an unclosed last group every whole frame.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace app::replay {

constexpr std::uint16_t kFormatVersion = 2;
// A recording counts frames; the game steps 60 a second, and a state hash is written at every whole second.
constexpr int kFramesPerSecond = 60;

// One saved preference the run started from.
struct SavedValue {
  enum class Type : std::uint8_t { Int = 1, Float = 2, String = 3 };
  std::string key;
  Type type = Type::Int;
  std::int32_t i = 0;
  float f = 0;
  std::string s;
  bool operator==(const SavedValue&) const = default;
};

struct Header {
  std::string buildVersion;
  std::uint64_t seed = 1;
  bool dev = false;
  std::vector<SavedValue> saved;
};

// An input given to the game between two frames. `frame` is the number of frames already run when it came:
// it is applied before frame `frame` + 1.
struct Event {
  enum class Kind : std::uint8_t {
    Press = 1,
    Move = 2,
    Release = 3,
    Key = 4,      // text: key name
    Click = 5,    // text: UI path
    SetText = 6,  // text: UI path, text2: the field's new text
    Type = 7,     // text: typed into the focused field
    Backspace = 8,
    AdClose = 9,
    AdFill = 10,  // x: fill rate
    // The window round the design surface changed (UiRoot::windowExtent): x, y, w, h. Objects anchored to
    // the window's edges move with it, so pointer positions on them depend on it.
    WindowExtent = 11,
  };
  std::int64_t frame = 0;
  Kind kind = Kind::Press;
  float x = 0, y = 0;
  float w = 0, h = 0;
  std::string text, text2;
  bool operator==(const Event&) const = default;
};

struct SecondHash {
  std::int64_t second = 0;  // after frame second × 60
  std::uint64_t hash = 0;
  bool operator==(const SecondHash&) const = default;
};

struct Outcome {
  std::int64_t frame = 0;
  std::string line;
  bool operator==(const Outcome&) const = default;
};

struct Recording {
  Header header;
  std::vector<Event> events;
  std::vector<SecondHash> hashes;
  std::vector<Outcome> outcomes;
  std::optional<std::int64_t> endFrame;  // absent when the recording run was cut short
  // The last frame the file speaks of: its end, or the latest frame of anything it holds.
  std::int64_t LastFrame() const;
};

// Appends to a file as the run goes. Every chunk is written whole and flushed before the call returns.
class Writer {
 public:
  // Creates (replacing) `path` and writes the header; false with *error when it cannot.
  bool Open(const std::string& path, const Header& header, std::string* error);
  ~Writer();
  bool isOpen() const { return file_ != nullptr; }
  void Frame(std::int64_t frame, const std::vector<Event>& events);  // the inputs before frame + 1
  void Hash(const SecondHash& h);
  void Result(const Outcome& o);
  void End(std::int64_t frame);
  void Close();
  const std::string& path() const { return path_; }
  // The disk refused a write: the file was cut back to its last whole record and closed (it reads as a run
  // cut short there). The reason, or "" while all is well.
  const std::string& error() const { return error_; }
  // The file has reached the size given to SetLimit (0, the default, is none).
  void SetLimit(std::int64_t bytes) { limitBytes_ = bytes; }
  bool Full() const;

 private:
  void Chunk(char type, const std::string& payload);
  void Put(const std::string& bytes);
  void CloseGroup();
  std::FILE* file_ = nullptr;
  std::string group_;  // the open input group's bytes so far, for its checksum
  std::int64_t lastFrame_ = 0;
  float lastX_ = 0, lastY_ = 0;
  std::string path_;
  std::string error_;
  std::int64_t written_ = 0;  // bytes in the file, all of them whole records
  std::int64_t limitBytes_ = 0;
};

// The largest replay read: 64 MB is days of play (a minute of a finger moving every frame is about 29 KB).
constexpr std::size_t kLargestReplay = 64u << 20;

// Reads a file, only a regular one of at most kLargestReplay bytes, in bounded chunks. nullopt with a
// one-line *error when it is none, no replay, from another build, damaged, or speaks of seconds it holds no
// state hash for; a file whose last chunk was cut off reads up to the chunk before. Text from the file is
// quoted with its control characters escaped.
std::optional<Recording> Read(const std::string& path, const std::string& buildVersion, std::string* error);
// The same on bytes already in memory; `name` is for messages.
std::optional<Recording> Parse(const std::string& bytes, const std::string& name,
                               const std::string& buildVersion, std::string* error);

// The bytes of an end chunk at `frame`: appended to a copy of a file still being written, it makes a whole
// replay of the run so far.
std::string EndChunk(std::int64_t frame);

}  // namespace app::replay
