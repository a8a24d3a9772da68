// The shop and the content follow the tops table: a fourteenth row with its look and its shop page is paged
// to and looks its own, and start-up refuses, naming the row, a row that lacks its template or its page.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>

#include "ShopFixture.h"
#include "content/Content.h"
#include "game/data/InitData.h"
#include "game/data/ItemAssets.h"
#include "platform/render/MeshRenderer.h"

namespace game::testing {
namespace {

// The shipped tops table with one more top after the last.
std::string FourteenTopsTable(duv::Engine& engine) {
  nlohmann::json table = nlohmann::json::parse(*engine.assets().LoadText("DataConfigs/DuvUveBase"));
  table["DuvUveBase"].push_back({{"ID", 14},
                                 {"Name", "十四号"},
                                 {"Start", 5},
                                 {"Color", "8040C0"},
                                 {"Gold", 90000},
                                 {"PlayerForce", 4},
                                 {"EnemyForce", 1},
                                 {"Star1", 5},
                                 {"Star2", 5}});
  return table.dump();
}

// The joined UI package with `pages` pages on the shop's controller "c1".
std::string ShopWithPages(duv::Engine& engine, int pages) {
  nlohmann::json package = nlohmann::json::parse(*engine.assets().LoadText("UI/DuvUve"));
  for (auto& item : package["items"])
    if (item["name"] == "SelectUI")
      for (auto& c : item["controllers"])
        if (c["name"] == "c1") {
          c["pages"] = nlohmann::json::array();
          for (int i = 0; i < pages; ++i) c["pages"].push_back(std::to_string(i));
        }
  return package.dump();
}

std::size_t VertexCount(const duv::GameObject& top) {
  std::vector<duv::MeshRenderer*> renderers;
  top.GetComponentsInChildren<duv::MeshRenderer>(renderers, true);
  std::size_t n = 0;
  for (const duv::MeshRenderer* r : renderers) n += r->mesh->vertexCount();
  return n;
}

class FourteenTops : public ShopFixture {
 protected:
  void BeforeContent() override {
    engine->assets().RegisterText("DataConfigs/DuvUveBase", FourteenTopsTable(*engine));
    content::ContentSheets sheets;
    content::TopLook look = sheets.topLooks.back();
    look.facets = 10;
    look.bladeKind = content::BladeKind::Lightning;
    look.blades = 5;
    look.spikes = 7;
    sheets.topLooks.push_back(look);
    content::RegisterContent(*engine, sheets);
    engine->assets().RegisterText("UI/DuvUve", ShopWithPages(*engine, pages));
  }
  int pages = 14;
};

TEST_F(FourteenTops, TheShopPagesThroughEveryTopAndEachLooksItsOwn) {
  OpenShop();
  ASSERT_EQ(InitData::Of(*engine).cfg_duvuvebase_list.size(), 14u);
  std::set<std::size_t> shapes;
  for (int index = 0; index < 14; ++index) {
    SCOPED_TRACE("top " + std::to_string(index + 1));
    if (index > 0) Tap("SelectUI/btn_right");
    const DuvUveBase& row = InitData::Of(*engine).cfg_duvuvebase_list.at(index + 1);
    EXPECT_EQ(c1(), index);
    EXPECT_EQ(shop().shopid, index + 1);
    EXPECT_EQ(Text("SelectUI/txt_name"), "[color=#" + row.Color + "]" + row.Name + "[/color]");
    duv::UiLoader* icon = ShownIcon("list_shop");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->url(), TopIcon(index + 1));
    const duv::GameObject* top = engine->assets().Template(TopTemplate(index + 1));
    ASSERT_NE(top, nullptr);
    shapes.insert(VertexCount(*top));
  }
  Tap("SelectUI/btn_right");
  EXPECT_EQ(shop().shopid, 14) << "the last page is the last row";
  EXPECT_EQ(shapes.size(), 14u) << "two tops are built from the same parts";
  EXPECT_EQ(content::ItemsOf(*engine).tops.size(), 14u) << "a picture for every top";
}

class FourteenTopsOnThirteenPages : public FourteenTops {
 protected:
  FourteenTopsOnThirteenPages() { pages = 13; }
};

TEST_F(FourteenTopsOnThirteenPages, StartUpRefusesNamingTheTopWithoutAPage) {
  try {
    StartMain();
    ADD_FAILURE() << "the main screen started";
  } catch (const std::exception& e) {
    EXPECT_NE(
        std::string(e.what()).find("DataConfigs/DuvUveBase: top 14 has no page in the shop: the controller "
                                   "\"c1\" of \"SelectUI\""),
        std::string::npos)
        << e.what();
  }
}

// A table changed after the content was made: its new row has no template.
TEST_F(ShopFixture, StartUpRefusesNamingATopWithoutATemplate) {
  engine->assets().RegisterText("DataConfigs/DuvUveBase", FourteenTopsTable(*engine));
  try {
    StartMain();
    ADD_FAILURE() << "the main screen started";
  } catch (const std::exception& e) {
    EXPECT_NE(
        std::string(e.what()).find("DataConfigs/DuvUveBase: top 14 has no template \"Duvuve_prefab/b14\""),
        std::string::npos)
        << e.what();
  }
}

// A third arena: a row, a builder (the dojo's, for the test), and it is in the shop and can be used.
class ThreeArenas : public ShopFixture {
 protected:
  void BeforeContent() override {
    nlohmann::json table = nlohmann::json::parse(*engine->assets().LoadText("DataConfigs/SceneBase"));
    table["SceneBase"].push_back({{"ID", 3}, {"Name", "third"}, {"Lock", 1}});
    engine->assets().RegisterText("DataConfigs/SceneBase", table.dump());
    content::ContentSheets sheets;
    sheets.arenas.push_back(sheets.arenas.front());
    content::RegisterContent(*engine, sheets);
  }
};

TEST_F(ThreeArenas, TheShopPagesToTheThirdArenaAndItIsBuiltWhenUsed) {
  OpenShop();
  Tap("SelectUI/tab_scene");
  Tap("SelectUI/btn_right2");
  Tap("SelectUI/btn_right2");
  EXPECT_EQ(shop().sceneid, 3);
  Tap("SelectUI/btn_right2");
  EXPECT_EQ(shop().sceneid, 3) << "the last page is the last row";
  ASSERT_NE(ShownIcon("list_scene"), nullptr);
  EXPECT_EQ(ShownIcon("list_scene")->url(), ArenaIcon(3));
  EXPECT_EQ(SceneUnlocked(3), 1) << "top 1 is owned, and arena 3 asks for top 1";
  Tap("SelectUI/btn_use2");
  ASSERT_TRUE(hub().play_scene);
  EXPECT_EQ(hub().play_scene->name(), "Scene3");
}

TEST(ContentSheets, ARowWithoutALookOrABuilderIsRefusedByName) {
  struct Case {
    const char* table;
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"DuvUveBase", R"({"DuvUveBase": [{"ID": 1, "Color": "FFFFFF"}, {"ID": 14, "Color": "FFFFFF"}]})",
       "DataConfigs/DuvUveBase: top 14 has no look (the sheet in content/tops/TopLook.cpp has 13)"},
      {"SceneBase", R"({"SceneBase": [{"ID": 1}, {"ID": 2}, {"ID": 3}]})",
       "DataConfigs/SceneBase: arena 3 has no builder (content/arenas/ArenaTemplates.cpp has 2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    duv::Engine engine;
    engine.log().SetStderr(false);
    engine.assets().RegisterText(std::string("DataConfigs/") + c.table, c.text);
    try {
      content::RegisterContent(engine);
      ADD_FAILURE() << "registered";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.says);
    }
  }
}

}  // namespace
}  // namespace game::testing
