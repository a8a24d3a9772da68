#include "content/tops/Spin.h"

#include <charconv>
#include <cmath>

#include "platform/core/Engine.h"

namespace content {

void Spin::OnUpdate() {
  const float dt = engine().time().deltaTime();
  angle_ = std::fmod(angle_ + degreesPerSecond * dt, 360.0f);
  precession_ = std::fmod(precession_ + wobblePerSecond * dt, 360.0f);
  duv::Quat spin = duv::Quat::AngleAxis(angle_, {0, 1, 0});
  if (wobbleDegrees != 0) {
    // The tilt axis lies flat and travels round, so the tip stays at the origin while the crown circles.
    duv::Vec3 axis = duv::Quat::AngleAxis(precession_, {0, 1, 0}) * duv::Vec3{1, 0, 0};
    spin = duv::Quat::AngleAxis(wobbleDegrees, axis) * spin;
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
