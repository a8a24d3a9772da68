// GameMainUI: the boost offer panel "teshu_ui" (impact force, recoil, size), its three buttons, the rewards
// that activate a boost after a video, and the boost's effect on the player's top.
#include <memory>
#include <string>

#include "game/ads/AdsPangleManager.h"
#include "game/data/DataEvets.h"
#include "game/data/DataInfos.h"
#include "game/data/ItemAssets.h"
#include "game/flow/GameMainUI.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/UiGraph.h"
#include "platform/ui/UiPicture.h"

namespace game {

// One opening of the panel. Its three tap handlers hold it, so a later opening, which replaces the handlers,
// also lets go of this one.
struct BoostOffer {
  duv::Ref<duv::UiObjectHolder> wrapper;  // hosts the panel's 3D effect in "effect"; none for the size boost
  duv::Ref<duv::GameObject> effect;       // the hosted effect object
  duv::Ref<GameMainUI> owner;

  // Disposing the wrapper destroys the panel's effect.
  void DisposeWrapper() {
    if (duv::UiObjectHolder* w = wrapper.get()) w->Dispose();
  }
};

namespace {

constexpr const char* kInfo = "skilll";
constexpr int kGateMax = 60;  // a draw of 1 to 100 at or below this keeps the panel shut: 40 % open it

void SendEvent(duv::Engine& engine, const char* evt) {
  if (AdsPangleManager* ads = AdsPangleManager::Instance(engine)) ads->GameSendTestEvent(evt, kInfo);
}

void ShowReward(duv::Engine& engine, const char* event) {
  if (AdsPangleManager* ads = AdsPangleManager::Instance(engine)) ads->GameShowReward(event);
}

struct PanelEffect {
  const char* path;
  duv::Vec3 position;
  float scale;
  duv::Vec3 rotation;
};
constexpr PanelEffect kPanelZjl{"Effect/dazhao", {2.1f, -3, -13.9f}, 24, {0, 180, 0}};
constexpr PanelEffect kPanelHzl{"Effect/hudun", {2.1f, -13.2f, -13.9f}, 400, {0, 100, -45}};

// Creates the effect, places it in the graph's space and hosts it there; the record keeps the wrapper.
void HostPanelEffect(duv::Engine& engine, duv::UiComponent& panel, const PanelEffect& fx, BoostOffer& offer) {
  duv::GameObject* obj = engine.Instantiate(fx.path);
  if (!obj) return;
  duv::Transform& t = obj->transform();
  t.SetLocalPosition(fx.position);
  t.SetLocalScale(duv::Vec3::One() * fx.scale);
  t.SetLocalEulerAngles(fx.rotation);
  offer.effect = obj;
  if (auto* graph = panel.GetChild<duv::UiGraph>("effect")) offer.wrapper = &graph->HostObject(obj);
}

}  // namespace

void GameMainUI::ShowTeShuUI() {
  OpenBoostOffer(0, true);
}

void GameMainUI::ShowTeShuUIiOS(int _type) {
  OpenBoostOffer(_type, false);
}

void GameMainUI::OpenBoostOffer(int chosenType, bool gated) {
  duv::Engine& e = engine();
  auto& prefs = e.Get<duv::Preferences>();

  // Every call cancels a boost taken earlier, whether or not the panel then opens.
  isSkill_tj = false;
  isSkill_zjl = false;
  isSkill_hzl = false;
  add_effect.clear();

  if (gated && e.random().Range(1, 101) <= kGateMax) return;

  auto offer = std::make_shared<BoostOffer>();
  offer->owner = this;
  offer_ = offer;

  SendEvent(e, "show_skill_ui");

  duv::UiComponent* panel = teshu_ui.get();
  if (!panel) return;
  panel->SetVisible(true);
  const std::string topIcon = TopIcon(prefs.GetInt(DataInfos::DuvUveSelect));
  if (auto* icon = panel->GetChild<duv::UiLoader>("icon")) icon->SetUrl(topIcon);
  auto* icon1 = panel->GetChild<duv::UiLoader>("icon1");
  if (icon1) {
    icon1->SetUrl(topIcon);
    icon1->SetScale(1, 1);
  }

  _show_type = gated ? e.random().Range(1, 4) : chosenType;

  duv::UiController* c1 = panel->GetController("c1");
  auto page = [&](const char* key) {
    if (c1) c1->SetSelectedIndex(prefs.GetInt(key) != 0 ? 1 : 0);
  };
  auto decs = [&](const char* text) {
    if (auto* d = panel->GetChild<duv::UiText>("decs")) d->SetText(text);
  };
  switch (_show_type) {
    case 1:
      HostPanelEffect(e, *panel, kPanelZjl, *offer);
      decs("最大撞击力");
      SendEvent(e, "skill_zjl_total");
      page(DataInfos::Skill_zhuangjili);
      break;
    case 2:
      page(DataInfos::Skill_houzuoli);
      decs("最小后坐力");
      HostPanelEffect(e, *panel, kPanelHzl, *offer);
      SendEvent(e, "skill_hzl_total");
      break;
    case 3:
      page(DataInfos::Skill_tiji);
      if (icon1) icon1->SetScale(1.7f, 1.7f);
      decs("最大体积");
      SendEvent(e, "skill_tj_total");
      break;
    default:
      break;
  }

  // Each handler reads _show_type when it runs and acts on the record of this opening.
  auto hidePanel = [](GameMainUI& hub) {
    if (duv::UiComponent* p = hub.teshu_ui.get()) p->SetVisible(false);
  };

  if (duv::UiButton* use = _btn_use.get())
    use->onClick.Set([offer, hidePanel] {
      GameMainUI* hub = offer->owner.get();
      if (!hub) return;
      auto& store = hub->engine().Get<duv::Preferences>();
      switch (hub->_show_type) {
        case 1:
          hub->engine().log().Info("<color=red>撞击力============</color>" +
                                   std::to_string(hub->engine().time().time()));
          hub->add_effect = "dazhao";
          store.SetInt(DataInfos::Skill_zhuangjili, 1);
          hidePanel(*hub);
          hub->isSkill_zjl = true;
          offer->DisposeWrapper();
          break;
        case 2:
          hub->add_effect = "hudun";
          store.SetInt(DataInfos::Skill_houzuoli, 1);
          hidePanel(*hub);
          hub->isSkill_hzl = true;
          offer->DisposeWrapper();
          break;
        case 3:
          store.SetInt(DataInfos::Skill_tiji, 1);
          hidePanel(*hub);
          hub->isSkill_tj = true;
          break;
        default:
          break;
      }
    });

  if (duv::UiButton* ads = _btn_ads.get())
    ads->onClick.Set([offer] {
      GameMainUI* hub = offer->owner.get();
      if (!hub) return;
      // The panel stays up: the reward handler hides it when the video's reward arrives. The effect is named
      // only then too: a video refused, failed or followed by "btn_not" leaves the top without it.
      switch (hub->_show_type) {
        case 1:
          SendEvent(hub->engine(), "skil_get_not_total");
          SendEvent(hub->engine(), "skill_get_total");
          ShowReward(hub->engine(), DataEvets::skill_zjl_get);
          offer->DisposeWrapper();
          break;
        case 2:
          SendEvent(hub->engine(), "skil_get_not_total");
          SendEvent(hub->engine(), "skill_get_total");
          ShowReward(hub->engine(), DataEvets::skill_hzl_get);
          offer->DisposeWrapper();
          break;
        case 3:
          SendEvent(hub->engine(), "skill_get_total");
          SendEvent(hub->engine(), "skil_get_not_total");
          ShowReward(hub->engine(), DataEvets::skill_tj_get);
          break;
        default:
          break;
      }
    });

  if (duv::UiButton* no = _btn_not.get())
    no->onClick.Set([offer, hidePanel] {
      GameMainUI* hub = offer->owner.get();
      if (!hub) return;
      hub->add_effect.clear();  // declined: nothing of this offer goes on the top
      duv::Log& log = hub->engine().log();
      switch (hub->_show_type) {
        case 1:
          log.Info(" 撞击力 _show_type==" + std::to_string(1));
          SendEvent(hub->engine(), "skil_get_not_total");
          SendEvent(hub->engine(), "skill_not_total");
          SendEvent(hub->engine(), "skill_zjl_not");
          hidePanel(*hub);
          offer->DisposeWrapper();
          break;
        case 2:
          log.Info(" 护盾 _show_type==" + std::to_string(2));
          SendEvent(hub->engine(), "skil_get_not_total");
          SendEvent(hub->engine(), "skill_not_total");
          SendEvent(hub->engine(), "skill_hzl_not");
          hidePanel(*hub);
          offer->DisposeWrapper();
          break;
        case 3:
          log.Info(" 体积 _show_type==" + std::to_string(3));
          SendEvent(hub->engine(), "skill_not_total");
          SendEvent(hub->engine(), "skill_tj_not");
          SendEvent(hub->engine(), "skil_get_not_total");
          hidePanel(*hub);
          break;
        default:
          break;
      }
    });
}

void GameMainUI::OnFinishZJL() {
  isSkill_zjl = true;
  add_effect = "dazhao";
  if (duv::UiComponent* p = teshu_ui.get()) p->SetVisible(false);
  OnAddEffect();
}

void GameMainUI::OnFinishhzl() {
  isSkill_hzl = true;
  add_effect = "hudun";
  if (duv::UiComponent* p = teshu_ui.get()) p->SetVisible(false);
  OnAddEffect();
}

void GameMainUI::OnFinishtj() {
  isSkill_tj = true;
  if (duv::UiComponent* p = teshu_ui.get()) p->SetVisible(false);
}

void GameMainUI::OnAddEffect() {
  duv::Engine& e = engine();
  e.log().Info("add_effect========" + add_effect);
  duv::GameObject* top = player.get();
  if (!top || add_effect.empty()) return;
  duv::GameObject* fx = e.Instantiate("Effect/" + add_effect, top);
  if (!fx) return;
  fx->transform().SetLocalPosition({0, 0, 0});
  fx->transform().SetLocalScale(duv::Vec3::One() * (add_effect == "dazhao" ? 0.053f : 0.8f));
}

}  // namespace game
