/*
 * Turns members of a parsed JSON object into typed fields and throws with the member's path when a
 * value has the wrong kind or range. Each Read looks its member up through Find, returns early on
 * absent or null, and writes the target only after its checks pass. ReadList adds the index to the
 * path and hands each element on as a nested record, so an error deep inside a table still tells
 * where it sits.
 */
#include "game/data/JsonRecord.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace game {

namespace {

// Folds ASCII letters only; the bytes of other UTF-8 characters must match exactly.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// A short rendering of a bad value for an error line; long values are cut so the line stays one line.
std::string Shown(const nlohmann::json& value) {
  // The replace handler substitutes invalid UTF-8; the default handler would throw here and hide
  // the error being reported.
  std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  constexpr std::size_t kMax = 40;
  if (text.size() > kMax) text = text.substr(0, kMax) + "...";
  return text;
}

[[noreturn]] void Fail(const std::string& path, std::string_view expected, const nlohmann::json& found) {
  throw JsonReadError(path + ": expected " + std::string(expected) + ", found " + Shown(found));
}

}  // namespace

JsonRecord::JsonRecord(const nlohmann::json& object, std::string where)
    : object_(object), where_(std::move(where)) {
  if (!object_.is_object()) Fail(where_.empty() ? std::string("the text") : where_, "an object", object_);
}

const nlohmann::json* JsonRecord::Find(std::string_view member) const {
  if (auto it = object_.find(member); it != object_.end()) return &*it;
  // No exact match exists at this point, so among members that differ only in case the first in
  // iteration order wins.
  for (auto it = object_.begin(); it != object_.end(); ++it)
    if (SameIgnoringCase(it.key(), member)) return &*it;
  return nullptr;
}

std::string JsonRecord::PathOf(std::string_view member) const {
  return where_.empty() ? std::string(member) : where_ + "." + std::string(member);
}

void JsonRecord::Read(std::string_view member, int32_t& out) const {
  const nlohmann::json* v = Find(member);
  if (!v || v->is_null()) return;
  if (v->is_number_integer()) {
    // Each sign is compared in its own 64-bit type before narrowing, so 3000000000 fails the range
    // check instead of turning negative.
    if (v->is_number_unsigned()) {
      auto u = v->get<std::uint64_t>();
      if (u <= static_cast<std::uint64_t>(std::numeric_limits<int32_t>::max())) {
        out = static_cast<int32_t>(u);
        return;
      }
    } else {
      auto i = v->get<std::int64_t>();
      if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max()) {
        out = static_cast<int32_t>(i);
        return;
      }
    }
    Fail(PathOf(member), "an integer within 32 bits", *v);
  }
  // Fractional notation ends here too: 2.0 is parsed as a float and refused although its value is
  // whole.
  Fail(PathOf(member), "an integer", *v);
}

void JsonRecord::Read(std::string_view member, float& out) const {
  const nlohmann::json* v = Find(member);
  if (!v || v->is_null()) return;
  if (!v->is_number()) Fail(PathOf(member), "a number", *v);
  double d = v->get<double>();
  // Checked as a double before the cast: 1e39 fits a double but not a float.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
    Fail(PathOf(member), "a number within a 32-bit float", *v);
  out = static_cast<float>(d);
}

void JsonRecord::Read(std::string_view member, std::string& out) const {
  const nlohmann::json* v = Find(member);
  if (!v || v->is_null()) return;
  if (!v->is_string()) Fail(PathOf(member), "a string", *v);
  out = v->get<std::string>();
}

void JsonRecord::ReadList(std::string_view member, const std::function<void(const JsonRecord&)>& row) const {
  const nlohmann::json* v = Find(member);
  if (!v || v->is_null()) return;
  std::string path = PathOf(member);
  if (!v->is_array()) Fail(path, "an array", *v);
  for (std::size_t i = 0; i < v->size(); ++i) row(JsonRecord((*v)[i], path + "[" + std::to_string(i) + "]"));
}

}  // namespace game
