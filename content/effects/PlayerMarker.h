// What sets the player's top apart in a crowd: a glowing ring on the floor under it, shown while bots are in
// the arena, and a glow along the rim that grows as the top comes within a unit of the wall.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace duv {
class GameObject;
}

namespace content {

class PlayerMarker : public duv::Cloneable<PlayerMarker> {
 public:
  duv::Vec4 color{0.25f, 0.95f, 1.0f, 0.9f};  // the player's trail colour
  duv::Vec4 warnColor{1.0f, 0.25f, 0.2f, 1.0f};
  float warnDistance = 1.0f;  // units from the wall's inner face at which the rim starts to glow

  void OnUpdate() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "PlayerMarker"; }

 private:
  duv::Ref<duv::GameObject> wall_;
  duv::Ref<duv::GameObject> rimGlow_;
  int frames_ = 0;
  bool bots_ = false;
};

// The ring and its component, on a new child "Marker" of `parent` (the player's trail).
void AddPlayerMarker(duv::Engine& engine, duv::GameObject& parent);

}  // namespace content
