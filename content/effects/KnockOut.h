// The knock-out's look: made under the knocked bot at the moment it is out, it copies the bot's meshes and
// flings the copy over the rim, spinning and tumbling, while a spark burst and an impact ring play where
// it was and the camera shakes a little. A visual only: the bot itself is left to the rules.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace duv {
class GameObject;
class MeshRenderer;
}  // namespace duv

namespace content {

class KnockOutFling : public duv::Cloneable<KnockOutFling> {
 public:
  float flightSeconds = 1.1f;   // the copy's flight, scaled game time
  float outSpeed = 2.6f;        // units a second away from the arena's middle
  float upSpeed = 4.2f;         // units a second up at the start
  float gravity = 9.0f;         // units a second squared
  float spinPerSecond = 1440;   // degrees about its own axis
  float tumblePerSecond = 420;  // degrees over, away from the middle
  float ringSeconds = 0.4f;
  float ringRadius = 0.2f;  // units, at the start
  float ringGrowth = 6.0f;  // the ring's final radius over its first
  float shakeSeconds = 0.25f;
  float shakeDegrees = 0.8f;  // the camera's largest turn

  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "KnockOutFling"; }

 private:
  void Shake(float age);

  duv::Ref<duv::GameObject> copy_;
  duv::Ref<duv::GameObject> ring_;
  duv::Ref<duv::GameObject> camera_;
  duv::Quat cameraTurn_ = duv::Quat::Identity();  // the turn last added to the camera
  duv::Quat cameraWritten_ = duv::Quat::Identity();
  duv::Vec3 start_{}, velocity_{}, away_{1, 0, 0};
  duv::Quat startRotation_ = duv::Quat::Identity();
  float age_ = 0;
  bool shaking_ = false;
};

}  // namespace content
