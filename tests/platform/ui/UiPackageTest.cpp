/*
 * Loads UI packages from disk and from JSON text, builds objects out of them and checks the errors
 * for bad input. The sample package shows that values in the data reach the built children, and
 * that lookups either return null or throw. A table of broken packages then checks that loading is
 * all or nothing: each is refused with an error naming the file and, where one is known, the item
 * at fault, and no package is left registered.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"

namespace duv {
namespace {

using test::UiWorld;

TEST(UiPackage, SampleBuildsEveryKindWithItsValues) {
  UiWorld w;
  UiComponent& main = w.Show("MainUI");
  EXPECT_EQ(main.name(), "MainUI");
  EXPECT_EQ(main.resourceUrl(), "ui://Sample/MainUI");

  // GetChild returns null when there is no such child, so its result is checked before use. Child
  // returns a reference and throws instead, both for a missing name and for a child of another
  // type.
  auto* bg = main.GetChild<UiImage>("bg");
  ASSERT_NE(bg, nullptr);
  ASSERT_NE(bg->image(), nullptr);
  EXPECT_EQ(bg->image()->picture, "bg/main");
  EXPECT_EQ(bg->size(), (Vec2{1080, 1920}));

  auto& loader = main.Child<UiLoader>("tu_icon");
  ASSERT_NE(loader.image(), nullptr);
  EXPECT_EQ(loader.image()->picture, "tops/1");
  // A 400 × 200 picture fitted into a 400 × 400 box keeps its aspect, centred.
  EXPECT_EQ(loader.contentRect(), (UiRect{0, 100, 400, 200}));
  loader.SetUrl("ui://Sample/tl2");
  loader.SetColor(UiColor::Black());
  EXPECT_EQ(loader.image()->picture, "tops/2");
  loader.SetUrl("ui://Sample/tl99");
  // An unknown picture set at run time just empties the loader. The same mistake inside a
  // package's data is an error at load, as the "missingLoaderPicture" case shows.
  EXPECT_EQ(loader.image(), nullptr);

  auto& bar = main.Child<UiProgressBar>("bar");
  EXPECT_EQ(bar.max(), 100);
  EXPECT_DOUBLE_EQ(bar.percent(), 0.4);
  EXPECT_FLOAT_EQ(bar.barRect().width, 240);

  EXPECT_NE(main.GetChild<UiGraph>("effect"), nullptr);
  EXPECT_EQ(main.GetChild<UiText>("txt_name")->displayedText(), "\xE7\x8E\xA9\xE5\xAE\xB6");
  // A slash in the name steps into a nested component, so this "txt_name" is a different child
  // from the text of the same name directly under the main component.
  EXPECT_NE(main.GetChild<UiInputText>("name_panel/txt_name"), nullptr);

  // A child made from an item keeps the item's look and takes the child's overrides.
  auto& sound = main.Child<UiButton>("btn_sound");
  EXPECT_EQ(sound.resourceUrl(), "ui://Sample/SmallButton");
  EXPECT_EQ(sound.mode(), UiButtonMode::Check);
  EXPECT_EQ(sound.title(), "\xE5\xA3\xB0\xE9\x9F\xB3");
  ASSERT_NE(sound.titleText(), nullptr);
  EXPECT_EQ(sound.titleText()->fontSize(), 36);
  EXPECT_EQ(main.Child<UiButton>("name_panel/btn_sure").title(), "OK");

  EXPECT_NE(main.GetTransition("t_game"), nullptr);
  EXPECT_EQ(main.GetChild("no_such_child"), nullptr);
  // The child exists but is a text, not a button, so asking for the wrong type throws.
  EXPECT_THROW(main.Child<UiButton>("txt_name"), UiError);
  try {
    main.Child<UiText>("txt_gold");
    FAIL();
  } catch (const UiError& e) {
    // The message must name both the component searched and the child wanted, since the same child
    // name can occur in several components.
    EXPECT_NE(std::string(e.what()).find("MainUI"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("txt_gold"), std::string::npos);
  }
}

TEST(UiPackage, AddsByAssetPathAndByNameOnce) {
  // This test sets up its own engine because UiWorld adds the sample package in its constructor,
  // and here the first add is itself under test. The asset root lets the short path "UI/Sample"
  // resolve inside the test data.
  Engine engine(EngineDef{.seed = 1, .assetRoot = std::string(DUV_SOURCE_DIR) + "/tests/platform/ui/data"});
  engine.log().SetStderr(false);
  UiRoot& ui = engine.AddSystem<UiRoot>(engine);
  const UiPackage& pkg = ui.AddPackage("UI/Sample");
  EXPECT_EQ(pkg.name(), "Sample");
  // Adding the same path again returns the package already loaded, so references to it stay good.
  // A different source that declares the same package name is refused, as the copy below shows.
  EXPECT_EQ(&ui.AddPackage("UI/Sample"), &pkg);
  EXPECT_EQ(ui.GetPackage("Sample"), &pkg);
  EXPECT_THROW(ui.AddPackageFromText(R"({"package": "Sample", "items": []})", "copy.json"), UiPackageError);
  EXPECT_THROW(ui.CreateObject("Sample", "Nope"), UiError);
  EXPECT_THROW(ui.CreateObject("Other", "MainUI"), UiError);
  EXPECT_THROW(ui.CreateObject("Sample", "Click"), UiError);  // a sound cannot be shown
  try {
    ui.AddPackage("UI/Missing");
    FAIL();
  } catch (const UiPackageError& e) {
    // The caller gives the path without an extension; the error shows the file name that was
    // really looked for.
    EXPECT_NE(std::string(e.what()).find("UI/Missing.json"), std::string::npos);
  }
}

// One broken package and what its error must say. The item is compared exactly, while the mention
// only has to occur somewhere in the message.
struct BadPackage {
  const char* name;
  const char* json;
  const char* item;     // the item the error must name ("" for the file as a whole)
  const char* mention;  // and a word of what is wrong
};

class BadPackages : public ::testing::TestWithParam<BadPackage> {};

TEST_P(BadPackages, ErrorNamesFileAndItem) {
  const BadPackage& c = GetParam();
  UiWorld w;
  try {
    w.ui.AddPackageFromText(c.json, "UI/Broken.json");
    // Reaching this line means the load did not throw. FAIL records the failure and returns from
    // the test.
    FAIL() << "accepted " << c.json;
  } catch (const UiPackageError& e) {
    std::string what = e.what();
    EXPECT_EQ(e.file(), "UI/Broken.json");
    EXPECT_EQ(e.item(), c.item) << what;
    EXPECT_NE(what.find("UI/Broken.json"), std::string::npos) << what;
    EXPECT_NE(what.find(c.mention), std::string::npos) << what;
  }
  // A refused package must leave nothing behind, even when the fault lies in an item that comes
  // after good ones, as in "soundOfWrongKind".
  EXPECT_EQ(w.ui.GetPackage("B"), nullptr);
}

// Faults met while reading the JSON itself name no item, because items are not yet known; later
// checks name the item that holds the fault. So 1e309, too large for a double, fails in the parser
// at column 54, where the number starts, while 1e300 fits a double but not a float and is blamed
// on "Main". The size 18446744073709551615 is 2^64 - 1, beyond a signed 64-bit integer, and must
// fail the range check rather than wrap. In "selfContaining" A holds B and B holds A, and the
// error names B, whose child closes the loop.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPackages,
    ::testing::Values(
        BadPackage{"notJson", R"({"package": "B", "items": [)", "", "not valid JSON"},
        BadPackage{"numberBeyondADouble", R"({"package": "B", "items": [{"name": "Main", "width": 1e309}]})",
                   "", "number overflow parsing '1e309' at line 1, column 54 (member items[0].width)"},
        BadPackage{"numberBeyondAFloat",
                   R"({"package": "B",
                                     "items": [{"name": "Main", "kind": "component", "width": 1e300}]})",
                   "Main", "'width' is too large a number"},
        BadPackage{"countBeyondALongLong",
                   R"({"package": "B", "items": [{"name": "F", "kind": "font",
                                     "size": 18446744073709551615}]})",
                   "F", "'size' must be from 1 to 999"},
        BadPackage{"noName", R"({"items": []})", "", "package"},
        BadPackage{"missingNestedItem",
                   R"({"package": "B", "items": [{"name": "Main", "kind": "component",
                       "children": [{"name": "panel", "item": "Panel"}]}]})",
                   "Main", "Panel"},
        BadPackage{"missingListItem",
                   R"({"package": "B", "items": [{"name": "Shop", "kind": "component",
                       "children": [{"kind": "list", "name": "list_shop", "defaultItem": "ui://B/ShopItem"}]}]})",
                   "Shop", "ShopItem"},
        BadPackage{"missingLoaderPicture",
                   R"({"package": "B", "items": [{"name": "Main", "kind": "component",
                       "children": [{"kind": "loader", "name": "icon", "url": "ui://B/tl1"}]}]})",
                   "Main", "tl1"},
        BadPackage{"soundOfWrongKind",
                   R"({"package": "B", "items": [{"name": "Pic", "kind": "image"},
                       {"name": "Btn", "kind": "button", "sound": "Pic"}]})",
                   "Btn", "wrong kind"},
        BadPackage{"wrongType",
                   R"({"package": "B", "items": [{"name": "Main", "kind": "component",
                       "children": [{"kind": "text", "name": "t", "x": "left"}]}]})",
                   "Main", "'x'"},
        BadPackage{"typo",
                   R"({"package": "B", "items": [{"name": "Main", "kind": "component", "witdh": 3}]})",
                   "Main", "witdh"},
        BadPackage{"styleTypo",
                   R"({"package": "B", "items": [{"name": "Main", "kind": "component",
                       "children": [{"kind": "graph", "name": "g", "style": {"raduis": 8}}]}]})",
                   "Main", "raduis"},
        BadPackage{"shadowBadColour",
                   R"({"package": "B", "items": [{"name": "Main", "kind": "component",
                       "style": {"radius": 8, "shadow": {"color": "dark"}}}]})",
                   "Main", "shadow"},
        BadPackage{"unknownController",
                   R"({"package": "B", "items": [{"name": "Main", "kind": "component",
                       "children": [{"kind": "graph", "name": "g", "gears": {"c9": {"visible": [0]}}}]}]})",
                   "Main", "c9"},
        BadPackage{"trackWithoutTarget",
                   R"({"package": "B", "items": [{"name": "Main", "kind": "component",
                       "transitions": [{"name": "t", "tracks": [{"target": "ghost", "property": "alpha",
                       "keys": [{"time": 0, "value": 1}]}]}]}]})",
                   "Main", "ghost"},
        BadPackage{"selfContaining",
                   R"({"package": "B", "items": [{"name": "A", "kind": "component",
                       "children": [{"name": "b", "item": "B"}]},
                       {"name": "B", "kind": "component", "children": [{"name": "a", "item": "A"}]}]})",
                   "B", "itself through item 'A'"}),
    [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
}  // namespace duv
