// The effects as the game uses them: sparks over within their second, the power-up replayed per knock-out,
// the celebration kept looping, and the boost effects sized for the scales the game gives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ContentFixture.h"
#include "platform/core/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace content::testing {
namespace {

std::vector<duv::ParticleSystem*> Systems(const duv::GameObject& obj) {
  std::vector<duv::ParticleSystem*> out;
  obj.GetComponentsInChildren<duv::ParticleSystem>(out, true);
  return out;
}

// Sums over the whole effect, so a test can't tell from this count which of its systems holds the
// particles.
std::size_t LiveParticles(const duv::GameObject& obj) {
  std::size_t n = 0;
  for (auto* ps : Systems(obj)) n += ps->particleCount();
  return n;
}

TEST_F(ContentTest, CollisionSparksBurstAtOnceAndAreOverWithinTheirSecond) {
  // The game destroys the sparks one second after the contact.
  duv::GameObject* fx = engine->Instantiate("Effect/pengzhuang_huohua");
  ASSERT_NE(fx, nullptr);
  engine->Run(2);
  EXPECT_GT(LiveParticles(*fx), 10u);
  // With the 2 frames above this makes 60, one second at 60 frames a second.
  engine->Run(58);
  EXPECT_EQ(LiveParticles(*fx), 0u);
  // No particles could also mean a pause between bursts; a system that no longer plays has
  // finished.
  for (auto* ps : Systems(*fx)) EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ContentTest, ThePowerUpBurstPlaysAgainOnEveryKnockOut) {
  duv::GameObject* top = engine->Instantiate("Duvuve_prefab/b1");
  duv::GameObject* fx = engine->Instantiate("Effect/shengji_li");
  ASSERT_TRUE(top && fx);
  // As the game does: a child of the top at its origin, inactive until the first knock-out.
  fx->SetParent(top, true);
  fx->SetActive(false);
  engine->Run(2);
  EXPECT_EQ(LiveParticles(*fx), 0u);
  // The second pass is the one that matters: the loop never deactivates the effect, so there the
  // burst has to come from Play() alone and not from activation.
  for (int knockOut = 0; knockOut < 2; ++knockOut) {
    SCOPED_TRACE(knockOut);
    if (!fx->activeSelf()) fx->SetActive(true);
    fx->GetComponentInChildren<duv::ParticleSystem>(true)->Play();
    engine->Run(2);
    EXPECT_GT(LiveParticles(*fx), 20u);
    // A second and a half lets the burst die out. The count must reach zero here, or leftovers
    // could satisfy the next pass's lower bound.
    engine->Run(90);
    EXPECT_EQ(LiveParticles(*fx), 0u) << "one burst per knock-out";
  }
}

TEST_F(ContentTest, TheCelebrationKeepsGoingWhenTheGameSetsItLooping) {
  duv::GameObject* fx = engine->Instantiate("Effect/shengli");
  ASSERT_NE(fx, nullptr);
  fx->transform().SetPosition({0, 0.18f, -1.88f});
  // The game sets only the first system it finds to loop.
  fx->GetComponentInChildren<duv::ParticleSystem>(true)->loop = true;
  // Five seconds, so that a celebration that merely plays once has time to stop.
  engine->Run(300);
  // Checked first because the loop below would pass with no systems at all. Only one system had
  // its loop flag set above, so the others must still be emitting without that help.
  ASSERT_GE(Systems(*fx).size(), 3u);
  for (auto* ps : Systems(*fx)) EXPECT_TRUE(ps->isEmitting());
  EXPECT_GT(LiveParticles(*fx), 100u);
}

struct Extent {
  float radius = 0;  // horizontal, from the host's axis
  // Starts inside out so that the first particle replaces both values. With no particles the
  // extent stays at radius 0 and a height of -2e9, which fails the lower limits in the test below,
  // so an empty effect can't pass.
  float top = -1e9f, bottom = 1e9f;
};

Extent ParticleExtent(const duv::GameObject& fx, duv::Vec3 axis) {
  Extent e;
  for (auto* ps : Systems(fx))
    for (const auto& p : ps->particles()) {
      // World-space systems store positions that are already final; the others store them in their
      // own frame, where the host's scale has yet to be applied. Mixing the two up would measure
      // the effect at the wrong size. Positions alone are measured, not how large a particle is
      // drawn.
      duv::Vec3 w = ps->worldSpace ? p.position : ps->transform().TransformPoint(p.position);
      e.radius = std::max(e.radius, std::hypot(w.x - axis.x, w.z - axis.z));
      e.top = std::max(e.top, w.y);
      e.bottom = std::min(e.bottom, w.y);
    }
  return e;
}

TEST_F(ContentTest, TheImpactAuraWrapsTheTopAndFillsThePanel) {
  // On a battle top (scale 1.5, radius 0.15, height 0.3) at the effect's scale 0.053.
  duv::GameObject* top = engine->Instantiate("Duvuve_prefab/b1");
  top->transform().SetLocalScale(duv::Vec3::One() * 1.5f);
  duv::GameObject* onTop = engine->Instantiate("Effect/dazhao", top);
  // The scales multiply down the tree: 1.5 * 0.053 gives the flames a world scale of about 0.08,
  // while the panel's copy gets 24, some 300 times as much. One effect has to look right at both.
  onTop->transform().SetLocalScale(duv::Vec3::One() * 0.053f);
  // On the offer panel, in UI pixels: scale 24.
  duv::GameObject* onPanel = engine->Instantiate("Effect/dazhao");
  onPanel->transform().SetLocalScale(duv::Vec3::One() * 24.0f);
  engine->Run(60);
  // Nothing in this test moves the top or the panel's copy, so both are measured about the
  // vertical axis through the origin.
  Extent a = ParticleExtent(*onTop, {});
  EXPECT_GT(a.radius, 0.15f) << "flames reach round the top";
  EXPECT_LT(a.radius, 0.6f);
  EXPECT_GT(a.top, 0.3f) << "flames climb past the top's crown";
  EXPECT_LT(a.top, 1.2f);
  Extent b = ParticleExtent(*onPanel, {});
  EXPECT_GT(b.top - b.bottom, 80.0f) << "pixels";
  EXPECT_LT(b.top - b.bottom, 600.0f) << "pixels";
}

TEST_F(ContentTest, TheShieldBubbleClosesRoundTheTop) {
  for (float topScale : {1.5f, 2.5f, 3.0f}) {
    SCOPED_TRACE(topScale);
    duv::GameObject* top = engine->Instantiate("Duvuve_prefab/b13");
    top->transform().SetLocalScale(duv::Vec3::One() * topScale);
    duv::GameObject* fx = engine->Instantiate("Effect/hudun", top);
    fx->transform().SetLocalScale(duv::Vec3::One() * 0.8f);
    const duv::GameObject* bubble = fx->Find("Bubble");
    ASSERT_NE(bubble, nullptr);
    const auto* r = bubble->GetComponent<duv::MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_LT(r->color.w, 1.0f) << "drawn see-through";
    duv::Bounds shell = r->mesh->bounds().Transformed(bubble->transform().localToWorld());
    // The helper leaves out the model's own placement, so its spin does not affect the box; the
    // top's matrix then brings the box into the world frame that `shell` is in.
    duv::Bounds body = BoundsInRootFrame(*top->Find("Model")).Transformed(top->transform().localToWorld());
    EXPECT_LT(shell.min.x, body.min.x);
    EXPECT_GT(shell.max.x, body.max.x);
    EXPECT_GT(shell.max.y, body.max.y);
    // The allowance grows with the top: 0.225 at scale 1.5 and 0.45 at scale 3.
    EXPECT_LT(shell.max.y, body.max.y + 0.15f * topScale) << "a shell, not a dome over the arena";
  }
  // On the offer panel (scale 400, UI pixels) the bubble is a clear disc of a hundred pixels or more.
  duv::GameObject* onPanel = engine->Instantiate("Effect/hudun");
  onPanel->transform().SetLocalScale(duv::Vec3::One() * 400.0f);
  const duv::GameObject* bubble = onPanel->Find("Bubble");
  duv::Bounds px = bubble->GetComponent<duv::MeshRenderer>()->mesh->bounds().Transformed(
      bubble->transform().localToWorld());
  // At scale 400 these limits mean a bubble between 0.25 and 1.25 wide in the effect's own units.
  EXPECT_GT(px.size().x, 100.0f);
  EXPECT_LT(px.size().x, 500.0f);
}

}  // namespace
}  // namespace content::testing

namespace content::testing {
namespace {

// Every object at the root whose name is `name`.
std::vector<duv::GameObject*> RootsNamed(duv::Engine& engine, const std::string& name) {
  std::vector<duv::GameObject*> out;
  // The search starts at mesh renderers and climbs to the root, so a root with no mesh renderer at
  // or below it is not found.
  for (duv::MeshRenderer* mr : engine.FindAll<duv::MeshRenderer>()) {
    duv::GameObject* o = &mr->gameObject();
    while (o->parent()) o = o->parent();
    // Several meshes can share one root; the lookup in `out` keeps such a root from being counted
    // once per mesh.
    if (o->name() == name && std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
  }
  return out;
}

TEST_F(ContentTest, AKnockOutFlingsACopyOfTheBotOverTheRimAndLeavesTheBotAndCameraAsTheyWere) {
  duv::GameObject& camObj = engine->CreateObject("Camera");
  camObj.SetTag("MainCamera");
  camObj.AddComponent<duv::Camera>();
  const duv::Quat camTurn = duv::Quat::Euler(60, 0, 0);
  camObj.transform().SetLocalRotation(camTurn);
  duv::GameObject* bot = engine->Instantiate("Duvuve_prefab/b2");
  ASSERT_NE(bot, nullptr);
  const duv::Vec3 at{2.5f, 0, 0};
  bot->transform().SetPosition(at);
  engine->Run(1);
  std::vector<duv::MeshRenderer*> botMeshes;
  // Listed before the knock-out effect is made under the bot, so the count holds the bot's own
  // meshes and none that the effect may add.
  bot->GetComponentsInChildren<duv::MeshRenderer>(botMeshes);
  ASSERT_FALSE(botMeshes.empty());

  // As the game does at a knock-out: made under the bot, which the rules hide a moment later.
  ASSERT_NE(engine->Instantiate("Effect/jifei", bot), nullptr);
  // The effect gets one frame to make its copy before the bot is hidden. The copy is looked for
  // among the roots, since anything under the bot would be hidden along with it.
  engine->Run(1);
  bot->SetActive(false);
  auto copies = RootsNamed(*engine, "KnockedTop");
  ASSERT_EQ(copies.size(), 1u) << "one copy of the bot's look";
  std::vector<duv::MeshRenderer*> copyMeshes;
  copies[0]->GetComponentsInChildren<duv::MeshRenderer>(copyMeshes);
  EXPECT_EQ(copyMeshes.size(), botMeshes.size()) << "every mesh of the bot, none of its effects";
  std::size_t sparks = 0;
  for (duv::ParticleSystem* ps : engine->FindAll<duv::ParticleSystem>()) sparks += ps->particleCount();
  EXPECT_GT(sparks, 30u) << "a spark burst where it went out";

  // The copy is destroyed during this test. The Ref then tests false, where a plain pointer would
  // dangle.
  duv::Ref<duv::GameObject> copy(copies[0]);
  bool turned = false;
  float highest = 0;
  for (int frame = 0; frame < 30; ++frame) {
    engine->Run(1);
    // The dot product of two unit quaternions is 1 or -1 for the same rotation, hence the fabs.
    // Below 0.99999 the camera is more than about half a degree off. The flag stays set once
    // raised, because a shake can pass through the resting pose on any single frame.
    turned = turned || std::fabs(duv::Dot(camObj.transform().localRotation(), camTurn)) < 0.99999f;
    if (copy) highest = std::max(highest, copy->transform().position().y);
  }
  ASSERT_TRUE(copy);
  duv::Vec3 p = copy->transform().position();
  // The bot stood at x 2.5, so after half a second the copy must be past x 3.
  EXPECT_GT(p.x, at.x + 0.5f) << "flung away from the arena's middle";
  EXPECT_GT(highest, 0.5f) << "and up over the rim";
  EXPECT_TRUE(turned) << "the camera shook";
  EXPECT_FALSE(bot->activeSelf()) << "the bot stays as the rules left it";

  engine->Run(120);
  EXPECT_FALSE(copy) << "the copy is gone once it has flown";
  EXPECT_TRUE(RootsNamed(*engine, "KnockedTop").empty());
  // Compared by component and not by angle, so the camera must return to the same values, sign
  // included.
  duv::Quat back = camObj.transform().localRotation();
  EXPECT_NEAR(back.x, camTurn.x, 1e-6f) << "the camera is turned back exactly";
  EXPECT_NEAR(back.y, camTurn.y, 1e-6f);
  EXPECT_NEAR(back.w, camTurn.w, 1e-6f);
}

}  // namespace
}  // namespace content::testing

namespace content::testing {
namespace {

TEST_F(ContentTest, ThePlayersRingShowsWhileBotsAreAboutAndTheRimGlowsNearTheWall) {
  // The arena's wall as the playfield tags it, at the battle's large scale: its inner face 3.75 from the
  // middle.
  duv::GameObject& wall = engine->CreateObject("wall");
  wall.SetTag("weiqiang");
  wall.transform().SetLocalScale(duv::Vec3::One() * 2.5f);
  duv::GameObject& top = engine->CreateObject("player");
  ASSERT_NE(engine->Instantiate("Effect/wofang_tuowei", &top), nullptr);
  duv::GameObject* marker = nullptr;
  std::vector<duv::MeshRenderer*> meshes;
  top.GetComponentsInChildren<duv::MeshRenderer>(meshes, true);
  for (auto* mr : meshes)
    if (mr->gameObject().name() == "Marker") marker = &mr->gameObject();
  ASSERT_NE(marker, nullptr);
  auto* ring = marker->GetComponent<duv::MeshRenderer>();
  // Looks the glow up afresh at each call, as it may not exist until the player's top has come
  // near the wall.
  auto rimGlow = [&]() -> duv::MeshRenderer* {
    for (duv::MeshRenderer* mr : engine->FindAll<duv::MeshRenderer>())
      if (mr->gameObject().name() == "RimGlow") return mr;
    return nullptr;
  };

  engine->Run(12);
  EXPECT_FALSE(ring->enabled()) << "no bots: the home screen's top has no ring";

  duv::GameObject& bot = engine->CreateObject("bot");
  bot.SetTag("enemy");
  engine->Run(12);
  EXPECT_TRUE(ring->enabled()) << "in a battle the player's top has its ring";
  // Taken with the player at the middle, as the colour that the cases below measure warming
  // against.
  const duv::Vec4 calm = ring->color;
  EXPECT_TRUE(rimGlow() == nullptr || !rimGlow()->enabled()) << "far from the wall nothing glows";

  struct Case {
    float x;
    bool glows;
  };
  // With the wall's face at 3.75 the gaps are 1.25, 0.5 and 0.05, so only the last two are within
  // a unit.
  for (Case c : {Case{2.5f, false}, Case{3.25f, true}, Case{3.7f, true}}) {
    SCOPED_TRACE(c.x);
    top.transform().SetPosition({c.x, 0, 0});
    engine->Run(2);
    duv::MeshRenderer* glow = rimGlow();
    // A missing glow, a disabled one and one too faint to see all count as not glowing.
    EXPECT_EQ(glow && glow->enabled() && glow->color.w > 0.05f, c.glows) << "within a unit of the wall";
    EXPECT_EQ(ring->color.x > calm.x + 0.1f, c.glows) << "the ring warms as the wall comes near";
  }

  // The player is still at x 3.7, so the ring must go for want of bots even right beside the wall.
  engine->Destroy(bot);
  engine->Run(12);
  EXPECT_FALSE(ring->enabled()) << "the battle over, the ring goes";
}

}  // namespace
}  // namespace content::testing
