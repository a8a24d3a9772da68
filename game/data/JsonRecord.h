// Reads plain records out of JSON objects by member name, the way designer data is written.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

// A value of the wrong kind; what() names the member path and the value, e.g.
// `DuvUveBase[2].Gold: expected an integer, found "cheap"`.
class JsonReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A view of one JSON object. Member names match without regard to case (an exact match wins), members the
// record does not ask for are ignored, and an absent or null member leaves the target as it was, so a
// value-initialised record reads 0 or "" there.
class JsonRecord {
 public:
  // `object` must outlive the view; `where` is its path in error messages ("" for a text's root).
  // Throws JsonReadError when `object` is not a JSON object.
  JsonRecord(const nlohmann::json& object, std::string where);

  // The member's value, or nullptr when the object has no such member.
  const nlohmann::json* Find(std::string_view member) const;
  bool Has(std::string_view member) const { return Find(member) != nullptr; }

  // A JSON number without a fraction, within int32.
  void Read(std::string_view member, int32_t& out) const;
  // Any JSON number within the range of a 32-bit float.
  void Read(std::string_view member, float& out) const;
  void Read(std::string_view member, std::string& out) const;
  // Calls `row` for each element of an array member, in array order; each element must be an object.
  void ReadList(std::string_view member, const std::function<void(const JsonRecord&)>& row) const;

  const std::string& where() const { return where_; }

 private:
  std::string PathOf(std::string_view member) const;

  const nlohmann::json& object_;
  std::string where_;
};

// Appends one Row per element of the array `member`; Row needs `void ReadJson(const JsonRecord&, Row&)`.
template <class Row>
void ReadRows(const JsonRecord& record, std::string_view member, std::vector<Row>& out) {
  record.ReadList(member, [&out](const JsonRecord& element) {
    Row row{};
    ReadJson(element, row);
    out.push_back(std::move(row));
  });
}

}  // namespace game
