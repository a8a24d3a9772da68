#include "app/ScriptRunner.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

#include <time.h>

#include "platform/core/PrintableText.h"

namespace app {

namespace {

// Every step has this same length, so a script's game time depends on its lines and not on the
// machine's speed.
constexpr double kFrame = 1.0 / 60.0;
// A day of frames: more is a typing mistake, and a count beyond a long would not even convert.
constexpr double kMostFrames = 24 * 3600 * 60;

std::string Trim(const std::string& s) {
  // Removing '\r' lets scripts with Windows line endings work, as getline takes off only the '\n'.
  auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Splits off the first word; `rest` keeps everything after it (trimmed), spaces included.
std::string NextWord(std::string& rest) {
  // Each call shortens rest, so the order of calls matters: "10 20" gives "10", then "20", then an
  // empty word.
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
  // strtod also reads "inf" and "nan" and turns "1e999" into infinity; isfinite refuses them all.
  return end && *end == '\0' && std::isfinite(*out);
}

// "(1, 2.5)" gives 1 and 2.5, with the spaces around each part trimmed. "()" has no parts and is
// refused, as is any part that is not a number. *out may be partly filled on failure.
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

// One script run: the host, where output goes, and what the script has declared so far.
struct Run {
  // errorLines[i] belongs to the host's LoggedErrors()[i]. That holds only while the host's list
  // grows at its end and drops nothing.
  ScriptHost& host;
  std::ostream& out;
  std::vector<std::string> expectedErrors;  // texts of `expect error` lines
  std::vector<int> errorLines;              // the script line during which each logged error appeared
};

// One line being done: the verb's words after it (`rest`) and the raw line (for texts with spaces).
struct Line {
  // Commands record declared errors through this reference. Both references are good only while
  // RunScript handles the current line, so a Line must not be kept.
  Run& run;
  std::string rest;
  const std::string& raw;
};

// What a command gives back: 0 for done, else an exit code and the message naming what went wrong.
struct Outcome {
  int code = kExitOk;
  std::string message;
};
Outcome Done() {
  return {};
}
// For a line that cannot be read or done. An expectation that turns out false uses
// kExitExpectFailed instead, so the two can be told apart.
Outcome Bad(std::string message) {
  return {kExitBadInput, std::move(message)};
}

Outcome Wait(Line& l) {
  double s;
  if (!ParseDouble(l.rest, &s) || s < 0 || s / kFrame > kMostFrames)
    return Bad("wait wants seconds, at most a day, not '" + l.rest + "'");
  // Rounds to the nearest whole frame: 0.5 s is 30 frames, 0.01 s is 0.6 and becomes 1, and 0.005
  // s is 0.3 and steps nothing.
  long frames = std::lround(s / kFrame);
  for (long i = 0; i < frames; ++i) l.run.host.StepFrame(kFrame);
  return Done();
}

Outcome Frames(Line& l) {
  double n;
  if (!ParseDouble(l.rest, &n) || n < 0 || n != std::floor(n) || n > kMostFrames)
    return Bad("frames wants a count, at most a day's, not '" + l.rest + "'");
  for (long i = 0; i < static_cast<long>(n); ++i) l.run.host.StepFrame(kFrame);
  return Done();
}

// Milliseconds of the process's CPU (every thread: the driver's rasteriser threads count) or of wall time.
double ClockMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// `measure N LABEL`: N frames, timed; prints the CPU a frame, its 99th percentile and the wall time a frame,
// as bench/floor/floor_gl prints them, so the two read side by side.
Outcome Measure(Line& l) {
  double n;
  std::string count = NextWord(l.rest);
  if (!ParseDouble(count, &n) || n < 1 || n != std::floor(n) || n > kMostFrames || l.rest.empty())
    return Bad("measure wants a count of frames and a label");
  std::vector<double> cpu(static_cast<std::size_t>(n));
  const double cpu0 = ClockMs(CLOCK_PROCESS_CPUTIME_ID), wall0 = ClockMs(CLOCK_MONOTONIC);
  for (double& c : cpu) {
    const double before = ClockMs(CLOCK_PROCESS_CPUTIME_ID);
    l.run.host.StepFrame(kFrame);
    c = ClockMs(CLOCK_PROCESS_CPUTIME_ID) - before;
  }
  const double cpuAll = ClockMs(CLOCK_PROCESS_CPUTIME_ID) - cpu0, wallAll = ClockMs(CLOCK_MONOTONIC) - wall0;
  std::sort(cpu.begin(), cpu.end());
  const double p99 = cpu[std::min(cpu.size() - 1, cpu.size() * 99 / 100)];
  char line[160];
  std::snprintf(line, sizeof line, "cpu %.3f ms a frame, p99 %.3f ms, wall %.3f ms a frame", cpuAll / n, p99,
                wallAll / n);
  l.run.out << "measure " << duv::Printable(l.rest) << ": " << line << "\n";
  return Done();
}

Outcome Tap(Line& l) {
  if (l.rest.empty()) return Bad("tap wants a path");
  if (duv::Result<void> tapped = l.run.host.Tap(l.rest); !tapped)
    return Bad("cannot tap '" + l.rest + "': " + (tapped.error().empty() ? "nothing there" : tapped.error()));
  return Done();
}

// Anything left after Y is an error, so "press 10 20 30" is refused and not cut short.
Outcome Pointer(Line& l, const std::string& verb) {
  std::string xs = NextWord(l.rest), ys = NextWord(l.rest);
  double x, y;
  if (!ParseDouble(xs, &x) || !ParseDouble(ys, &y) || !l.rest.empty())
    return Bad(verb + " wants X Y in design pixels");
  if (verb == "press")
    l.run.host.Press(static_cast<float>(x), static_cast<float>(y));
  else
    l.run.host.Move(static_cast<float>(x), static_cast<float>(y));
  return Done();
}

Outcome Release(Line& l) {
  if (!l.rest.empty()) return Bad("release takes nothing");
  l.run.host.Release();
  return Done();
}

Outcome Key(Line& l) {
  if (l.rest.empty() || l.rest.find(' ') != std::string::npos) return Bad("key wants one key name");
  // The host gets the lower-case name from KeyNameOf, so "F1" and "f1" press the same key.
  std::string key = KeyNameOf(l.rest);
  if (key.empty())
    return Bad("unknown key name '" + l.rest + "' (a..z, 0..9, space, return, escape, f1..f12, …)");
  l.run.host.Key(key);
  return Done();
}

Outcome Type(Line& l) {
  std::string path = NextWord(l.rest);
  if (path.empty()) return Bad("type wants a path and a text");
  std::string typed = l.raw.substr(l.raw.find(path) + path.size());
  // Just one space separates path and text; more belong to the text, and so do trailing ones,
  // since raw is not trimmed. "type Name  Bob " types " Bob ". An empty text is passed on too.
  if (!typed.empty() && typed[0] == ' ') typed.erase(0, 1);
  while (!typed.empty() && (typed.back() == '\r')) typed.pop_back();
  if (!l.run.host.TypeText(path, typed)) return Bad("no input field at '" + path + "'");
  return Done();
}

// `expect error TEXT`: an error containing TEXT has been logged by now, and such errors do not fail the run.
Outcome ExpectError(Line& l) {
  if (l.rest.empty()) return Bad("expect error wants the text of the error");
  // The text stays in the list until the end of the run, so it also covers matching errors logged
  // later.
  l.run.expectedErrors.push_back(l.rest);
  for (const auto& e : l.run.host.LoggedErrors())
    if (e.find(l.rest) != std::string::npos) return Done();
  return {kExitExpectFailed, "expected an error containing '" + l.rest + "' but none was logged"};
}

Outcome Query(Line& l, const std::string& verb) {
  std::string kind = NextWord(l.rest);
  if (verb == "expect" && kind == "error") return ExpectError(l);
  std::string what = NextWord(l.rest);
  if (kind.empty() || what.empty())
    return Bad(verb + " wants KIND NAME" + (verb == "expect" ? " VALUE" : ""));
  std::string why;
  auto value = l.run.host.Query(kind, what, &why);
  if (!value) return Bad(why.empty() ? "no " + kind + " named '" + what + "'" : why);
  if (verb == "print") {
    l.run.out << duv::Printable(what) << " = " << duv::Printable(*value) << "\n";
  } else if (!SameValue(l.rest, *value)) {
    return {kExitExpectFailed,
            "expected " + kind + " " + what + " to be '" + l.rest + "' but it is '" + *value + "'"};
  }
  return Done();
}

// The runner's own commands; any other verb goes to the host's Command.
using Command = Outcome (*)(Line&);
const std::map<std::string, Command, std::less<>>& Commands() {
  static const std::map<std::string, Command, std::less<>> table = {
      {"wait", Wait},
      {"frames", Frames},
      {"measure", Measure},
      {"tap", Tap},
      {"press", [](Line& l) { return Pointer(l, "press"); }},
      {"move", [](Line& l) { return Pointer(l, "move"); }},
      {"release", Release},
      {"key", Key},
      {"type", Type},
      {"print", [](Line& l) { return Query(l, "print"); }},
      {"expect", [](Line& l) { return Query(l, "expect"); }},
  };
  return table;
}

bool Declared(const Run& run, const std::string& error) {
  return std::any_of(run.expectedErrors.begin(), run.expectedErrors.end(),
                     [&](const std::string& text) { return error.find(text) != std::string::npos; });
}

}  // namespace

// Tries equal text, then numbers, then vectors. The margin for numbers grows with the expected
// value: 0.001 up to 1, but 0.1 for 100, so 100.05 matches 100 and 100.2 does not. Vectors of
// different lengths never match.
bool SameValue(const std::string& expected, const std::string& actual) {
  if (expected == actual) return true;
  double a, b;
  if (ParseDouble(expected, &a) && ParseDouble(actual, &b))
    return std::fabs(a - b) <= 1e-3 * std::max(1.0, std::fabs(a));
  std::vector<double> va, vb;
  if (ParseVector(expected, &va) && ParseVector(actual, &vb) && va.size() == vb.size()) {
    for (std::size_t i = 0; i < va.size(); ++i)
      if (std::fabs(va[i] - vb[i]) > 0.01) return false;
    return true;
  }
  return false;
}

std::string KeyNameOf(const std::string& name) {
  std::string key = name;
  // The cast matters because tolower is undefined for negative values, which a plain char may
  // hold.
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const char* const kWords[] = {"space",  "return", "escape", "tab",  "backspace",
                                       "delete", "up",     "down",   "left", "right"};
  if (key.size() == 1 && std::isalnum(static_cast<unsigned char>(key[0]))) return key;
  for (const char* w : kWords)
    if (key == w) return key;
  if (key.size() >= 2 && key.size() <= 3 && key[0] == 'f') {
    int n = std::atoi(key.c_str() + 1);
    // Rebuilding the name refuses what atoi lets through: "f01" and "f1x" both read as 1 but are
    // not "f1".
    if (n >= 1 && n <= 12 && key == "f" + std::to_string(n)) return key;
  }
  return "";
}

ScriptResult RunScript(const std::string& text, const std::string& name, ScriptHost& host,
                       std::ostream& out) {
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  Run run{host, out, {}, {}};
  auto report = [&](int code, int line, const std::string& msg) {
    // The message quotes the script: a control character in it must not reach the terminal.
    out << duv::Printable(name) << ":" << line << ": " << duv::Printable(msg) << "\n";
    return ScriptResult{code, line, msg};
  };
  // Errors logged while the game started count as logged during the first line.
  auto noteErrors = [&](int line) {
    std::size_t n = host.LoggedErrors().size();
    while (run.errorLines.size() < n) run.errorLines.push_back(line);
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string rest = Trim(raw);
    if (rest.empty() || rest[0] == '#') continue;
    std::string verb = NextWord(rest);
    Line line{run, rest, raw};
    Outcome done;
    auto it = Commands().find(verb);
    if (it != Commands().end()) {
      done = it->second(line);
    } else {
      if (duv::Result<void> ran = host.Command(verb, line.rest); !ran)
        done = Bad(ran.error().empty() ? "unknown command '" + verb + "'" : ran.error());
    }
    noteErrors(lineNo);
    if (done.code != kExitOk) return report(done.code, lineNo, done.message);
  }
  // Checked at the end, so a script may declare an error on a line after the one that caused it.
  std::vector<std::string> errors = host.LoggedErrors();
  noteErrors(lineNo);
  for (std::size_t i = 0; i < errors.size(); ++i)
    if (!Declared(run, errors[i]))
      return report(kExitLoggedError, run.errorLines[i],
                    "the game logged an error: " + errors[i] +
                        (errors.size() > 1 ? " (" + std::to_string(errors.size()) + " errors in all)" : ""));
  return {};
}

}  // namespace app
