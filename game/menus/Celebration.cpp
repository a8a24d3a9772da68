#include "game/menus/Celebration.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UiGraph.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiText.h"

namespace game {

namespace {

constexpr int kCoins = 9;
constexpr int kStars = 10;
// Each coin leaves a little after the one before it and takes this share of the whole to arrive.
constexpr float kCoinStagger = 0.045f;
constexpr float kCoinFlight = 0.5f;
// Above every window and toast.
constexpr int kLayerOrder = 1000;

float Clamp01(float t) {
  return std::clamp(t, 0.0f, 1.0f);
}
float EaseOut(float t) {
  return 1 - (1 - t) * (1 - t);
}
// A scale that jumps up and settles back: 1 at both ends, `peak` a quarter of the way.
float Punch(float t, float peak) {
  if (t <= 0 || t >= 1) return 1;
  if (t < 0.25f) return 1 + (peak - 1) * EaseOut(t / 0.25f);
  const float back = (t - 0.25f) / 0.75f;
  return 1 + (peak - 1) * (1 - back) * std::cos(back * duv::kPi * 1.5f) * (1 - back);
}

struct Punched {
  duv::Ref<duv::UiObject> object;
  duv::Vec2 scale, pivot;
  float start, length, peak;  // shares of the whole
};

struct Flyer {
  duv::Ref<duv::UiObject> object;
  duv::Vec2 from, scatter, to;
  float start;
  // When set, `to` follows this object's centre (a counter on a screen that is still coming back).
  duv::Ref<duv::UiObject> target;
};

}  // namespace

duv::Vec2 RootCentre(const duv::UiObject& object) {
  return object.LocalToRoot({object.width() / 2, object.height() / 2});
}

// A number that counts up over a counter while coins land on it; the counter itself is hidden meanwhile and
// keeps the text it was given.
struct Ticker {
  duv::Ref<duv::UiText> counter, shown;
  long long from = 0, to = 0;
  float start = 0, length = 1;  // shares of the whole
  float alpha = 1;              // the counter's own
};

// A scrap of confetti: it falls from above the screen, sways and flips (its width turns about its middle).
struct Scrap {
  duv::Ref<duv::UiObject> object;
  duv::Vec2 from;
  float fall, sway, flip, start;  // pixels over the whole, pixels, turns over the whole, share of the whole
};

struct Celebration::State {
  duv::Ref<duv::UiComponent> layer;
  std::vector<Scrap> confetti;
  duv::Ref<duv::UiText> stamp;
  std::optional<Ticker> ticker;
  duv::Ref<duv::UiGraph> flash;
  duv::Vec2 centre;
  float flashSize = 0;
  std::vector<Flyer> stars, coins;
  std::vector<Punched> punched;
  duv::UiTween tween;
  bool done = false;

  void Step(float t) {
    if (!layer) return Finish();
    if (flash) {
      // A glowing ring that opens out of the picture and thins away.
      const float f = Clamp01(t / 0.45f);
      const float size = flashSize * (0.35f + 0.9f * EaseOut(f));
      flash->SetSize(size, size);
      flash->SetPosition(centre.x - size / 2, centre.y - size / 2);
      duv::UiStyle look = flash->style();
      look.radius = size / 2;
      look.outlineWidth = 6 + 22 * (1 - f);
      flash->SetStyle(look);
      flash->SetAlpha(1 - f * f);
    }
    for (Flyer& s : stars) {
      if (!s.object) continue;
      const float f = Clamp01((t - s.start) / 0.55f);
      const duv::Vec2 p = s.from + s.scatter * EaseOut(f);
      s.object->SetPosition(p.x - s.object->width() / 2, p.y - s.object->height() / 2);
      // Sparks shrink away rather than fade, so they stay bright on the dark panels.
      const float k = f <= 0 ? 0 : 1 - f;
      s.object->SetScale(k, k);
    }
    for (Flyer& c : coins) {
      if (!c.object) continue;
      const float f = (t - c.start) / kCoinFlight;
      c.object->SetVisible(f > 0 && f < 1);
      if (f <= 0 || f >= 1) continue;
      if (c.target) c.to = layer->RootToLocal(RootCentre(*c.target));
      // A short hop out of the burst, then a swoop that speeds up into the counter.
      const duv::Vec2 out = c.from + c.scatter * EaseOut(Clamp01(f / 0.3f));
      const float g = Clamp01((f - 0.3f) / 0.7f);
      const duv::Vec2 p = out + (c.to - out) * (g * g);
      c.object->SetPosition(p.x - c.object->width() / 2, p.y - c.object->height() / 2);
      const float s = 1 - 0.35f * g;
      c.object->SetScale(s, s);
    }
    for (Punched& p : punched) {
      if (!p.object) continue;
      const float s = Punch((t - p.start) / p.length, p.peak);
      p.object->SetScale(p.scale.x * s, p.scale.y * s);
    }
    for (Scrap& c : confetti) {
      if (!c.object) continue;
      const float f = Clamp01((t - c.start) / (1 - c.start));
      c.object->SetPosition(c.from.x + c.sway * std::sin(f * duv::kPi * 3 + c.from.y),
                            c.from.y + c.fall * (0.35f * f + 0.65f * f * f));
      c.object->SetScale(std::cos(f * c.flip * 2 * duv::kPi), 1);
      c.object->SetAlpha(1 - Clamp01((f - 0.8f) / 0.2f));
    }
    if (stamp) {
      // Slammed down from three times its size, held, then gone with the coins.
      const float in = Clamp01(t / 0.18f), out = Clamp01((t - 0.75f) / 0.25f);
      const float s = 1 + 2 * (1 - in) * (1 - in);
      stamp->SetScale(s, s);
      stamp->SetAlpha(in * (1 - out));
    }
    if (ticker && ticker->counter && ticker->shown) {
      const duv::UiRect r = ticker->counter->worldRect();
      const duv::Vec2 at = layer->RootToLocal({r.x, r.y});
      ticker->shown->SetPosition(at.x, at.y);
      const float f = Clamp01((t - ticker->start) / ticker->length);
      const long long n =
          ticker->from + static_cast<long long>(std::llround((ticker->to - ticker->from) * f));
      ticker->shown->SetText(std::to_string(n));
    }
  }

  void Finish() {
    if (done) return;
    done = true;
    tween.Kill();
    for (Punched& p : punched) {
      if (!p.object) continue;
      p.object->SetScale(p.scale.x, p.scale.y);
      p.object->SetPivot(p.pivot.x, p.pivot.y);
    }
    punched.clear();
    confetti.clear();
    if (ticker && ticker->counter) ticker->counter->SetAlpha(ticker->alpha);
    ticker.reset();
    stars.clear();
    coins.clear();
    if (duv::UiComponent* l = layer.get()) l->Dispose();
  }
};

namespace {

// Every celebration plays on an overlay of its own over the whole screen, above every window, that takes no
// taps.
std::shared_ptr<Celebration::State> NewCelebrationState(duv::UiRoot& ui) {
  auto st = std::make_shared<Celebration::State>();
  duv::UiComponent& layer = ui.Create<duv::UiComponent>();
  layer.SetName(Celebration::kLayerName);
  layer.SetTouchable(false);
  layer.SetSortingOrder(kLayerOrder);
  ui.AddChild(layer);
  layer.MakeFullScreen();
  st->layer = &layer;
  return st;
}

}  // namespace

void Celebration::PlayPurchase(duv::UiRoot& ui, duv::UiObject& picture, duv::UiObject* gold) {
  // The price leaves the counter for the new top, which flashes and jumps as it is revealed.
  Play(ui, &picture, RootCentre(picture), gold, true);
}

void Celebration::PlayPayout(duv::UiRoot& ui, duv::Vec2 from, duv::UiObject* gold, int multiplier,
                             long long countFrom, long long countTo) {
  Play(ui, nullptr, from, gold, false, multiplier, countFrom, countTo);
}

void Celebration::PlayConfetti(duv::UiRoot& ui) {
  Stop();
  auto st = NewCelebrationState(ui);
  duv::UiComponent& layer = *st->layer;
  static constexpr duv::UiColor kColours[] = {{255, 214, 90, 255},
                                              {255, 92, 92, 255},
                                              {80, 200, 255, 255},
                                              {120, 230, 120, 255},
                                              {255, 140, 220, 255}};
  constexpr int kScraps = 48;
  const duv::UiRect window = ui.windowExtent();
  for (int i = 0; i < kScraps; ++i) {
    // Spread by the golden ratio rather than drawn: the celebration never touches the game's random source.
    const float u = std::fmod(0.618034f * static_cast<float>(i) + 0.13f, 1.0f);
    const float v = std::fmod(0.754878f * static_cast<float>(i) + 0.41f, 1.0f);
    auto& scrap = ui.Create<duv::UiGraph>();
    scrap.SetColor(kColours[i % std::size(kColours)]);
    scrap.SetSize(18 + 14 * v, 30 + 16 * u);
    scrap.SetPivot(0.5f, 0.5f);
    scrap.SetTouchable(false);
    layer.AddChild(scrap);
    const duv::Vec2 from{window.x + window.width * u, window.y - 60 - 400 * v};
    st->confetti.push_back(
        {&scrap, from, window.height * (0.8f + 0.4f * v), 30 + 50 * u, 1.5f + 2 * v, 0.25f * v});
  }
  st->Step(0);
  std::weak_ptr<State> weak = st;
  constexpr double kFall = 2.0;
  st->tween = ui.TweenValue({0, 0}, {1, 0}, kFall)
                  .SetEase(duv::Ease::Linear)
                  .OnUpdate([st](duv::Vec2 v) { st->Step(v.x); })
                  .OnComplete([weak] {
                    if (auto s = weak.lock()) s->Finish();
                  });
  state_ = std::move(st);
}

void Celebration::Stop() {
  if (state_) state_->Finish();
  state_.reset();
}

bool Celebration::playing() const {
  return state_ && !state_->done;
}

duv::UiComponent* Celebration::layer() const {
  return playing() ? state_->layer.get() : nullptr;
}

void Celebration::Play(duv::UiRoot& ui, duv::UiObject* picture, duv::Vec2 from, duv::UiObject* gold,
                       bool coinsToPicture, int multiplier, long long countFrom, long long countTo) {
  // A multiplied reward is a bigger moment: more of everything, up to three times.
  const int more = std::clamp(multiplier, 1, 3);
  const int coinCount = kCoins * more, starCount = kStars * more;
  Stop();
  auto st = NewCelebrationState(ui);
  duv::UiComponent& layer = *st->layer;
  st->centre = layer.RootToLocal(from);

  const float base = picture ? std::max(picture->width(), picture->height()) : 420.0f;
  auto& flash = ui.Create<duv::UiGraph>();
  // No fill: the outline alone is a frame, with the new top showing through it.
  duv::UiStyle ring;
  ring.outline = duv::UiColor{255, 214, 90, 255};
  flash.SetStyle(ring);
  flash.SetTouchable(false);
  layer.AddChild(flash);
  st->flash = &flash;
  st->flashSize = base * 1.05f;

  for (int i = 0; i < starCount; ++i) {
    auto& star = ui.Create<duv::UiGraph>();
    star.SetShape(duv::UiGraphShape::Ellipse);
    star.SetColor(i % 2 ? duv::UiColor{255, 255, 255, 255} : duv::UiColor{255, 210, 80, 255});
    const float size = i % 2 ? 22.0f : 34.0f;
    star.SetSize(size, size);
    star.SetTouchable(false);
    star.SetPivot(0.5f, 0.5f);
    star.SetScale(0, 0);
    layer.AddChild(star);
    const float a = 2 * duv::kPi * (i + 0.5f) / starCount;
    const float reach = base * (i % 2 ? 0.62f : 0.78f) * (1 + 0.25f * static_cast<float>(i % more));
    st->stars.push_back({&star, st->centre, {std::cos(a) * reach, std::sin(a) * reach}, {}, 0.02f * (i % 3)});
  }

  if (gold) {
    const duv::Vec2 counter = layer.RootToLocal(RootCentre(*gold));
    const duv::Vec2 start = coinsToPicture ? counter : st->centre;
    const duv::Vec2 end = coinsToPicture ? st->centre : counter;
    for (int i = 0; i < coinCount; ++i) {
      duv::UiComponent& coin = ui.CreateComponent("DuvUve", "CoinGlyph");
      coin.SetTouchable(false);
      coin.SetPivot(0.5f, 0.5f);
      coin.SetVisible(false);
      layer.AddChild(coin);
      const float a = 2 * duv::kPi * i / coinCount + 0.3f;
      const float reach = coinsToPicture ? 70.0f : base * 0.35f;
      st->coins.push_back({&coin,
                           start,
                           {std::cos(a) * reach, std::sin(a) * reach},
                           end,
                           kCoinStagger * static_cast<float>(i) / static_cast<float>(more),
                           coinsToPicture ? nullptr : gold});
    }
    // The counter takes a small punch as the coins leave it or land on it.
    const float first = coinsToPicture ? 0.0f : kCoinFlight * 0.8f;
    st->punched.push_back({gold, gold->scale(), gold->pivot(), first, kCoinStagger * kCoins + 0.2f, 1.25f});
    auto* text = gold->AsText();
    if (!coinsToPicture && countTo > countFrom && text) {
      auto& shown = ui.Create<duv::UiText>();
      shown.SetTouchable(false);
      shown.SetFont(text->font());
      shown.SetFontSize(text->fontSize());
      shown.SetColor(text->color());
      shown.SetStyle(text->style());
      shown.SetAlign(text->align());
      shown.SetVerticalAlign(text->verticalAlign());
      shown.SetAutoSize(duv::UiAutoSize::None);
      shown.SetSize(text->width(), text->height());
      layer.AddChild(shown);
      st->ticker =
          Ticker{text, &shown, countFrom, countTo, first, kCoinStagger * kCoins + 0.1f, text->alpha()};
      text->SetAlpha(0);
    }
  }
  if (multiplier > 1) {
    auto& stamp = ui.Create<duv::UiText>();
    stamp.SetTouchable(false);
    stamp.SetFontSize(150);
    stamp.SetColor(duv::UiColor{255, 214, 90, 255});
    duv::UiStyle ink;
    ink.outline = duv::UiColor{110, 40, 0, 255};
    ink.outlineWidth = 8;
    stamp.SetStyle(ink);
    stamp.SetAlign(duv::UiAlign::Center);
    stamp.SetVerticalAlign(duv::UiVerticalAlign::Middle);
    stamp.SetAutoSize(duv::UiAutoSize::None);
    stamp.SetSize(420, 200);
    stamp.SetPivot(0.5f, 0.5f);
    stamp.SetPosition(st->centre.x - 210, st->centre.y - 100);
    stamp.SetText("x" + std::to_string(multiplier));
    layer.AddChild(stamp);
    st->stamp = &stamp;
  }
  if (picture) st->punched.push_back({picture, picture->scale(), picture->pivot(), 0.0f, 0.45f, 1.22f});
  for (Punched& p : st->punched) p.object->SetPivot(0.5f, 0.5f);

  st->Step(0);
  std::weak_ptr<State> weak = st;
  st->tween = ui.TweenValue({0, 0}, {static_cast<float>(kSeconds), 0}, kSeconds)
                  .SetEase(duv::Ease::Linear)
                  .OnUpdate([st](duv::Vec2 v) { st->Step(v.x / static_cast<float>(kSeconds)); })
                  .OnComplete([weak] {
                    if (auto s = weak.lock()) s->Finish();
                  });
  state_ = std::move(st);
}

}  // namespace game
