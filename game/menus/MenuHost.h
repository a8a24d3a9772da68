// What the menus ask of the main screen's controller: the battle HUD's two counts and the shop's hand-backs.
// The controller (game/flow) implements it and sets itself in its engine's instance slots under this type,
// so the menus reach it without including the folder above them.
#pragma once

#include <string>

#include "platform/core/Engine.h"

namespace game {

class MenuHost {
 public:
  // The engine's controller, or nullptr outside the main scene. Not owned.
  static MenuHost* Of(const duv::Engine& engine) { return engine.instances().Get<MenuHost>(); }

  virtual int BotsInPlay() const = 0;  // enemy_total_number
  virtual int Knockouts() const = 0;   // fire_enemy_number
  virtual void OnShowSceneLock() = 0;
  virtual void OnSendTips(const std::string& msg) = 0;
  virtual void OnPlayer() = 0;
  virtual void OnScene() = 0;

 protected:
  ~MenuHost() = default;
};

}  // namespace game
