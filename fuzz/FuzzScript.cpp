// The script reader from arbitrary text, against a host that accepts everything: every line is read or
// refused with a message that shows no control character of it, and no count or number in it may run the
// reader away.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/ScriptHost.h"
#include "app/ScriptRunner.h"

namespace {

class AcceptingHost final : public app::ScriptHost {
 public:
  void StepFrame(double) override { ++frames; }
  duv::Result<void> Tap(const std::string& path) override {
    if (path.size() % 2) return duv::Error{"covered"};
    return duv::Ok();
  }
  void Press(float, float) override {}
  void Move(float, float) override {}
  void Release() override {}
  void Key(const std::string&) override {}
  bool TypeText(const std::string&, const std::string&) override { return true; }
  std::optional<std::string> Query(const std::string& kind, const std::string&, std::string*) override {
    if (kind == "none") return std::nullopt;
    return kind == "vector" ? "(1, 2, 3)" : "1.5";
  }
  duv::Result<void> Command(const std::string& verb, const std::string&) override {
    if (verb == "ads") return duv::Ok();
    return duv::Error{""};  // the runner words it, quoting the verb
  }

  long long frames = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  AcceptingHost host;
  std::ostringstream out;
  app::RunScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz.duv", host, out);
  // What the runner prints quotes the script: lines of text, no control character in them.
  for (const char c : out.str())
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7f) __builtin_trap();
  return 0;
}
