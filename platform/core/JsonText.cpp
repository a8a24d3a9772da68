#include "platform/core/JsonText.h"

#include <cstddef>
#include <vector>

#include "platform/core/PrintableText.h"

namespace duv {

namespace {

using Json = nlohmann::json;
using DomParser = nlohmann::detail::json_sax_dom_parser<Json>;

// Builds the value as the library's own reader does, keeping the member path it is in, so that an error
// can say where it is.
class PathTrackingSax {
 public:
  explicit PathTrackingSax(Json& root) : dom_(root, false) {}

  bool null() { return Value(dom_.null()); }
  bool boolean(bool v) { return Value(dom_.boolean(v)); }
  bool number_integer(Json::number_integer_t v) { return Value(dom_.number_integer(v)); }
  bool number_unsigned(Json::number_unsigned_t v) { return Value(dom_.number_unsigned(v)); }
  bool number_float(Json::number_float_t v, const std::string& s) { return Value(dom_.number_float(v, s)); }
  bool string(std::string& v) { return Value(dom_.string(v)); }
  bool binary(Json::binary_t& v) { return Value(dom_.binary(v)); }
  bool start_object(std::size_t n) {
    frames_.push_back({false, 0, ""});
    return dom_.start_object(n);
  }
  bool key(std::string& k) {
    frames_.back().key = k;
    return dom_.key(k);
  }
  bool end_object() {
    frames_.pop_back();
    return Value(dom_.end_object());
  }
  bool start_array(std::size_t n) {
    frames_.push_back({true, 0, ""});
    return dom_.start_array(n);
  }
  bool end_array() {
    frames_.pop_back();
    return Value(dom_.end_array());
  }
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& ex) {
    failed_ = true;
    // `position` is just past the token: point at its first character instead.
    position_ = position >= token.size() ? position - token.size() + 1 : position;
    detail_ = ex.what();
    // The library's own id ("[json.exception.parse_error.101] ") means nothing to a designer.
    if (auto close = detail_.find("] ");
        detail_.rfind("[json.exception", 0) == 0 && close != std::string::npos)
      detail_ = detail_.substr(close + 2);
    path_ = Path();
    return false;
  }

  bool failed() const { return failed_; }
  std::size_t position() const { return position_; }
  const std::string& detail() const { return detail_; }
  const std::string& path() const { return path_; }

 private:
  struct Frame {
    bool array;
    std::size_t index;
    std::string key;
  };

  // A finished value moves an array on to its next element.
  bool Value(bool ok) {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    return ok;
  }
  std::string Path() const {
    std::string path;
    for (const Frame& f : frames_) {
      if (f.array) {
        path += "[" + std::to_string(f.index) + "]";
      } else if (!f.key.empty()) {
        path += (path.empty() ? "" : ".") + f.key;
      }
    }
    return path;
  }

  DomParser dom_;
  std::vector<Frame> frames_;
  bool failed_ = false;
  std::size_t position_ = 0;
  std::string detail_;
  std::string path_;
};

}  // namespace

Result<Json> ParseJsonText(std::string_view text) {
  Json root;
  PathTrackingSax sax(root);
  bool ok = false;
  try {
    ok = Json::sax_parse(text.begin(), text.end(), &sax);
  } catch (const Json::exception& e) {
    // Every failure comes through parse_error above; this only guards a library that throws instead.
    return Error{Printable(e.what())};
  }
  if (ok && !sax.failed()) return root;
  std::string line = sax.detail();
  // A parse error names its line and column already; an out-of-range number does not.
  if (line.find(" at line ") == std::string::npos) {
    std::size_t row = 1, column = 1;
    for (std::size_t i = 0; i + 1 < sax.position() && i < text.size(); ++i) {
      if (text[i] == '\n') {
        ++row;
        column = 1;
      } else {
        ++column;
      }
    }
    line += " at line " + std::to_string(row) + ", column " + std::to_string(column);
  }
  if (!sax.path().empty()) line += " (member " + sax.path() + ")";
  // The line quotes the text (a token, member names): its control characters must not reach a terminal.
  return Error{Printable(line)};
}

}  // namespace duv
