// The preference store as the game sees it: string keys to an int32, a float or a string, kept across runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace duv {

enum class PrefType { None, Int, Float, String };

// What became of the saved values at start, when the file did not read as it was left.
enum class SaveRecovery {
  None,        // read as it was left (or a first start)
  FromBackup,  // the file would not read; its checked backup took its place
  Partly,      // the file would not read and there was no usable backup; what still read was kept
  Afresh,      // nothing could be kept: a new start
};

// Keys and string values are UTF-8 (any bytes without NUL round-trip). Reading an absent key, or a key that
// holds another type, gives 0, 0.0f or "": the game reads without defaults of its own and relies on that.
// Main thread only.
class Preferences {
 public:
  virtual ~Preferences() = default;

  virtual bool HasKey(std::string_view key) const = 0;
  virtual int32_t GetInt(std::string_view key) const = 0;
  virtual float GetFloat(std::string_view key) const = 0;
  virtual std::string GetString(std::string_view key) const = 0;
  // The type the key holds (None when absent), for tools that print stored values: an empty string is not 0.
  // This fallback cannot tell a stored 0 from "" and calls both Int; the stores answer exactly.
  virtual PrefType TypeOf(std::string_view key) const {
    if (!HasKey(key)) return PrefType::None;
    if (!GetString(key).empty()) return PrefType::String;
    return GetFloat(key) != 0 ? PrefType::Float : PrefType::Int;
  }

  // A write replaces the key's value and its type.
  virtual void SetInt(std::string_view key, int32_t value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;

  // True while some values of this run are only in memory because the disk would not take them (full,
  // read-only, locked by another program). They are still read back as set, and written once it works again.
  virtual bool HasUnsavedValues() const { return false; }
  // Tries once more to write what is kept in memory; cheap when nothing is, and it never waits long for a
  // lock. The frame loop calls it every frame; a store may try less often than it is called.
  virtual void RetryUnsaved() {}

  // Makes what is saved so far safe against damage to come: the store's file takes every write, and a
  // checked backup is made of it. Called at the moments that matter (a battle's result, going to the
  // background); it may take a few milliseconds.
  virtual void Checkpoint() {}
  // What the start found, for telling the player once.
  virtual SaveRecovery recovery() const { return SaveRecovery::None; }
};

}  // namespace duv
