// Every template path the game loads is there and makes a live instance; registering twice changes nothing.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "ContentFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace content::testing {
namespace {

// A template for every row of the tops and arenas tables, and the effects.
std::vector<std::string> PathsTheGameLoads(duv::Engine& engine) {
  std::vector<std::string> paths;
  for (int id : ItemsOf(engine).tops) paths.push_back("Duvuve_prefab/b" + std::to_string(id));
  for (int id : ItemsOf(engine).arenas) paths.push_back("Scene_prefab/Scene" + std::to_string(id));
  for (const char* fx : {"Effect/difang_tuowei", "Effect/wofang_tuowei", "Effect/pengzhuang_huohua",
                         "Effect/shengli", "Effect/shengji_li", "Effect/dazhao", "Effect/hudun"})
    paths.push_back(fx);
  return paths;
}

TEST_F(ContentTest, EveryTemplateTheGameLoadsInstantiates) {
  for (const std::string& path : PathsTheGameLoads(*engine)) {
    SCOPED_TRACE(path);
    duv::GameObject* obj = engine->Instantiate(path);
    ASSERT_NE(obj, nullptr);
    EXPECT_FALSE(obj->isPrototype());
    EXPECT_TRUE(obj->activeInHierarchy());
  }
  engine->Run(3);
  EXPECT_FALSE(engine->log().Contains("error")) << "the instances logged an error";
}

TEST_F(ContentTest, TheRecordOfEffectTemplatesNamesRegisteredTemplates) {
  auto text = engine->assets().LoadText("PlayerData");
  ASSERT_TRUE(text);
  nlohmann::json record = nlohmann::json::parse(*text);
  for (const char* field : {"difang_tuowei", "pengzhuang_huohua", "wofang_tuowei", "shengli"}) {
    SCOPED_TRACE(field);
    // Asserted before the lookup below: on a missing key, operator[] would add a null entry, and
    // reading that as a string throws.
    ASSERT_TRUE(record.contains(field));
    EXPECT_TRUE(engine->assets().HasTemplate(record[field].get<std::string>()));
  }
}

TEST_F(ContentTest, TopTemplatesCarryNoBodyOrColliderOfTheirOwn) {
  // The game adds the rigid body and the sphere collider; one already there would be a second shape.
  for (int id : ItemsOf(*engine).tops) {
    SCOPED_TRACE(id);
    const duv::GameObject& top = Template("Duvuve_prefab/b" + std::to_string(id));
    EXPECT_EQ(top.GetComponentInChildren<duv::RigidBody>(true), nullptr);
    EXPECT_EQ(top.GetComponentInChildren<duv::Collider>(true), nullptr);
    EXPECT_EQ(top.transform().localScale(), duv::Vec3::One())
        << "bots are made at 1.5 times the template's scale";
  }
}

TEST_F(ContentTest, RegisteringAgainKeepsTheTemplatesAndClipsAlreadyMade) {
  // The fixture's constructor has already registered the content once, so the call below is the
  // second time. Comparing addresses shows that the very same template is kept; an equal one built
  // anew would fail.
  const duv::GameObject* before = &Template("Duvuve_prefab/b1");
  auto clip = engine->assets().Load<duv::AudioClip>("Audio/battle");
  RegisterContent(*engine);
  EXPECT_EQ(&Template("Duvuve_prefab/b1"), before);
  EXPECT_EQ(engine->assets().Load<duv::AudioClip>("Audio/battle"), clip);
}

}  // namespace
}  // namespace content::testing
