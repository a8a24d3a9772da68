#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

#include "app/OptionValues.h"
#include "app/balance/BattleRun.h"
#include "app/policies/PlayerPolicy.h"

namespace app {

namespace {

// A value the option cannot take: its one line for the terminal.
struct BadOption {
  std::string message;
};

[[noreturn]] void Refuse(const std::string& name, const char* wants, const std::string& word) {
  throw BadOption{name + " wants " + wants + ", not '" + word + "'"};
}

template <typename T>
T Need(std::optional<T> value, const std::string& name, const char* wants, const std::string& word) {
  if (!value) Refuse(name, wants, word);
  return std::move(*value);
}

constexpr double kAnySeconds = std::numeric_limits<double>::max();

// One row of --help: how the option is written there and what it does. A text's line breaks start the
// next line under the text's column.
struct HelpRow {
  std::string shown;
  std::string text;
};

// The options in the order --help lists them. Each one is declared once, here, with its help text and the
// way it reads its value into the options; values are read as they come on the command line, so a later
// word overrides an earlier one and the first bad value is the one reported.
class OptionTable {
 public:
  explicit OptionTable(Options& o) : o_(o) {
    cli_.set_help_flag();  // our own --help, below, keeps its text
    cli_.allow_extras();   // an unknown word is reported in our words, after the parse
    Declare();
  }

  CLI::App& cli() { return cli_; }
  const std::vector<HelpRow>& rows() const { return rows_; }
  int verboseCount() const { return verbose_; }

 private:
  void Declare() {
    Flag("--headless", "run without a window (time comes from the script or demo, not the clock)",
         &o_.headless);
    Flag("--demo", "with --headless: build a small scene, run 5 s of game time, print what happened",
         &o_.demo);
    Text("--script", "FILE", "with --headless: play a script of commands (see docs/scripts.md)", &o_.script);
    Flag("--sound", "with --script in a window: play the sound on the device, as the game does", &o_.sound);
    Value("--seed N", "seed of the game's random source (default: from the clock; scripts: 1)",
          [this](const std::string& n, const std::string& v) {
            o_.seed = Need(ReadSeed(v), n, "a whole number", v);
          });
    Text("--data-dir", "DIR", "folder of the player's saved state and, for that run, its log (see Files)",
         &o_.dataDir);
    Text("--screenshot", "FILE", "write a PNG of the frame shown at --at seconds, then quit", &o_.screenshot);
    Value("--at SECONDS", "time of the screenshot (default 3)",
          [this](const std::string& n, const std::string& v) {
            o_.screenshotAt = Need(ReadSeconds(v, kAnySeconds), n, "seconds", v);
          });
    Value("--window-size WxH",
          "the window's size in points, 540x960 by default (try 432x960 for a\n"
          "20:9 phone, 960x540 for a wide window)",
          [this](const std::string& n, const std::string& v) {
            const WindowSize size =
                Need(ReadWindowSize(v), n, "WIDTHxHEIGHT in points, 90x160 to 8192x8192", v);
            o_.windowWidth = size.width;
            o_.windowHeight = size.height;
          });
    Value("--autoplay N", "with --headless: a built-in player fights N battles",
          [this](const std::string& n, const std::string& v) {
            o_.autoplay = Need(ReadCount(v, 1, std::numeric_limits<int>::max()), n, "a number of battles", v);
          });
    Value("--policy NAME",
          "the built-in player's skill: expert (autoplay's default), casual,\n"
          "novice, or all (with --balance, its default); --policy list prints\n"
          "every built-in player with a line on what it models",
          [this](const std::string& n, const std::string& v) {
            if (!FindPolicy(v) && v != "all" && v != "list") {
              const std::string wants = PolicyNameList() + " or all";  // "list" is told by --help
              Refuse(n, wants.c_str(), v);
            }
            o_.policy = v;
          });
    Flag("--dev", "show the developer tuning panels (testers only)", &o_.dev);
    Flag("--balance",
         "the balance simulator: plays many battles headless, writes\n"
         "DIR/balance.csv and DIR/balance.html (needs --out DIR)",
         &o_.balance);
    Text("--out", "DIR", "with --balance: the folder for the results (made if missing)", &o_.out);
    Value("--levels L,L,...", "with --balance: player levels to play (default 1,5,10,20,30,40,50,60)",
          [this](const std::string& n, const std::string& v) {
            o_.levels = Need(ReadLevels(v), n, "levels from 1 up, separated by commas", v);
          });
    Count("--battles", "with --balance: battles per level and policy (default 20)", &o_.battles);
    Count("--jobs", "with --balance: worker processes (default: one per core)", &o_.jobs);
    Flag("--threads",
         "with --balance: the workers are threads of this process, not forked\n"
         "processes (the default where there is no fork, as in the browser)",
         &o_.threads);
    Value("--limit SECONDS", "with --balance: a battle longer than this is a time-out (default 300)",
          [this](const std::string& n, const std::string& v) {
            o_.limit = Need(ReadSeconds(v, 1e6, 0.0), n, "seconds above 0", v);
          });
    Value("--revive MODE",
          "with --balance: whether the defeat's revive video is there: network (as\n"
          "the simulated ad network fills it, the default), always or never",
          [this](const std::string& n, const std::string& v) {
            if (!ParseReviveMode(v)) Refuse(n, "network, always or never", v);
            o_.revive = v;
          });
    Value("--store PROFILE",
          "with --balance: what the player owns and uses at a level: buys (every\n"
          "victory's gold spent on the tops in order, the default), first-top or\n"
          "best-top",
          [this](const std::string& n, const std::string& v) {
            if (!ParseStoreProfile(v)) Refuse(n, "buys, first-top or best-top", v);
            o_.store = v;
          });
    Flag("--startup-report",
         "start (in a window, or with --headless), print the start-up times once the\n"
         "main screen's first frame is drawn, then quit (bench/cold_start.sh)",
         &o_.startupReport);
    Text("--record", "FILE", "write a replay of the run (the game, --script or --autoplay) to FILE",
         &o_.record);
    Text("--replay", "FILE|last",
         "play a replay again: in a window (space pause, 2 double speed, right arrow\n"
         "one frame), or with --headless check it (exit 0 when it matches its record);\n"
         "'last' is the newest battle kept in the data folder",
         &o_.replay);
    Text("--video", "OUT",
         "with --replay: render it offscreen at 540 x 960 into OUT.mp4 (or OUT.gif,\n"
         "encoded at half size to stay small), with a progress bar",
         &o_.video);
    Seconds("--from", "--from S, --to S",
            "with --video: the part of the replay to keep, in seconds; --from alone: where\n"
            "watching starts (default: the result before the last)",
            &o_.from);
    Seconds("--to", nullptr, nullptr, &o_.to);
    cli_.add_flag("-v,--verbose", verbose_);  // -vv is two of them
    Row("-v, -vv",
        "the terminal also shows info lines (-v) and debug lines (-vv); by default it\n"
        "shows warnings and errors, and the log file duvuve.log (see Files) keeps\n"
        "info lines and up");
    Text("--assets", "DIR",
         "the game's asset folder (default: $DUVUVE_ASSETS, else assets/ beside the\n"
         "program, else ../share/duvuve/assets from it)",
         &o_.assets);
    Flag("--version", "print the version and the commit it was built from", &o_.version);
    cli_.add_flag("-h", o_.help);
    Flag("--help", "show this text", &o_.help);
  }

  void Row(const char* shown, const char* text) {
    if (shown) rows_.push_back({shown, text});
  }

  void Flag(const char* name, const char* text, bool* into) {
    cli_.add_flag(name, *into);
    Row(name, text);
  }

  // `spelled` is the option's name, a space and the name of its value, as --help shows it.
  void Value(const std::string& spelled, const char* text,
             std::function<void(const std::string& name, const std::string& value)> read) {
    const std::string name = spelled.substr(0, spelled.find(' '));
    cli_.add_option_function<std::string>(name, [name, read](const std::string& v) { read(name, v); })
        ->trigger_on_parse();
    Row(spelled.c_str(), text);
  }

  void Text(const char* name, const char* value, const char* text, std::string* into) {
    Value(std::string(name) + " " + value, text,
          [into](const std::string&, const std::string& v) { *into = v; });
  }

  void Count(const char* name, const char* text, int* into) {
    Value(std::string(name) + " N", text, [into](const std::string& n, const std::string& v) {
      *into = Need(ReadCount(v, 1, 1000000), n, "a whole number from 1", v);
    });
  }

  // An option of seconds from 0; `shown` null when another option's row of --help covers it.
  void Seconds(const char* name, const char* shown, const char* text, std::optional<double>* into) {
    cli_.add_option_function<std::string>(name,
                                          [name, into](const std::string& v) {
                                            *into = Need(ReadSeconds(v, kAnySeconds), name, "seconds", v);
                                          })
        ->trigger_on_parse();
    Row(shown, text);
  }

  Options& o_;
  CLI::App cli_{"duvuve"};
  std::vector<HelpRow> rows_;
  int verbose_ = 0;
};

// What goes together: the refusals of options that each read well but not with the others given.
std::optional<std::string> CheckCombinations(const Options& o) {
  if (!o.video.empty() && o.replay.empty()) return "--video needs --replay FILE";
  if (o.to && o.video.empty()) return "--to goes with --video";
  if (o.from && o.replay.empty()) return "--from goes with --replay";
  if (!o.video.empty() && !o.video.ends_with(".mp4") && !o.video.ends_with(".gif"))
    return "--video writes .mp4 or .gif, not '" + o.video + "'";
  if (o.sound && (o.script.empty() || o.headless))
    return "--sound goes with --script in a window (without --headless)";
  if (!o.record.empty() &&
      (!o.replay.empty() || o.demo || o.balance || o.startupReport || !o.screenshot.empty()))
    return "--record goes with the game, --script or --autoplay";
  return std::nullopt;
}

constexpr std::size_t kHelpColumn = 24;

}  // namespace

std::string HelpText() {
  Options o;
  OptionTable table(o);
  std::string text =
      "Usage: duvuve [options]\n"
      "\n"
      "Starts DuvUve in a window. Options:\n";
  for (const HelpRow& row : table.rows()) {
    std::string line = "  " + row.shown;
    line.resize(std::max(kHelpColumn, line.size() + 1), ' ');
    for (char c : row.text) line += c == '\n' ? "\n" + std::string(kHelpColumn, ' ') : std::string(1, c);
    text += line + "\n";
  }
  text +=
      "\n"
      "Exit status:\n"
      "  0  all went well\n"
      "  1  a script's expect failed, or an autoplayed battle got stuck\n"
      "  2  a bad option, or a script line that could not be read or done\n"
      "  3  the game logged an error (in a script: one not declared by 'expect error TEXT')\n"
      "  4  the game could not start or load a scene (bad data or settings, data folder, window)\n"
      "\n"
      "Files:\n"
      "  $XDG_DATA_HOME/duvuve (default ~/.local/share/duvuve), or --data-dir DIR:\n"
      "    prefs.db              the saved game (SQLite), with prefs.db-wal and -shm while it runs\n"
      "    prefs.db.bak          a checked copy of the save, made after each battle; a damaged save\n"
      "                          is restored from it\n"
      "    prefs.db.unreadable-*, prefs.db.foreign-*, prefs.db.damaged-*  a damaged save, or a -wal that\n"
      "                          was not its own or was damaged, set aside\n"
      "    replays/              session.duvr (this game, up to 16 MB) and the last ten battles\n"
      "  $XDG_STATE_HOME/duvuve (default ~/.local/state/duvuve), or --data-dir DIR:\n"
      "    duvuve.log            the log, moved to duvuve.log.1 past 1 MB\n"
      "  Scripts, screenshots and autoplay without --data-dir use a fresh folder in the temp folder.\n";
  return text;
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string* error) {
  Options o;
  if (argc < 1) return o;
  OptionTable table(o);
  try {
    table.cli().parse(argc, argv);
  } catch (const BadOption& bad) {
    *error = bad.message;
    return std::nullopt;
  } catch (const CLI::ArgumentMismatch&) {
    // Only the last word can lack its value (the ones before take the next word whatever it is), or a
    // word with nothing after its "=".
    const std::string last = argv[argc - 1];
    *error = last.substr(0, last.find('=')) + " needs a value";
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    *error = std::string(e.what()) + " (see --help)";
    return std::nullopt;
  }
  if (auto extra = table.cli().remaining(); !extra.empty()) {
    *error = "unknown option '" + extra.front() + "' (see --help)";
    return std::nullopt;
  }
  o.verbosity = std::min(table.verboseCount(), 2);
  if (auto refused = CheckCombinations(o)) {
    *error = *refused;
    return std::nullopt;
  }
  return o;
}

}  // namespace app
