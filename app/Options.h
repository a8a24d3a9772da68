// The command line of the duvuve executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool help = false;
  bool version = false;
  std::string assets;  // --assets DIR: the game's asset folder, over DUVUVE_ASSETS and the usual places
  bool headless = false;
  bool demo = false;
  std::string script;
  bool sound = false;  // --sound: a windowed script plays its sound on the device, as the game does
  std::string dataDir;
  std::optional<std::uint64_t> seed;
  std::string screenshot;
  double screenshotAt = 3.0;
  // The window's size in points (--window-size); 0 keeps the default 540 × 960.
  int windowWidth = 0, windowHeight = 0;
  int autoplay = 0;
  bool dev = false;      // developer panels for testers
  std::string policy;    // how the built-in player steers: autoplay's default is expert, the simulator's all
  bool balance = false;  // the balance simulator, with the options below
  std::string out;
  std::vector<int> levels{1, 5, 10, 20, 30, 40, 50, 60};
  int battles = 20;
  int jobs = 0;          // 0: one worker per core
  bool threads = false;  // --threads: the simulator's workers are threads of this process, not forked ones
  double limit = 300;
  std::string revive = "network";  // with --balance: network, always or never
  std::string store = "buys";      // with --balance: buys, first-top or best-top
  bool startupReport = false;      // start, report the start-up times at the main screen's first frame, quit
  int verbosity =
      0;  // 0: warnings and errors on the terminal; 1 (-v): and info lines; 2 (-vv): and debug lines
  std::string record;              // --record FILE: write a replay of the run
  std::string replay;              // --replay FILE|last
  std::string video;               // --video OUT.mp4|.gif, with --replay
  std::optional<double> from, to;  // --from / --to seconds of a replay's video
};

// Parses argv (an option's value as the next word or after "="); on a bad option returns nullopt and
// sets *error to a one-line message.
std::optional<Options> ParseOptions(int argc, char** argv, std::string* error);
// The text of --help, made from the same declarations the parser reads.
std::string HelpText();

}  // namespace app
