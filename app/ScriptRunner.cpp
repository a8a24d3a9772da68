#include "app/ScriptRunner.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace app {

namespace {

constexpr double kFrame = 1.0 / 60.0;
// A day of frames: more is a typing mistake, and a count beyond a long would not even convert.
constexpr double kMostFrames = 24 * 3600 * 60;

std::string Trim(const std::string& s) {
  auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Splits off the first word; `rest` keeps everything after it (trimmed), spaces included.
std::string NextWord(std::string& rest) {
  rest = Trim(rest);
  auto sp = rest.find_first_of(" \t");
  std::string word = rest.substr(0, sp);
  rest = sp == std::string::npos ? "" : Trim(rest.substr(sp));
  return word;
}

bool ParseDouble(const std::string& s, double* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  *out = std::strtod(s.c_str(), &end);
  return end && *end == '\0' && std::isfinite(*out);
}

bool ParseVector(const std::string& s, std::vector<double>* out) {
  if (s.size() < 2 || s.front() != '(' || s.back() != ')') return false;
  std::stringstream ss(s.substr(1, s.size() - 2));
  std::string part;
  out->clear();
  while (std::getline(ss, part, ',')) {
    double v;
    if (!ParseDouble(Trim(part), &v)) return false;
    out->push_back(v);
  }
  return !out->empty();
}

}  // namespace

bool SameValue(const std::string& expected, const std::string& actual) {
  if (expected == actual) return true;
  double a, b;
  if (ParseDouble(expected, &a) && ParseDouble(actual, &b)) return std::fabs(a - b) <= 1e-3 * std::max(1.0, std::fabs(a));
  std::vector<double> va, vb;
  if (ParseVector(expected, &va) && ParseVector(actual, &vb) && va.size() == vb.size()) {
    for (std::size_t i = 0; i < va.size(); ++i)
      if (std::fabs(va[i] - vb[i]) > 0.01) return false;
    return true;
  }
  return false;
}

ScriptResult RunScript(const std::string& text, const std::string& name, ScriptHost& host, std::ostream& out) {
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  auto fail = [&](int code, const std::string& msg) {
    out << name << ":" << lineNo << ": " << msg << "\n";
    return ScriptResult{code, lineNo, msg};
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string rest = Trim(raw);
    if (rest.empty() || rest[0] == '#') continue;
    std::string verb = NextWord(rest);
    if (verb == "wait") {
      double s;
      if (!ParseDouble(rest, &s) || s < 0 || s / kFrame > kMostFrames)
        return fail(2, "wait wants seconds, at most a day, not '" + rest + "'");
      long frames = std::lround(s / kFrame);
      for (long i = 0; i < frames; ++i) host.StepFrame(kFrame);
    } else if (verb == "frames") {
      double n;
      if (!ParseDouble(rest, &n) || n < 0 || n != std::floor(n) || n > kMostFrames)
        return fail(2, "frames wants a count, at most a day's, not '" + rest + "'");
      for (long i = 0; i < static_cast<long>(n); ++i) host.StepFrame(kFrame);
    } else if (verb == "tap") {
      if (rest.empty()) return fail(2, "tap wants a path");
      std::string why;
      if (!host.Tap(rest, &why)) return fail(2, "cannot tap '" + rest + "': " + (why.empty() ? "nothing there" : why));
    } else if (verb == "press" || verb == "move") {
      std::string xs = NextWord(rest), ys = NextWord(rest);
      double x, y;
      if (!ParseDouble(xs, &x) || !ParseDouble(ys, &y) || !rest.empty())
        return fail(2, verb + " wants X Y in design pixels");
      if (verb == "press")
        host.Press(static_cast<float>(x), static_cast<float>(y));
      else
        host.Move(static_cast<float>(x), static_cast<float>(y));
    } else if (verb == "release") {
      if (!rest.empty()) return fail(2, "release takes nothing");
      host.Release();
    } else if (verb == "key") {
      if (rest.empty() || rest.find(' ') != std::string::npos) return fail(2, "key wants one key name");
      host.Key(rest);
    } else if (verb == "type") {
      std::string path = NextWord(rest);
      if (path.empty()) return fail(2, "type wants a path and a text");
      std::string typed = raw.substr(raw.find(path) + path.size());
      if (!typed.empty() && typed[0] == ' ') typed.erase(0, 1);
      while (!typed.empty() && (typed.back() == '\r')) typed.pop_back();
      if (!host.TypeText(path, typed)) return fail(2, "no input field at '" + path + "'");
    } else if (verb == "print" || verb == "expect") {
      std::string kind = NextWord(rest);
      std::string what = NextWord(rest);
      if (kind.empty() || what.empty()) return fail(2, verb + " wants KIND NAME" + (verb == "expect" ? " VALUE" : ""));
      std::string why;
      auto value = host.Query(kind, what, &why);
      if (!value) return fail(2, why.empty() ? "no " + kind + " named '" + what + "'" : why);
      if (verb == "print") {
        out << what << " = " << *value << "\n";
      } else if (!SameValue(rest, *value)) {
        return fail(1, "expected " + kind + " " + what + " to be '" + rest + "' but it is '" + *value + "'");
      }
    } else {
      std::string why;
      if (!host.Command(verb, rest, &why)) return fail(2, why.empty() ? "unknown command '" + verb + "'" : why);
    }
  }
  return {};
}

}  // namespace app
