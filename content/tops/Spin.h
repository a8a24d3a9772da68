// Turns a top's visual child about its own Y axis, with an optional slow wobble of the spin axis. The top's
// body has its rotation frozen by the game, so the look of spinning lives in the model.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace content {

class Spin : public duv::Cloneable<Spin> {
 public:
  float degreesPerSecond = 720;  // about the object's own up axis, scaled game time
  float wobbleDegrees = 0;       // tilt of the spin axis away from the parent's up
  float wobblePerSecond = 90;    // degrees per second the tilted axis travels round

  void OnUpdate() override;
  // "degreesPerSecond", "wobbleDegrees" and "wobblePerSecond" take decimal numbers.
  bool SetField(std::string_view field, std::string_view value) override;
  std::string TypeName() const override { return "Spin"; }

  float angle() const { return angle_; }

 private:
  float angle_ = 0;       // degrees, kept in [0, 360)
  float precession_ = 0;  // degrees, kept in [0, 360)
  // Half-angle sine and cosine of the tilt, worked out again only when wobbleDegrees changes.
  float tiltFor_ = 0, tiltSin_ = 0, tiltCos_ = 1;
};

}  // namespace content
