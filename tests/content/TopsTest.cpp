// The tops: the tip is the origin, the body fits the game's sphere collider, the colour comes from the
// configuration, and the model spins while the root stays still.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <set>
#include <string>

#include "ContentFixture.h"
#include "content/tops/Spin.h"
#include "platform/render/MeshRenderer.h"

namespace content::testing {
namespace {

// The game's collider on every top: centre (0, 0.1, 0), radius 0.1, in the top's own units.
constexpr duv::Vec3 kColliderCentre{0, 0.1f, 0};
constexpr float kColliderRadius = 0.1f;

std::string TopPath(int id) {
  return "Duvuve_prefab/b" + std::to_string(id);
}

TEST_F(ContentTest, EachTopStandsOnItsTipAndFitsTheCollider) {
  for (int id : ItemsOf(*engine).tops) {
    SCOPED_TRACE(TopPath(id));
    const auto vertices = VerticesInRootFrame(Template(TopPath(id)));
    ASSERT_FALSE(vertices.empty());
    duv::Bounds b;
    float widest = 0, farthest = 0;
    for (duv::Vec3 p : vertices) {
      b.Add(p);
      widest = std::max(widest, std::hypot(p.x, p.z));
      farthest = std::max(farthest, duv::Distance(p, kColliderCentre));
    }
    EXPECT_NEAR(b.min.y, 0, 0.002f) << "the origin must be the point that touches the floor";
    EXPECT_NEAR(std::hypot(b.center().x, b.center().z), 0, 0.005f)
        << "the tip must be under the body's middle";
    EXPECT_GT(b.max.y, 0.18f);
    EXPECT_LT(b.max.y, 0.215f);
    EXPECT_GT(widest, 0.09f);
    EXPECT_LT(widest, 0.12f);
    // Trim may stand a little proud of the sphere, the body may not.
    EXPECT_LT(farthest, kColliderRadius * 1.2f);
  }
}

// Seen across the arena a top is drawn coarser: far fewer triangles, the same outline; filling the screen
// (the victory's zoom) finer, with the same outline.
TEST_F(ContentTest, EachTopsFarMeshIsCoarserAndItsNearMeshFinerWithTheSameOutline) {
  for (int id : ItemsOf(*engine).tops) {
    SCOPED_TRACE(TopPath(id));
    const duv::GameObject* model = Template(TopPath(id)).Find("Model");
    ASSERT_NE(model, nullptr);
    auto* renderer = model->GetComponent<duv::MeshRenderer>();
    ASSERT_TRUE(renderer && renderer->mesh && renderer->farMesh);
    EXPECT_LT(renderer->farMesh->triangleCount(), renderer->mesh->triangleCount() * 2 / 3);
    duv::Bounds full = renderer->mesh->bounds(), far = renderer->farMesh->bounds();
    EXPECT_NEAR(far.max.y, full.max.y, 0.002f);
    EXPECT_NEAR(far.size().x, full.size().x, 0.01f);
    ASSERT_TRUE(renderer->nearMesh);
    EXPECT_GT(renderer->nearMesh->triangleCount(), renderer->mesh->triangleCount() * 2);
    duv::Bounds near = renderer->nearMesh->bounds();
    EXPECT_NEAR(near.max.y, full.max.y, 0.002f);
    EXPECT_NEAR(near.size().x, full.size().x, 0.01f);
  }
}

TEST_F(ContentTest, EachTopIsPaintedInItsConfiguredColour) {
  auto text = engine->assets().LoadText("DataConfigs/DuvUveBase");
  ASSERT_TRUE(text);
  const nlohmann::json table = nlohmann::json::parse(*text);  // kept: the loop walks into it
  for (const auto& row : table["DuvUveBase"]) {
    int id = row["ID"].get<int>();
    SCOPED_TRACE(TopPath(id));
    unsigned long hex = std::stoul(row["Color"].get<std::string>(), nullptr, 16);
    duv::Vec4 want{((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, 1};
    const duv::GameObject* model = Template(TopPath(id)).Find("Model");
    ASSERT_NE(model, nullptr);
    auto* renderer = model->GetComponent<duv::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    std::size_t painted = 0;
    for (duv::Vec4 c : renderer->mesh->colors)
      painted += std::fabs(c.x - want.x) < 1e-3f && std::fabs(c.y - want.y) < 1e-3f &&
                 std::fabs(c.z - want.z) < 1e-3f;
    // The body colour covers a fair share of the model's vertices; trim, bands and gems take the rest.
    EXPECT_GT(painted, renderer->mesh->colors.size() / 10);
  }
}

TEST_F(ContentTest, TopsLookDifferentFromEachOther) {
  std::set<std::size_t> shapes;
  const std::vector<int>& tops = ItemsOf(*engine).tops;
  for (int id : tops) shapes.insert(VerticesInRootFrame(Template(TopPath(id))).size());
  EXPECT_EQ(shapes.size(), tops.size()) << "two tops are built from the same parts";
}

TEST_F(ContentTest, TheModelSpinsWhileTheTopItselfDoesNotTurn) {
  duv::GameObject* top = engine->Instantiate(TopPath(5));
  ASSERT_NE(top, nullptr);
  duv::GameObject* model = top->Find("Model");
  ASSERT_NE(model, nullptr);
  engine->Run(2);
  duv::Quat before = model->transform().localRotation();
  engine->Run(7);
  EXPECT_GT(duv::Angle(before, model->transform().localRotation()), 5.0f);
  EXPECT_EQ(top->transform().localRotation(), duv::Quat::Identity());
  // The spin turns about the tip: the model's origin stays on the top's.
  EXPECT_EQ(model->transform().localPosition(), duv::Vec3::Zero());
}

// The model's turn each frame is the spin about up, then the tilt about a flat axis that travels round.
TEST_F(ContentTest, AWobblingSpinIsTheSpinThenTheTiltAboutATravellingAxis) {
  duv::GameObject& model = engine->CreateObject("model");
  auto& spin = model.AddComponent<Spin>();
  spin.degreesPerSecond = 700;
  spin.wobbleDegrees = 12;
  spin.wobblePerSecond = 95;
  for (int frame = 1; frame <= 90; ++frame) {
    engine->Run(1);
    const float t = static_cast<float>(frame) / 60.0f;
    const duv::Quat up = duv::Quat::AngleAxis(std::fmod(700 * t, 360.0f), {0, 1, 0});
    const duv::Vec3 axis = duv::Quat::AngleAxis(std::fmod(95 * t, 360.0f), {0, 1, 0}) * duv::Vec3{1, 0, 0};
    const duv::Quat want = duv::Quat::AngleAxis(12, axis) * up;
    ASSERT_LT(duv::Angle(want, model.transform().localRotation()), 0.05f) << "frame " << frame;
  }
  spin.wobbleDegrees = 0;
  engine->Run(1);
  const duv::Vec3 tip = model.transform().localRotation() * duv::Vec3{0, 1, 0};
  EXPECT_NEAR(tip.y, 1.0f, 1e-5f) << "without a wobble the spin axis stands straight";
}

}  // namespace
}  // namespace content::testing
