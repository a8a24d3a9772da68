// The motion components as the designer-made scenes carry them: the main screen's showcase tops drop in and
// then spin upright, the launch screen's key art drifts straight at the camera, and the developer scene's
// chaser homes on its target, bounces off it through the physics and draws its line in developer runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/DeveloperScene.h"
#include "game/arena/RotateVector3.h"
#include "game/arena/Testlook.h"
#include "platform/core/Animator.h"
#include "platform/core/Camera.h"
#include "platform/render/DebugLines.h"
#include "tests/game/support/GameFixture.h"

namespace game::testing {
namespace {

// Runs scenes for a set time and compares transforms before and after, so that the values the
// scenes give the components are tested together with the components' code. The main screen and
// launch tests use scenes the fixture provides, while the chaser test adds its own scene and the
// line-drawing system before loading. Starting values are copied first, because the transforms
// change as frames run.
class MotionContentTest : public GameFixture {};

TEST_F(MotionContentTest, TheMainScreensShowcaseTopsSpinUprightOnceTheyHaveDroppedIn) {
  prefs().SetInt("OpenStartUI", 1);
  StartMain();
  std::vector<duv::GameObject*> showcase;
  for (const auto& root : engine->roots())
    if (root->name() == "ShowcaseTop") showcase.push_back(root.get());
  // Without this count the loop below would pass on an empty list.
  ASSERT_EQ(showcase.size(), 2u);

  Seconds(1.0);
  for (duv::GameObject* pivot : showcase) {
    auto* spin = pivot->GetComponent<RotateVector3>();
    ASSERT_NE(spin, nullptr);
    ASSERT_EQ(spin->animator.get(), pivot);
    EXPECT_TRUE(spin->spinning()) << "the drop is over";
    EXPECT_FALSE(pivot->GetComponent<duv::Animator>()->enabled());
    ASSERT_EQ(pivot->childCount(), 1u);
    const duv::Transform& top = pivot->child(0).transform();
    // Copied by value, since `top` refers to the live transform that the next frame turns.
    duv::Quat before = top.rotation();
    Frames(1);
    // A cosine above 0.999 keeps the top's axis within about 2.6 degrees of vertical.
    EXPECT_GT(duv::Dot(top.up(), duv::Vec3::Up()), 0.999f) << "spinning upright, not tumbling";
    EXPECT_NEAR(duv::Angle(top.rotation(), before), 20.0f, 0.1f);
  }
}

class LaunchArtTest : public GameFixture {
 protected:
  // gtest runs the constructor before SetUp, so the flag is already set when SetUp runs.
  LaunchArtTest() { withAds = true; }
};

TEST_F(LaunchArtTest, TheKeyArtDriftsStraightAtTheCameraAndStaysInItsPlaceOnTheScreen) {
  engine->LoadSceneNow(0);
  Frames(1);
  duv::GameObject* art = engine->FindByName("KeyArt");
  ASSERT_NE(art, nullptr);
  duv::Vec3 eye = engine->mainCamera()->gameObject().transform().position();
  duv::Vec3 start = art->transform().position();
  Seconds(2.0);
  duv::Vec3 now = art->transform().position();
  EXPECT_NEAR(duv::Distance(eye, start) - duv::Distance(eye, now), 2.0f, 0.02f) << "one unit a second nearer";
  // Distance alone would also shrink on a slanted path; a cosine above 0.99999 keeps the drift
  // within about 0.26 degrees of the first sight line.
  EXPECT_GT(duv::Dot(duv::Normalize(now - eye), duv::Normalize(start - eye)), 0.99999f)
      << "along the sight line";
}

TEST_F(MotionContentTest, TheDeveloperScenesChaserBouncesOffItsTargetAndDrawsItsLineInDeveloperRuns) {
  auto& lines = engine->AddSystem<duv::DebugLines>();
  engine->AddScene({"AR", content::BuildDeveloperScene});
  // The scene added above comes third, so its index is 2.
  ASSERT_TRUE(engine->LoadSceneNow(2));
  Frames(1);
  duv::GameObject* chaser = engine->FindByName("Chaser");
  ASSERT_NE(chaser, nullptr);
  auto* look = chaser->GetComponent<Testlook>();
  ASSERT_NE(look, nullptr);
  duv::GameObject* target = look->target.get();
  ASSERT_NE(target, nullptr) << "a stand-in tagged Player";

  ASSERT_EQ(lines.lines().size(), 1u);
  EXPECT_EQ(lines.lines().front().from, target->transform().position());

  Seconds(6);
  int bounces = 0;
  for (const std::string& line : engine->log().Captured())
    if (line.find("*******other***************") != std::string::npos) ++bounces;
  EXPECT_GE(bounces, 1) << "the chaser reached its target and bounced off";
  // Closeness alone could mean that the chaser never left its target, so the log count above has
  // to prove the bounce.
  EXPECT_LT(duv::Distance(chaser->transform().position(), target->transform().position()), 3.0f)
      << "and came back for more";
}

}  // namespace
}  // namespace game::testing
