// duvuve: the game's executable. Parses the command line and runs the chosen mode.
#include <chrono>
#include <iostream>

#include "app/Demo.h"
#include "app/Options.h"

int main(int argc, char** argv) {
  std::string error;
  auto options = app::ParseOptions(argc, argv, &error);
  if (!options) {
    std::cerr << "duvuve: " << error << "\n";
    return 2;
  }
  if (options->help) {
    std::cout << app::HelpText();
    return 0;
  }
  std::uint64_t seed = options->seed.value_or(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  if (options->demo || !options->script.empty() || options->autoplay > 0 || !options->headless) {
    if (!options->demo) {
      std::cerr << "duvuve: the game scenes are not built yet; showing the engine demo instead\n";
    }
    return app::RunDemo(options->seed.value_or(1), std::cout);
  }
  (void)seed;
  return app::RunDemo(1, std::cout);
}
