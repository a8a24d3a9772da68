#include "platform/render/ParticleSystem.h"

#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace duv {

namespace {

std::uint64_t SplitMix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

float MaxAbs(Vec3 v) {
  return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

}  // namespace

float ParticleSystem::NextUnit() {
  // xorshift64*: cheap, and the effect's own stream leaves the game's random draws untouched.
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  std::uint64_t r = rng_ * 0x2545F4914F6CDD1Dull;
  return static_cast<float>(r >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::Play() {
  // Seeded on first play, and again whenever the seed was changed since.
  if (rng_ == 0 || seededWith_ != seed) {
    std::uint64_t base = seed != 0 ? seed : gameObject().id();
    rng_ = SplitMix(base) | 1;
    seededWith_ = seed;
  }
  autoPlayDue_ = false;
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0;
  rateCarry_ = 0;
  Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
  autoPlayDue_ = false;
  playing_ = false;
  emitting_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  const Transform& t = transform();
  const float scale = worldSpace ? MaxAbs(t.lossyScale()) : 1.0f;
  const Quat rot = t.rotation();
  // A burst of effects starts with room for a typical burst rather than growing one doubling at a time.
  if (particles_.capacity() == 0)
    particles_.reserve(static_cast<std::size_t>(std::clamp(maxParticles, 0, 64)));
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    if (!placed_) {
      // Nothing is drawn: only the particle's life counts (the system plays until the last one dies), and
      // it takes the same draws from the effect's stream as where the particle is placed.
      for (int k = shape == ParticleShape::Cone ? 5 : 4; k > 0; --k) NextUnit();
      const float life = std::max(0.01f, lifetime * (1.0f + lifetimeRandom * (NextUnit() * 2.0f - 1.0f)));
      particles_.push_back({{}, {}, 0.0f, life});
      continue;
    }
    Vec3 pos, dir;
    if (shape == ParticleShape::Cone) {
      float a = NextUnit() * 2.0f * kPi, r = radius * std::sqrt(NextUnit());
      pos = {r * std::cos(a), 0, r * std::sin(a)};
      // Uniform over the cone's cap: cos of the angle from the axis is uniform in [cos(angle), 1].
      float cosMax = std::cos(coneAngle * kDeg2Rad);
      float c = 1.0f - NextUnit() * (1.0f - cosMax), s = std::sqrt(std::max(0.0f, 1.0f - c * c));
      float b = NextUnit() * 2.0f * kPi;
      dir = {s * std::cos(b), c, s * std::sin(b)};
    } else {
      float z = NextUnit() * 2.0f - 1.0f, a = NextUnit() * 2.0f * kPi;
      float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
      dir = {s * std::cos(a), z, s * std::sin(a)};
      pos = dir * (radius * std::cbrt(NextUnit()));
    }
    float speed = startSpeed * (1.0f + speedRandom * (NextUnit() * 2.0f - 1.0f));
    float life = std::max(0.01f, lifetime * (1.0f + lifetimeRandom * (NextUnit() * 2.0f - 1.0f)));
    Particle p;
    if (worldSpace) {
      p.position = t.TransformPoint(pos);
      p.velocity = rot * dir * (speed * scale);
    } else {
      p.position = pos;
      p.velocity = dir * speed;
    }
    p.age = 0;
    p.life = life;
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0 || (!playing_ && particles_.empty())) return;
  const float scale = worldSpace ? MaxAbs(transform().lossyScale()) : 1.0f;
  const float fall = 9.81f * gravity * scale * dt;
  const float keep = std::max(0.0f, 1.0f - drag * dt);
  std::size_t alive = 0;
  for (Particle& p : particles_) {
    p.age += dt;
    if (p.age >= p.life) continue;
    if (placed_) {
      p.velocity.y -= fall;
      p.velocity *= keep;
      p.position += p.velocity * dt;
    }
    particles_[alive++] = p;
  }
  particles_.resize(alive);

  if (emitting_) {
    cycleTime_ += dt;
    // A looping system emits through the wrap; a single cycle only up to its end.
    float emitTime = loop ? dt : std::min(cycleTime_, duration) - (cycleTime_ - dt);
    rateCarry_ += static_cast<double>(ratePerSecond) * std::max(0.0f, emitTime);
    int due = static_cast<int>(rateCarry_);
    rateCarry_ -= due;
    Emit(due);
    while (cycleTime_ >= duration) {
      if (!loop || duration <= 0) {
        emitting_ = false;
        break;
      }
      cycleTime_ -= duration;
      Emit(burstCount);
    }
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

// Playing on awake waits for the first update, so code that adds a system and then sets it up (or plays it
// itself) gets the system it configured.
void ParticleSystem::OnEnable() {
  const Renderer* renderer = engine().Find<Renderer>();
  placed_ = !renderer || !renderer->isHeadless();
  particles_.clear();
  playing_ = emitting_ = false;
  autoPlayDue_ = true;
}

void ParticleSystem::OnDisable() {
  particles_.clear();
  playing_ = emitting_ = false;
  autoPlayDue_ = false;
}

void ParticleSystem::OnUpdate() {
  if (autoPlayDue_) {
    autoPlayDue_ = false;
    if (playOnAwake && !playing_) Play();
  }
  Simulate(engine().time().deltaTime());
}

}  // namespace duv
