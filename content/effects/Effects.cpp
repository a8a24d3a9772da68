/*
 * Ties each effect path to the function that fills its prototype root, and gives those functions a
 * shared way to add particle children.
 */
#include "content/effects/Effects.h"

#include "content/effects/EffectBuilders.h"
#include "platform/core/Engine.h"
#include "platform/render/ParticleSystem.h"

namespace content {

duv::ParticleSystem& AddParticles(duv::Engine& engine, duv::GameObject& parent, const char* name,
                                  duv::Vec3 at, duv::Vec3 euler) {
  // Parented on creation, so the position and turn set next are relative to `parent`; the builder
  // tunes the returned system.
  duv::GameObject& obj = engine.CreateObject(name, &parent);
  obj.transform().SetLocalPosition(at);
  obj.transform().SetLocalEulerAngles(euler);
  return obj.AddComponent<duv::ParticleSystem>();
}

void RegisterEffectTemplates(duv::Engine& engine) {
  struct Entry {
    const char* path;
    void (*build)(duv::Engine&, duv::GameObject&);
  };
  static constexpr Entry kEffects[] = {
      {"Effect/difang_tuowei", BuildEnemyTrail},
      {"Effect/wofang_tuowei", BuildPlayerTrail},
      {"Effect/pengzhuang_huohua", BuildCollisionSparks},
      {"Effect/shengli", BuildCelebration},
      {"Effect/shengji_li", BuildPowerUp},
      {"Effect/dazhao", BuildImpactAura},
      {"Effect/hudun", BuildShield},
      {"Effect/jifei", BuildKnockOut},
  };
  // The lambda copies the function pointer but holds the engine by reference, so the engine must
  // outlive the templates registered here.
  for (const Entry& e : kEffects)
    engine.assets().RegisterTemplate(
        e.path, [&engine, build = e.build](duv::GameObject& root) { build(engine, root); });
}

}  // namespace content
