#include "content/tops/Spin.h"

#include <charconv>
#include <cmath>

#include "platform/core/Engine.h"

namespace content {

void Spin::OnUpdate() {
  const float dt = engine().time().deltaTime();
  angle_ = std::fmod(angle_ + degreesPerSecond * dt, 360.0f);
  precession_ = std::fmod(precession_ + wobblePerSecond * dt, 360.0f);
  // The spin about up, AngleAxis(angle, up), written out: every top of a battle turns every frame.
  const float half = angle_ * duv::kDeg2Rad * 0.5f;
  duv::Quat spin{0, std::sin(half), 0, std::cos(half)};
  if (wobbleDegrees != 0) {
    // The tilt axis lies flat and travels round, so the tip stays at the origin while the crown circles:
    // AngleAxis(wobble, x turned by the precession about up) * spin.
    if (wobbleDegrees != tiltFor_) {
      tiltFor_ = wobbleDegrees;
      tiltSin_ = std::sin(wobbleDegrees * duv::kDeg2Rad * 0.5f);
      tiltCos_ = std::cos(wobbleDegrees * duv::kDeg2Rad * 0.5f);
    }
    const float p = precession_ * duv::kDeg2Rad;
    const duv::Quat tilt{std::cos(p) * tiltSin_, 0, -std::sin(p) * tiltSin_, tiltCos_};
    spin = tilt * spin;
  }
  transform().SetLocalRotation(spin);
}

bool Spin::SetField(std::string_view field, std::string_view value) {
  float* target = field == "degreesPerSecond"  ? &degreesPerSecond
                  : field == "wobbleDegrees"   ? &wobbleDegrees
                  : field == "wobblePerSecond" ? &wobblePerSecond
                                               : nullptr;
  if (!target) return false;
  float parsed = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), parsed);
  if (ec != std::errc() || end != value.data() + value.size()) return false;
  *target = parsed;
  return true;
}

}  // namespace content
