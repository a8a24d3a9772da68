// Particle effects: bursts and steady emission from a cone or a sphere, simulated in scaled game time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace duv {

enum class ParticleShape { Cone, Sphere };

class ParticleSystem : public Cloneable<ParticleSystem> {
 public:
  // ---- Emission ----
  float duration = 1.0f;    // seconds of one emission cycle
  bool loop = false;        // start a new cycle when one ends; may be changed while playing
  bool playOnAwake = true;  // plays from the first update after the object becomes active
  int burstCount = 0;       // particles emitted at the start of each cycle
  float ratePerSecond = 0;  // particles emitted steadily during each cycle
  int maxParticles = 500;

  // ---- Shape (local to the object; the cone opens along +Y) ----
  ParticleShape shape = ParticleShape::Cone;
  float coneAngle = 25.0f;  // degrees from the axis
  float radius = 0.1f;      // cone base radius or sphere radius, world units before scale

  // ---- Each particle ----
  float lifetime = 1.0f;        // seconds
  float lifetimeRandom = 0.2f;  // ± fraction of lifetime
  float startSpeed = 2.0f;      // world units per second
  float speedRandom = 0.3f;     // ± fraction of speed
  float startSize = 0.15f;      // world units
  float endSize = 0.0f;         // size at the end of life (linear)
  Vec4 startColor{1, 0.9f, 0.4f, 1};
  Vec4 endColor{1, 0.3f, 0.1f, 0};
  float gravity = 0.0f;    // multiplier of 9.81 down
  float drag = 0.0f;       // fraction of speed lost per second
  bool worldSpace = true;  // particles stay where they were emitted; false: they move with the object
  bool additive = true;    // glow; false: alpha blended
  std::uint32_t seed = 0;  // 0: taken from the object's id, so effects differ but repeat run to run

  // ---- Control ----
  // Starts a fresh cycle (a running system restarts its cycle and keeps its live particles).
  void Play();
  // Stops emitting; live particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  // Playing from Play() until Stop(), or until a non-looping cycle has ended and its last particle died.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emitting_; }
  std::size_t particleCount() const { return particles_.size(); }
  // Advances by `dt` seconds; the per-frame hook calls it with the frame's scaled time.
  void Simulate(float dt);

  struct Particle {
    Vec3 position;  // world space, or local to the object when !worldSpace
    Vec3 velocity;
    float age;
    float life;
  };
  const std::vector<Particle>& particles() const { return particles_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  std::string TypeName() const override { return "ParticleSystem"; }

 private:
  void Emit(int count);
  float NextUnit();  // uniform in [0, 1)

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  bool autoPlayDue_ = false;
  float cycleTime_ = 0;
  double rateCarry_ = 0;  // fractional particles owed to the steady rate
  std::uint64_t rng_ = 0;
  std::uint32_t seededWith_ = 0;
  // Particles are placed and moved; not in a run whose renderer draws nothing (headless), where only their
  // number and lives matter (isPlaying). An engine without a renderer (a test) places them.
  bool placed_ = true;
};

}  // namespace duv
