#include "content/devpanels/DevPanels.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/devui/DevUi.h"

namespace content {

namespace {

// What a tester reads on one panel; the values' labels are the keys they tune.
struct PanelLook {
  const char* behaviour;  // also the object's name, which the behaviour finds its widgets by
  const char* opener;
  const char* title;
  const char* firstValue;
  const char* secondValue;
  duv::Vec2 openerAt;  // window points
  duv::Vec2 panelAt;
};

void BuildTuningPanel(duv::Engine& engine, duv::DevUi& devui, const PanelLook& look) {
  duv::GameObject& object = engine.CreateObject(look.behaviour);
  const std::string name = look.behaviour;

  duv::DevSheet& opener = devui.AddSheet(name, &object);
  opener.position = look.openerAt;
  opener.AddButton("btn_peizhi", look.opener);

  duv::DevSheet& panel = devui.AddSheet(name + "/peizhi_UI", &object);
  panel.SetTitle(look.title);
  panel.position = look.panelAt;
  // One row a value: minus, plus, then the input labelled with its key.
  panel.AddButton("btn_d_jian", "-");
  panel.AddButton("btn_d_add", "+").sameLine = true;
  panel.AddTextInput("txt_diren", look.firstValue).sameLine = true;
  panel.AddButton("btn_p_jian", "-");
  panel.AddButton("btn_p_add", "+").sameLine = true;
  panel.AddTextInput("txt_player", look.secondValue).sameLine = true;
  panel.AddButton("btn_reset", "reset");
  panel.AddButton("btn_apply", "apply").sameLine = true;
  panel.AddButton("btn_close", "close").sameLine = true;

  if (!object.AddComponent(look.behaviour))
    engine.log().Warning(std::string("developer panel without its behaviour: ") + look.behaviour +
                         " is not registered");
}

}  // namespace

void BuildDevPanels(duv::Engine& engine) {
  auto* devui = engine.Find<duv::DevUi>();
  if (!devui) {
    engine.log().Warning("no developer panels: the engine has no DevUi");
    return;
  }
  BuildTuningPanel(
      engine, *devui,
      {"TestApply", "forces", "Force tuning", "player_enemy_li", "enemy_player_li", {8, 8}, {8, 48}});
  BuildTuningPanel(
      engine, *devui,
      {"TestApplyScenePlayer", "arena", "Arena tuning", "enemy_number", "scene_size", {104, 8}, {8, 200}});
  if (!engine.CreateObject("Test").AddComponent("Test"))
    engine.log().Warning("developer shortcuts missing: Test is not registered");
}

}  // namespace content
