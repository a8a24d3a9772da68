// The parts of the kit that meet the scene: item classes, 3D panels and hosted 3D objects.
#include <gtest/gtest.h>

#include "UiTestWorld.h"

namespace duv {
namespace {

using test::UiWorld;

// Places itself in the middle of the root, plays its transition once and goes.
class TipBox : public UiComponent {
 public:
  static inline int built = 0;
  void ConstructFromPackage(const UiComponentDef& def) override {
    UiComponent::ConstructFromPackage(def);
    ++built;
    SetPosition((root().width() - width()) * 0.5f, (root().height() - height()) * 0.5f, -1000);
    GetTransition("t_noads")->Play([this] { Dispose(); });
  }
};

TEST(UiScene, ItemClassIsBuiltForItsUrlAndMayDisposeItself) {
  UiWorld w;
  TipBox::built = 0;
  w.ui.SetItemClass<TipBox>("ui://Sample/TipBox");
  UiObject& a = w.ui.CreateObject("Sample", "TipBox");
  ASSERT_NE(dynamic_cast<TipBox*>(&a), nullptr);
  a.SetSortingOrder(1);
  w.ui.AddChild(a);
  a.AsComponent()->Child<UiText>("title").SetText("\xE9\x87\x91\xE5\xB8\x81\xE4\xB8\x8D\xE8\xB6\xB3");
  EXPECT_EQ(a.position(), (Vec2{240, 900}));
  EXPECT_EQ(a.z(), -1000);
  w.engine.Run(30);
  UiObject& b = w.ui.CreateObject("Sample", "TipBox");
  w.ui.AddChild(b);
  EXPECT_EQ(TipBox::built, 2);
  Ref<UiObject> first(a), second(b);
  w.engine.Run(45);  // 1.25 s after the first
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
  w.engine.Run(30);
  EXPECT_FALSE(second);
  EXPECT_EQ(w.ui.numChildren(), 0u);
}

TEST(UiScene, PanelShowsItsComponentAndGoesWithItsObject) {
  UiWorld w;
  GameObject& top = w.engine.CreateObject("top");
  GameObject& bar = w.engine.CreateObject("HeadBar", &top);
  bar.transform().SetLocalPosition({0, 0.15f, 0});
  UiPanel3D& panel = bar.AddComponent<UiPanel3D>(UiPanel3DDef{"Sample", "HeadBar"});
  ASSERT_NE(panel.ui(), nullptr);  // built when added, so the caller can fill it at once
  EXPECT_EQ(panel.displayScale(), (Vec2{0.0016f, 0.0016f}));
  EXPECT_TRUE(panel.worldSpace());
  auto& title = panel.ui()->Child<UiText>("title");
  EXPECT_EQ(title.text(), "\xE8\xBE\x93\xE5\x85\xA5\xE5\x90\x8D\xE5\xAD\x97");
  EXPECT_FALSE(panel.ui()->onStage());  // drawn in 3D, not part of the screen tree
  // The component's centre sits at the object's origin; a pixel is 1.6 mm, y up.
  Vec3 centre = panel.UiToWorld().TransformPoint({150, 30, 0});
  EXPECT_NEAR(centre.y, 0.15f, 1e-5f);
  Vec3 corner = panel.UiToWorld().TransformPoint({0, 0, 0});
  EXPECT_NEAR(corner.x, -150 * 0.0016f, 1e-5f);
  EXPECT_NEAR(corner.y, 0.15f + 30 * 0.0016f, 1e-5f);

  Ref<UiComponent> ui(panel.ui());
  w.engine.Destroy(top);
  w.engine.Step(1.0 / 60);
  EXPECT_FALSE(ui);

  // Without its package the panel stays empty and says why.
  GameObject& other = w.engine.CreateObject("other");
  w.ExpectLoggedError("has no item 'NoSuchBar'");
  UiPanel3D& empty = other.AddComponent<UiPanel3D>(UiPanel3DDef{"Sample", "NoSuchBar"});
  EXPECT_EQ(empty.ui(), nullptr);
}

TEST(UiScene, HolderDisposalDestroysTheHostedObject) {
  UiWorld w;
  UiComponent& main = w.Show("MainUI");
  auto& graph = main.Child<UiGraph>("effect");
  GameObject& effect = w.engine.CreateObject("dazhao");
  Ref<GameObject> effectRef(effect);
  Ref<UiObjectHolder> wrapper(graph.HostObject(Ref<GameObject>(effect)));
  EXPECT_EQ(graph.hostedObject(), &effect);

  wrapper->Dispose();
  EXPECT_FALSE(wrapper);
  EXPECT_EQ(graph.hostedObject(), nullptr);
  w.engine.Step(1.0 / 60);
  EXPECT_FALSE(effectRef);

  // Hosting anew replaces (and destroys) the earlier object; disposing the UI destroys the last one.
  GameObject& one = w.engine.CreateObject("hudun");
  GameObject& two = w.engine.CreateObject("hudun");
  Ref<GameObject> oneRef(one), twoRef(two);
  graph.HostObject(Ref<GameObject>(one));
  graph.HostObject(Ref<GameObject>(two));
  w.engine.Step(1.0 / 60);
  EXPECT_FALSE(oneRef);
  EXPECT_TRUE(twoRef);
  main.Dispose();
  w.engine.Step(1.0 / 60);
  EXPECT_FALSE(twoRef);
}

}  // namespace
}  // namespace duv
