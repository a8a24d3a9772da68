/*
 * Advances a clock each frame and writes the blend of the two surrounding keys to the object's
 * local transform.
 */
#include "platform/core/Animator.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace duv {

void Animator::OnUpdate() {
  elapsed_ += engine().time().deltaTime();
  if (keys.empty()) return;
  float len = currentStateLength();
  float t = elapsed_;
  // A looping 2 s state at 5 s elapsed reads t = 1; a zero length skips fmod, which would give
  // NaN.
  if (loop && len > 0) t = std::fmod(t, len);
  if (t > len) t = len;
  std::size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].time < t) ++i;
  const AnimationKey& a = keys[i];
  // With a single key b is a itself, so u becomes 1.
  const AnimationKey& b = keys[i + 1 < keys.size() ? i + 1 : i];
  float span = b.time - a.time;
  float u = span > 0 ? (t - a.time) / span : 1.0f;
  if (u > 1) u = 1;
  if (u < 0) u = 0;
  Transform& tr = transform();
  tr.SetLocalPosition(Lerp(a.localPosition, b.localPosition, u));
  tr.SetLocalRotation(Slerp(Quat::Euler(a.localEuler), Quat::Euler(b.localEuler), u));
  tr.SetLocalScale(Lerp(a.localScale, b.localScale, u));
}

}  // namespace duv
