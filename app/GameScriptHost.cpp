#include "app/GameScriptHost.h"

#include <cmath>
#include <cstdio>

#include "app/AutoplayCommand.h"
#include "app/replay/Recorder.h"
#include "game/ads/AdsManager.h"
#include "game/arena/CameraManage.h"
#include "game/arena/InputManager.h"
#include "game/flow/GameMainUI.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/input/Input.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiText.h"

namespace app {

// Gives a short text for a number: 3.0000000001 becomes 3, and 2.5 goes through 2.5000 back to
// 2.5.
std::string FormatNumber(double v) {
  // The 1e15 limit keeps the value well inside what long long can hold.
  if (std::fabs(v - std::round(v)) < 1e-9 && std::fabs(v) < 1e15)
    return std::to_string(static_cast<long long>(std::round(v)));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.4f", v);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  // 2.00004 is not whole but prints as 2.0000; its zeros go first, then this dot.
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

namespace {
std::string Bool(bool b) {
  return b ? "true" : "false";
}
// Two fixed decimals, so a position reads like (1.00, 0.50, -2.25) and tiny drift rarely shows.
std::string Vector(duv::Vec3 v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return buf;
}
}  // namespace

void GameScriptHost::StepFrame(double dt) {
  game_.Step(dt);
}

duv::Result<void> GameScriptHost::Tap(const std::string& path) {
  duv::UiClickResult r = game_.engine().Get<duv::UiRoot>().Click(path);
  if (!r.clicked) return duv::Error{r.reason};
  return duv::Ok();
}

void GameScriptHost::Press(float x, float y) {
  game_.engine().Get<duv::Input>().PressPointer({x, y});
}
void GameScriptHost::Move(float x, float y) {
  game_.engine().Get<duv::Input>().MovePointer({x, y});
}
void GameScriptHost::Release() {
  game_.engine().Get<duv::Input>().ReleasePointer();
}
void GameScriptHost::Key(const std::string& name) {
  game_.engine().Get<duv::Input>().PressKey(name);
}

// Sets the field's text at once instead of typing letters. False when the path leads nowhere or to
// something that is not an input field.
bool GameScriptHost::TypeText(const std::string& path, const std::string& text) {
  duv::UiObject* o = game_.engine().Get<duv::UiRoot>().FindByPath(path);
  duv::UiInputText* input = o ? o->AsInputText() : nullptr;
  if (!input) return false;
  // Noted with path and text so a recording can set the same field when it is played back.
  if (replay::Recorder* r = game_.recorder())
    r->Note({.kind = replay::Event::Kind::SetText, .text = path, .text2 = text});
  input->SetText(text);
  return true;
}

std::optional<std::string> GameScriptHost::Query(const std::string& kind, const std::string& name,
                                                 std::string* why) {
  duv::Engine& e = game_.engine();
  if (kind == "text" || kind == "visible") {
    duv::UiObject* o = e.Get<duv::UiRoot>().FindByPath(name);
    // A missing object counts as not visible, so this kind gives an answer where text fails.
    if (kind == "visible") return Bool(o && o->visibleInTree());
    if (!o) {
      *why = "no UI object at '" + name + "'";
      return std::nullopt;
    }
    if (duv::UiButton* b = o->AsButton()) return b->title();
    if (duv::UiText* t = o->AsText()) return t->text();
    *why = "'" + name + "' has no text";
    return std::nullopt;
  }
  if (kind == "pref") {
    auto& p = e.Get<duv::Preferences>();
    // The stored type picks the getter, so a script need not know how the value was saved.
    switch (p.TypeOf(name)) {
      case duv::PrefType::String:
        return p.GetString(name);
      case duv::PrefType::Float:
        return FormatNumber(p.GetFloat(name));
      case duv::PrefType::Int:
        return std::to_string(p.GetInt(name));
      case duv::PrefType::None:
        break;
    }
    return std::string("0");  // an absent key reads 0, as the game reads it
  }
  if (kind == "state") return State(name, why);
  *why = "unknown kind '" + kind + "' (text, visible, pref or state)";
  return std::nullopt;
}

std::optional<std::string> GameScriptHost::State(const std::string& name, std::string* why) {
  duv::Engine& e = game_.engine();
  game::GameMainUI* hub = game::GameMainUI::GetInstance(game_.engine());
  game::InputManager* steering = game::InputManager::GetInstance(game_.engine());
  auto& ads = e.Get<duv::SimulatedAdNetwork>();
  if (name == "timeScale") return FormatNumber(e.time().timeScale());
  if (name == "camera.fov") {
    duv::Camera* cam = e.mainCamera();
    return cam ? std::optional(FormatNumber(cam->fieldOfView)) : std::nullopt;
  }
  if (name == "ads.banner") return Bool(ads.Screen().bannerDisplayed);
  if (name == "ads.onScreen") return Bool(ads.Screen().shown.has_value());
  if (name == "ads.rewardReady") return Bool(game::AdsManager::RewardVideoReady(e));
  if (name == "ads.fullReady") {
    const game::AdsManager* client = game::AdsManager::GetInstance(e);
    return Bool(client && client->flags().fullVideoAdLoadSuccess.load());
  }
  if (name == "ads.splashShown") {
    for (const auto& show : ads.Shows())
      if (show.kind == duv::AdKind::Splash) return Bool(true);
    return Bool(false);
  }
  if (name == "isBattle") return Bool(steering && steering->isBattle);
  if (!hub) {
    *why = "the main scene is not loaded yet";
    return std::nullopt;
  }
  if (name == "enemy_total_number") return std::to_string(hub->enemy_total_number);
  if (name == "fire_enemy_number") return std::to_string(hub->fire_enemy_number);
  if (name == "player_level") return std::to_string(hub->playerDatas.player_level);
  if (name == "bots") return std::to_string(hub->enemy_list.size());
  if (name == "arena.scale") {
    duv::GameObject* a = hub->play_scene.get();
    return a ? std::optional(FormatNumber(a->transform().localScale().x)) : std::nullopt;
  }
  duv::GameObject* player = hub->player.get();
  if (name == "player.scale")
    return player ? std::optional(FormatNumber(player->transform().localScale().x)) : std::nullopt;
  if (name == "player.position")
    return player ? std::optional(Vector(player->transform().position())) : std::nullopt;
  if (name == "player.velocity") {
    auto* body = player ? player->GetComponent<duv::RigidBody>() : nullptr;
    return body ? std::optional(Vector(body->velocity())) : std::nullopt;
  }
  if (name == "camera.follow") {
    auto* cam = game::CameraManage::GetInstance(game_.engine());
    return Bool(cam && cam->isFollowPlayer);
  }
  // bot.N.position / bot.N.active, N from 0 in spawn order.
  if (name.rfind("bot.", 0) == 0) {
    auto dot = name.find('.', 4);
    std::string index = name.substr(4, dot == std::string::npos ? std::string::npos : dot - 4);
    std::string what = dot == std::string::npos ? "" : name.substr(dot + 1);
    char* end = nullptr;
    long n = std::strtol(index.c_str(), &end, 10);
    if (end && *end == '\0' && n >= 0 && n < static_cast<long>(hub->enemy_list.size())) {
      duv::GameObject* bot = hub->enemy_list[static_cast<std::size_t>(n)].get();
      if (what == "active") return Bool(bot && bot->activeInHierarchy());
      if (what == "position" && bot) return Vector(bot->transform().position());
    }
  }
  *why = "no state named '" + name + "'";
  return std::nullopt;
}

duv::Result<void> GameScriptHost::Command(const std::string& verb, const std::string& rest) {
  duv::Engine& e = game_.engine();
  if (verb == "ads") {
    auto& ads = e.Get<duv::SimulatedAdNetwork>();
    if (rest == "fill on") {
      ads.SetFillRate(1);
    } else if (rest == "fill off") {
      ads.SetFillRate(0);
    } else if (rest == "close") {
      ads.CloseShownAd();
    } else {
      return duv::Error{"ads wants 'fill on', 'fill off' or 'close'"};
    }
    return duv::Ok();
  }
  if (verb == "autoplay") return AutoplayUntil(game_, rest);
  if (verb == "screenshot") {
    duv::Renderer* r = game_.renderer();
    if (rest.empty()) return duv::Error{"screenshot wants a file name"};
    if (!r || r->isHeadless())
      return duv::Error{"screenshot needs a window (run the script without --headless)"};
    if (!r->SaveScreenshot(rest)) return duv::Error{"cannot write the screenshot " + rest};
    return duv::Ok();
  }
  return duv::Error{""};  // not a command of this host
}

}  // namespace app
