// What a script can do to a running game; the script runner speaks only to this.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace app {

class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  virtual void StepFrame(double dt) = 0;  // one frame of dt real seconds
  // Clicks a UI object by path; an error saying why (missing, hidden, covered…) when it cannot.
  virtual duv::Result<void> Tap(const std::string& path) = 0;
  virtual void Press(float x, float y) = 0;  // design pixels, origin top left
  virtual void Move(float x, float y) = 0;
  virtual void Release() = 0;
  virtual void Key(const std::string& name) = 0;  // a key goes down this frame
  virtual bool TypeText(const std::string& path, const std::string& text) = 0;
  // Values for print / expect; nullopt when the thing does not exist. Errors set *why.
  virtual std::optional<std::string> Query(const std::string& kind, const std::string& name,
                                           std::string* why) = 0;
  // Extension commands ("ads fill on", "screenshot out.png"); an error when not understood (an empty one
  // when the verb is unknown).
  virtual duv::Result<void> Command(const std::string& verb, const std::string& rest) = 0;
  // Every error line the game has logged so far, oldest first.
  virtual std::vector<std::string> LoggedErrors() const { return {}; }
};

}  // namespace app
