// One builder per effect template, each filling the template's prototype root.
#pragma once

#include "platform/core/Math.h"

namespace duv {
class Engine;
class GameObject;
class ParticleSystem;
}  // namespace duv

namespace content {

// A child object of `parent` carrying a new particle system, placed at `at` and turned by `euler` (degrees).
duv::ParticleSystem& AddParticles(duv::Engine& engine, duv::GameObject& parent, const char* name,
                                  duv::Vec3 at = {}, duv::Vec3 euler = {});

// Thin reddish ribbon behind a bot; it sits at about 1.5 times its own size under a bot.
void BuildEnemyTrail(duv::Engine& engine, duv::GameObject& root);
// Bright cyan-to-gold ribbon with a glitter of sparks behind the player's top (about 1× in battle, 2× at
// home).
void BuildPlayerTrail(duv::Engine& engine, duv::GameObject& root);
// Sparks and a flash at a contact point, over within a second; world size, plays on creation.
void BuildCollisionSparks(duv::Engine& engine, duv::GameObject& root);
// The knock-out: made under the knocked bot, it flings a copy of the bot's look over the rim and plays a
// spark burst and an impact ring where it went out, with a short camera shake.
void BuildKnockOut(duv::Engine& engine, duv::GameObject& root);
// Confetti fountains, a confetti rain and twinkling stars round the main screen's top; every system loops.
void BuildCelebration(duv::Engine& engine, duv::GameObject& root);
// A golden burst round the player's top, played on each knock-out. One particle system on the root.
void BuildPowerUp(duv::Engine& engine, duv::GameObject& root);
// Red-orange flames round the top: 0.053 of the top's size on it, 24 UI pixels a unit on the offer panel.
void BuildImpactAura(duv::Engine& engine, duv::GameObject& root);
// A translucent shield bubble with sparkles: 0.8 of the top's size on it, 400 UI pixels a unit on the panel.
void BuildShield(duv::Engine& engine, duv::GameObject& root);

}  // namespace content
