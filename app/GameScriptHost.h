// The script runner's view of the real game: taps through the UI kit, pointer and keys through the input,
// and the values scripts may read (texts, visibility, preferences, game counters).
#pragma once

#include "app/GameApp.h"
#include "app/ScriptHost.h"

namespace app {

class GameScriptHost : public ScriptHost {
 public:
  explicit GameScriptHost(GameApp& game) : game_(game) {}

  void StepFrame(double dt) override;
  duv::Result<void> Tap(const std::string& path) override;
  void Press(float x, float y) override;
  void Move(float x, float y) override;
  void Release() override;
  void Key(const std::string& name) override;
  bool TypeText(const std::string& path, const std::string& text) override;
  std::optional<std::string> Query(const std::string& kind, const std::string& name,
                                   std::string* why) override;
  duv::Result<void> Command(const std::string& verb, const std::string& rest) override;
  std::vector<std::string> LoggedErrors() const override { return game_.engine().log().errors(); }

 private:
  std::optional<std::string> State(const std::string& name, std::string* why);
  GameApp& game_;
};

// Decimal text of a value as scripts print it: integers plain, reals with up to four decimals, vectors
// "(x, y, z)" with two.
std::string FormatNumber(double v);

}  // namespace app
