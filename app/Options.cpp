/*
 * Turns the command line into an Options value and holds the text that --help prints. ParseOptions
 * walks argv once from left to right and writes what it reads over the defaults in Options. A
 * single value is checked where it is read, while the rules about which options go together run
 * after the loop, so the order of the words does not matter to them. The first problem ends the
 * parse with a message and no Options at all, so a caller never gets a half-filled one.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace app {

// Adjacent literals join into one constant string, so the pointer stays valid for the whole run
// and must not be freed. The defaults quoted here (3 seconds, 20 battles, a limit of 300, the list
// of levels) are typed out, not taken from Options, so changing one there means changing this text
// too.
const char* HelpText() {
  return "Usage: duvuve [options]\n"
         "\n"
         "Starts DuvUve in a window. Options:\n"
         "  --headless            run without a window (time comes from the script or demo, not the clock)\n"
         "  --demo                with --headless: build a small scene, run 5 s of game time, print what "
         "happened\n"
         "  --script FILE         with --headless: play a script of commands (see docs/scripts.md)\n"
         "  --sound               with --script in a window: play the sound on the device, as the game does\n"
         "  --seed N              seed of the game's random source (default: from the clock; scripts: 1)\n"
         "  --data-dir DIR        folder of the player's saved state (default: $XDG_DATA_HOME/duvuve)\n"
         "  --screenshot FILE     write a PNG of the frame shown at --at seconds, then quit\n"
         "  --at SECONDS          time of the screenshot (default 3)\n"
         "  --window-size WxH     the window's size in points, 540x960 by default (try 432x960 for a\n"
         "                        20:9 phone, 960x540 for a wide window)\n"
         "  --autoplay N          with --headless: a built-in player fights N battles\n"
         "  --policy NAME         the built-in player's skill: expert (autoplay's default), casual,\n"
         "                        novice, or all (with --balance, its default)\n"
         "  --dev                 show the developer tuning panels (testers only)\n"
         "  --balance             the balance simulator: plays many battles headless, writes\n"
         "                        DIR/balance.csv and DIR/balance.html (needs --out DIR)\n"
         "  --out DIR             with --balance: the folder for the results (made if missing)\n"
         "  --levels L,L,...      with --balance: player levels to play (default 1,5,10,20,30,40,50,60)\n"
         "  --battles N           with --balance: battles per level and policy (default 20)\n"
         "  --jobs N              with --balance: worker processes (default: one per core)\n"
         "  --limit SECONDS       with --balance: a battle longer than this is a time-out (default 300)\n"
         "  --startup-report      start (in a window, or with --headless), print the start-up times once "
         "the\n"
         "                        main screen's first frame is drawn, then quit (bench/cold_start.sh)\n"
         "  --record FILE         write a replay of the run (the game, --script or --autoplay) to FILE\n"
         "  --replay FILE|last    play a replay again: in a window (space pause, 2 double speed, right "
         "arrow\n"
         "                        one frame), or with --headless check it (exit 0 when it matches its "
         "record);\n"
         "                        'last' is the newest battle kept in the data folder\n"
         "  --video OUT           with --replay: render it offscreen at 540 x 960 into OUT.mp4 (or OUT.gif,\n"
         "                        encoded at half size to stay small), with a progress bar\n"
         "  --from S, --to S      with --video: the part of the replay to keep, in seconds; --from alone: "
         "where\n"
         "                        watching starts (default: the result before the last)\n"
         "  -v, -vv               the terminal also shows info lines (-v) and debug lines (-vv); by default "
         "it\n"
         "                        shows warnings and errors, and the log file (duvuve.log in the data "
         "folder)\n"
         "                        keeps info lines and up\n"
         "  --assets DIR          the game's asset folder (default: $DUVUVE_ASSETS, else assets/ beside the\n"
         "                        program, else ../share/duvuve/assets from it)\n"
         "  --version             print the version and the commit it was built from\n"
         "  --help                show this text\n"
         "\n"
         "Exit status:\n"
         "  0  all went well\n"
         "  1  a script's expect failed, or an autoplayed battle got stuck\n"
         "  2  a bad option, or a script line that could not be read or done\n"
         "  3  the game logged an error (in a script: one not declared by 'expect error TEXT')\n"
         "  4  the game could not start or load a scene (bad data or settings, data folder, window)\n";
}

namespace {
// Accepts s only when strtod uses up all of it: "2.5" passes, while "2.5s" leaves end at the 's'
// and fails. *out is written even on failure, so the result must be looked at first.
bool ParseNumber(const char* s, double* out) {
  char* end = nullptr;
  *out = std::strtod(s, &end);
  // end == s means no number was read. Without that test an empty string would pass as 0, because
  // end would already point at its terminator.
  return end && *end == '\0' && end != s;
}
}  // namespace

// An option given twice keeps its later value, except -v, which adds up. *error is touched only on
// the failing paths.
std::optional<Options> ParseOptions(int argc, char** argv, std::string* error) {
  Options o;
  auto need = [&](int& i, const char* flag) -> const char* {
    if (i + 1 >= argc) {
      *error = std::string(flag) + " needs a value";
      return nullptr;
    }
    // Moving i on here keeps the loop from reading the value as an option of its own. The next
    // word is taken whatever it looks like: in "--script --demo", "--demo" becomes the script's
    // name.
    return argv[++i];
  };
  // Starts at 1 because argv[0] is the program's name.
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      // Parsing goes on after --help, so a bad option further along still fails the whole parse.
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--assets") {
      const char* v = need(i, "--assets");
      if (!v) return std::nullopt;
      o.assets = v;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--startup-report") {
      o.startupReport = true;
    } else if (a == "--dev") {
      o.dev = true;
    } else if (a == "-v" || a == "--verbose") {
      // Each -v adds one step up to 2: "-v -v" equals "-vv", and a third changes nothing.
      o.verbosity = std::min(o.verbosity + 1, 2);
    } else if (a == "-vv") {
      o.verbosity = 2;
    } else if (a == "--demo") {
      o.demo = true;
    } else if (a == "--script") {
      const char* v = need(i, "--script");
      if (!v) return std::nullopt;
      o.script = v;
    } else if (a == "--sound") {
      o.sound = true;
    } else if (a == "--data-dir") {
      const char* v = need(i, "--data-dir");
      if (!v) return std::nullopt;
      o.dataDir = v;
    } else if (a == "--seed") {
      const char* v = need(i, "--seed");
      if (!v) return std::nullopt;
      std::uint64_t n = 0;
      // ParseNumber would go through a double, which cannot hold every whole number above 2^53;
      // from_chars keeps all 64 bits. It also refuses "-1", as n is unsigned, and reports a number
      // too big for n through ec.
      auto [p, ec] = std::from_chars(v, v + std::strlen(v), n);
      // The test on *p catches trailing text: "12abc" reads 12 without an error but stops at the
      // 'a'.
      if (ec != std::errc() || *p != '\0') {
        *error = std::string("--seed wants a whole number, not '") + v + "'";
        return std::nullopt;
      }
      // The field is optional, so a seed of 0 is still different from no seed given.
      o.seed = n;
    } else if (a == "--screenshot") {
      const char* v = need(i, "--screenshot");
      if (!v) return std::nullopt;
      o.screenshot = v;
    } else if (a == "--at") {
      const char* v = need(i, "--at");
      if (!v) return std::nullopt;
      // The number goes straight into the field, even one that is then refused; that does not
      // matter because o is dropped on failure. 0 is allowed.
      if (!ParseNumber(v, &o.screenshotAt) || o.screenshotAt < 0) {
        *error = std::string("--at wants seconds, not '") + v + "'";
        return std::nullopt;
      }
    } else if (a == "--window-size") {
      const char* v = need(i, "--window-size");
      if (!v) return std::nullopt;
      // Both start at 0, below the limits, so a side that cannot be read ends in the range check
      // and shares its message.
      int w = 0, h = 0;
      const char* end = v + std::strlen(v);
      auto [p, ec] = std::from_chars(v, end, w);
      // For a lone "540" p equals end, so the height is not read and h stays 0. Either case of the
      // 'x' will do.
      if (ec == std::errc() && p < end && (*p == 'x' || *p == 'X')) {
        auto [q, ec2] = std::from_chars(p + 1, end, h);
        // "432x960pt" reads 960 but stops at the 'p', so h goes back to 0 and the size is refused.
        if (ec2 != std::errc() || q != end) h = 0;
      }
      // The lower limits differ by side, 90 for the width and 160 for the height, so "160x90" is
      // refused while "90x160" passes.
      if (w < 90 || h < 160 || w > 8192 || h > 8192) {
        *error = std::string("--window-size wants WIDTHxHEIGHT in points, 90x160 to 8192x8192, not '");
        *error += std::string(v) + "'";
        return std::nullopt;
      }
      o.windowWidth = w;
      o.windowHeight = h;
    } else if (a == "--autoplay") {
      const char* v = need(i, "--autoplay");
      if (!v) return std::nullopt;
      double n = 0;
      if (!ParseNumber(v, &n) || n < 1 || n != static_cast<int>(n)) {
        *error = std::string("--autoplay wants a number of battles, not '") + v + "'";
        return std::nullopt;
      }
      o.autoplay = static_cast<int>(n);
    } else if (a == "--policy") {
      const char* v = need(i, "--policy");
      if (!v) return std::nullopt;
      o.policy = v;
      // The match is exact, letter case included. When the option is left out, policy stays empty,
      // which is none of these names, so a default can still be told from a choice.
      if (o.policy != "expert" && o.policy != "casual" && o.policy != "novice" && o.policy != "all") {
        *error = std::string("--policy wants expert, casual, novice or all, not '") + v + "'";
        return std::nullopt;
      }
    } else if (a == "--balance") {
      o.balance = true;
    } else if (a == "--out") {
      const char* v = need(i, "--out");
      if (!v) return std::nullopt;
      o.out = v;
    } else if (a == "--levels") {
      const char* v = need(i, "--levels");
      if (!v) return std::nullopt;
      // Drops the default levels, so the list replaces them instead of adding to them.
      o.levels.clear();
      std::string list = v;
      std::size_t at = 0;
      while (true) {
        std::size_t comma = list.find(',', at);
        // For "1,5" the first pass takes "1" and sets at to 2; the second finds no comma and takes
        // "5" to the end. "1,,5" or a trailing comma gives an empty word, which ParseNumber
        // refuses.
        std::string word = list.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        double n = 0;
        // The range tests come before the cast because converting a double that does not fit an
        // int is undefined. The cast then finds fractions: 2.5 becomes 2 and no longer matches.
        if (!ParseNumber(word.c_str(), &n) || n < 1 || n > 100000 || n != static_cast<int>(n)) {
          *error = std::string("--levels wants levels from 1 up, separated by commas, not '") + v + "'";
          return std::nullopt;
        }
        o.levels.push_back(static_cast<int>(n));
        if (comma == std::string::npos) break;
        at = comma + 1;
      }
    } else if (a == "--battles" || a == "--jobs") {
      const char* v = need(i, a.c_str());
      if (!v) return std::nullopt;
      double n = 0;
      // 0 is refused for both options, so the 0 that means one worker per core is reached only by
      // leaving --jobs out.
      if (!ParseNumber(v, &n) || n < 1 || n > 1000000 || n != static_cast<int>(n)) {
        *error = a + " wants a whole number from 1, not '" + v + "'";
        return std::nullopt;
      }
      (a == "--jobs" ? o.jobs : o.battles) = static_cast<int>(n);
    } else if (a == "--limit") {
      const char* v = need(i, "--limit");
      if (!v) return std::nullopt;
      // Written as !(limit > 0) and not limit <= 0 so that a NaN, which strtod reads from "nan",
      // is refused as well.
      if (!ParseNumber(v, &o.limit) || !(o.limit > 0) || o.limit > 1e6) {
        *error = std::string("--limit wants seconds above 0, not '") + v + "'";
        return std::nullopt;
      }
    } else if (a == "--record" || a == "--replay" || a == "--video") {
      // Passing the option's own text lets the three options share this branch and still be named
      // correctly in the message.
      const char* v = need(i, a.c_str());
      if (!v) return std::nullopt;
      (a == "--record" ? o.record : a == "--replay" ? o.replay : o.video) = v;
    } else if (a == "--from" || a == "--to") {
      const char* v = need(i, a.c_str());
      if (!v) return std::nullopt;
      // Read into a local first because from and to are optional: they get a value only once it
      // has passed, and "--from 0" then counts as given.
      double s = 0;
      if (!ParseNumber(v, &s) || s < 0) {
        *error = a + " wants seconds, not '" + v + "'";
        return std::nullopt;
      }
      (a == "--from" ? o.from : o.to) = s;
    } else {
      *error = "unknown option '" + a + "' (see --help)";
      return std::nullopt;
    }
  }
  // From here on the rules compare finished fields. Past this one a video implies a replay, so the
  // --to rule below needs to look only at the video.
  if (!o.video.empty() && o.replay.empty()) {
    *error = "--video needs --replay FILE";
    return std::nullopt;
  }
  // --from is good for any replay, since it also sets where watching starts, but --to needs a
  // video. When both rules are broken the message is about --to.
  if ((o.from && o.replay.empty()) || (o.to && o.video.empty())) {
    *error = o.to && o.video.empty() ? "--to goes with --video" : "--from goes with --replay";
    return std::nullopt;
  }
  // Only the end of the name is compared, in lower case, so "clip.MP4" is refused.
  if (!o.video.empty() && !o.video.ends_with(".mp4") && !o.video.ends_with(".gif")) {
    *error = "--video writes .mp4 or .gif, not '" + o.video + "'";
    return std::nullopt;
  }
  // Sound is refused without a script as well as with --headless.
  if (o.sound && (o.script.empty() || o.headless)) {
    *error = "--sound goes with --script in a window (without --headless)";
    return std::nullopt;
  }
  // A headless script or autoplay may be recorded; the modes listed here may not.
  if (!o.record.empty() &&
      (!o.replay.empty() || o.demo || o.balance || o.startupReport || !o.screenshot.empty())) {
    *error = "--record goes with the game, --script or --autoplay";
    return std::nullopt;
  }
  return o;
}

}  // namespace app
