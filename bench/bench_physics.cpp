// The physics step under a battle's load: 21 tops in a walled round arena with ground outside, every top
// moved a little each frame as the bots' move tweens do and pushed now and then, for a minute of game time.
// Our whole fixed step (placement sync, Bullet's step, write-back, contact diffing and dispatch) is timed
// beside Bullet's own step of the same scene built directly with the same settings, the two stepping in
// lockstep. The tops must end exactly where Bullet alone puts them: the wrapper adds cost, never different
// motion.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

namespace {

constexpr int kTops = 21;
constexpr int kSteps = 3000;  // 60 s at the fixed step
constexpr float kDt = static_cast<float>(duv::Time::kFixedStep);
constexpr float kArenaRadius = 3;
constexpr float kMovePerStep = 0.2f * kDt;  // the bots' tween speed, 0.2 m/s
constexpr int kPushEvery = 100;             // steps between the pushes a contact would give

float TopRadius(int i) {
  return 0.15f + 0.3f * static_cast<float>(i) / (kTops - 1);
}

// Where the tops go: the same sequence of targets for both scenes.
struct Script {
  Script() {
    for (duv::Vec3& t : targets) t = NextTarget();
  }
  std::mt19937 rng{7};
  std::vector<duv::Vec3> targets = std::vector<duv::Vec3>(kTops);
  duv::Vec3 NextTarget() {
    std::uniform_real_distribution<float> u(-1, 1);
    float a = u(rng) * duv::kPi, r = 2.3f * std::sqrt(std::fabs(u(rng)));
    return {r * std::cos(a), 0, r * std::sin(a)};
  }
  // The small move a tween makes this frame, re-aiming on arrival.
  duv::Vec3 Step(int i, duv::Vec3 at) {
    duv::Vec3 d = targets[i] - duv::Vec3{at.x, 0, at.z};
    if (d.Length() < kMovePerStep) targets[i] = NextTarget();
    return duv::Normalize(d) * kMovePerStep;
  }
};

duv::Vec3 StartPoint(int i) {
  float a = static_cast<float>(i) * 2.39996f, r = 0.4f + 2.2f * std::sqrt(static_cast<float>(i) / kTops);
  return {r * std::cos(a), TopRadius(i) + 0.01f, r * std::sin(a)};
}

// Per-step times of every run, for their median.
struct StepTimes {
  std::vector<double> us;
  double Median() {
    if (us.empty()) return 0;
    std::nth_element(us.begin(), us.begin() + static_cast<std::ptrdiff_t>(us.size() / 2), us.end());
    return us[us.size() / 2];
  }
};

using Clock = std::chrono::steady_clock;
double Micros(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

// ---------------------------------------------------------------- Bullet alone

struct BulletScene {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<btRigidBody*> tops;

  btRigidBody& Add(std::unique_ptr<btCollisionShape> shape, btVector3 at, float mass) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
    info.m_startWorldTransform.setOrigin(at);
    info.m_friction = std::sqrt(0.6f);
    info.m_restitution = 0;
    auto body = std::make_unique<btRigidBody>(info);
    btRigidBody& ref = *body;
    if (mass > 0) {
      ref.forceActivationState(DISABLE_DEACTIVATION);
      ref.setAngularFactor(btVector3(0, 1, 0));
      world.addRigidBody(&ref, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    } else {
      world.addRigidBody(&ref, btBroadphaseProxy::StaticFilter,
                         btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    shapes.push_back(std::move(shape));
    bodies.push_back(std::move(body));
    return ref;
  }

  BulletScene() {
    // The settings PhysicsWorld gives Bullet, so both runs compute the same motion.
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
    auto floor = std::make_unique<btCylinderShape>(btVector3(kArenaRadius, 0.1f, kArenaRadius));
    floor->setMargin(0.02f);
    Add(std::move(floor), {0, -0.1f, 0}, 0);
    auto wallPart =
        std::make_unique<btBoxShape>(btVector3(0.1f, 0.2f, (kArenaRadius + 0.2f) * std::tan(duv::kPi / 32)));
    wallPart->setMargin(0.02f);
    auto ring = std::make_unique<btCompoundShape>(true);
    for (int i = 0; i < 32; ++i) {
      float a = 2 * duv::kPi * static_cast<float>(i) / 32;
      btTransform xf(
          btQuaternion(btVector3(0, 1, 0), -a),
          btVector3((kArenaRadius + 0.1f) * std::cos(a), 0.2f, (kArenaRadius + 0.1f) * std::sin(a)));
      ring->addChildShape(xf, wallPart.get());
    }
    shapes.push_back(std::move(wallPart));
    Add(std::move(ring), {0, 0, 0}, 0);
    Add(std::make_unique<btBoxShape>(btVector3(100, 0.5f, 100)), {0, -1.5f, 0}, 0);
    for (int i = 0; i < kTops; ++i) {
      duv::Vec3 p = StartPoint(i);
      tops.push_back(&Add(std::make_unique<btSphereShape>(TopRadius(i)), {p.x, p.y, p.z}, 1));
    }
  }
  ~BulletScene() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
};

// ---------------------------------------------------------------- our world

class CountContacts : public duv::Cloneable<CountContacts> {
 public:
  int contacts = 0;
  void OnContactStart(const duv::Contact&) override { ++contacts; }
};

struct OurScene {
  duv::Engine engine;
  duv::PhysicsWorld& world = engine.AddSystem<duv::PhysicsWorld>();
  std::vector<duv::GameObject*> tops;

  OurScene() {
    engine.log().SetStderr(false);
    duv::GameObject& arena = engine.CreateObject("Arena");
    engine.CreateObject("Floor", &arena)
        .AddComponent<duv::CylinderCollider>(
            duv::CylinderColliderDef{.center = {0, -0.1f, 0}, .radius = kArenaRadius, .height = 0.2f});
    engine.CreateObject("Wall", &arena)
        .AddComponent<duv::RingWallCollider>(duv::RingWallColliderDef{
            .innerRadius = kArenaRadius, .thickness = 0.2f, .height = 0.4f, .segments = 32});
    duv::GameObject& ground = engine.CreateObject("Ground");
    ground.transform().SetPosition({0, -1, 0});
    ground.AddComponent<duv::GroundCollider>();
    for (int i = 0; i < kTops; ++i) {
      duv::GameObject& top = engine.CreateObject("Top");
      top.transform().SetPosition(StartPoint(i));
      top.AddComponent<duv::RigidBody>(duv::RigidBodyDef{.freezeRotationX = true, .freezeRotationZ = true});
      top.AddComponent<duv::SphereCollider>(duv::SphereColliderDef{.radius = TopRadius(i)});
      top.AddComponent<CountContacts>();
      tops.push_back(&top);
    }
    engine.Step(0);  // first-frame hooks, no fixed step
  }
};

// Both scenes step in lockstep, so that whatever else the machine is doing weighs on both alike.
void BM_SideBySide(benchmark::State& state) {
  StepTimes bulletTimes, ourTimes;
  int contacts = 0, inArena = 0, sameEnd = 0;
  for (auto _ : state) {
    BulletScene raw;
    OurScene ours;
    Script rawScript, ourScript;
    double total = 0;
    for (int s = 0; s < kSteps; ++s) {
      bool push = s % kPushEvery == 0;
      // Bullet alone: the tops' moves go straight into the bodies (timed: this is its placement sync).
      auto t0 = Clock::now();
      for (int i = 0; i < kTops; ++i) {
        btRigidBody& b = *raw.tops[i];
        btTransform xf = b.getWorldTransform();
        btVector3 o = xf.getOrigin();
        duv::Vec3 d = rawScript.Step(i, {o.x(), o.y(), o.z()});
        xf.setOrigin(o + btVector3(d.x, d.y, d.z));
        b.setWorldTransform(xf);
        b.setInterpolationWorldTransform(xf);
        if (push) {
          duv::Vec3 j = duv::Normalize({-o.x(), 0, -o.z()}) * 1.3f;
          b.applyCentralImpulse(btVector3(j.x, j.y, j.z));
        }
      }
      raw.world.stepSimulation(kDt, 0);
      bulletTimes.us.push_back(Micros(Clock::now() - t0));

      // Ours: the game's side of the frame (tweens move the tops, contacts push them) is not timed.
      for (int i = 0; i < kTops; ++i) {
        duv::Transform& t = ours.tops[i]->transform();
        duv::Vec3 p = t.position();
        t.SetPosition(p + ourScript.Step(i, p));
        if (push)
          ours.tops[i]->GetComponent<duv::RigidBody>()->AddForce(duv::Normalize({-p.x, 0, -p.z}) * 1.3f,
                                                                 duv::ForceMode::Impulse);
      }
      auto t1 = Clock::now();
      ours.world.OnFixedStep(duv::Time::kFixedStep);
      double us = Micros(Clock::now() - t1);
      ourTimes.us.push_back(us);
      total += us;
    }
    for (int i = 0; i < kTops; ++i) {
      duv::Vec3 p = ours.tops[i]->transform().position();
      const btVector3& o = raw.tops[i]->getWorldTransform().getOrigin();
      contacts += ours.tops[i]->GetComponent<CountContacts>()->contacts;
      inArena += p.y > -0.5f;
      sameEnd += p == duv::Vec3{o.x(), o.y(), o.z()};
    }
    state.SetIterationTime(total * 1e-6);
  }
  double runs = static_cast<double>(state.iterations());
  double bullet = bulletTimes.Median(), ourStep = ourTimes.Median();
  state.counters["bullet_median_us"] = bullet;
  state.counters["ours_median_us"] = ourStep;
  state.counters["ratio"] = ourStep / bullet;
  state.counters["contacts_per_run"] = contacts / runs;
  state.counters["tops_in_arena"] = inArena / runs;
  state.counters["tops_where_bullet_put_them"] = sameEnd / runs;
}

BENCHMARK(BM_SideBySide)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
