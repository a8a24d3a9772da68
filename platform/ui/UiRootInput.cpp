// UiRoot: hit testing, taps and clicks.
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/UiList.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiText.h"

namespace duv {

namespace {

// A swipe this far along a paged list's axis (as a share of its page) turns the page instead of clicking.
constexpr float kSwipeShare = 0.15f;

UiObject* Hit(UiObject& obj, const UiPlacement& parentToRoot, Vec2 p) {
  if (!obj.displayed() || !obj.touchable() || obj.isDisposed()) return nullptr;
  UiPlacement m = parentToRoot.Then(obj.placement());
  auto within = [&](const UiRect& r) {
    Vec2 a = m.Apply({r.x, r.y}), b = m.Apply({r.x + r.width, r.y + r.height});
    return UiRect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)}.Contains(
        p);
  };
  const bool inside = within({0, 0, obj.width(), obj.height()});
  // The margin a small object's smallest hit size adds round its box always takes taps for it.
  const bool inMargin = !inside && within(obj.hitRect());
  if (UiComponent* c = obj.AsComponent()) {
    if (c->clipsChildren() && !inside) return inMargin ? &obj : nullptr;
    for (std::size_t i = c->numChildren(); i-- > 0;)
      if (UiObject* h = Hit(c->GetChildAt(i), m, p)) return h;
    return (c->opaque() && inside) || inMargin ? &obj : nullptr;
  }
  return inside || inMargin ? &obj : nullptr;
}

}  // namespace

UiObject* UiRoot::HitTest(Vec2 rootPoint) const {
  for (std::size_t i = view_->numChildren(); i-- > 0;)
    if (UiObject* h = Hit(view_->GetChildAt(i), UiPlacement{}, rootPoint)) return h;
  return nullptr;
}

// Climbs from the hit object to the nearest one that takes clicks, so hitting an icon inside a
// button finds the button.
UiObject* UiRoot::ClickTarget(UiObject* hit) {
  for (UiObject* o = hit; o; o = o->parent())
    if (o->TakesClicks()) return o;
  return nullptr;
}

// Clicks as a tap at the object's centre would, and gives a reason when such a tap could not reach
// it.
UiClickResult UiRoot::Click(std::string_view path) {
  UiObject* obj = FindByPath(path);
  std::string p(path);
  if (!obj) return {false, "no UI object at '" + p + "'"};
  if (!obj->onStage()) return {false, "'" + p + "' is not on the screen"};
  if (!obj->visibleInTree()) return {false, "'" + p + "' is hidden"};
  // Parents count too, because hit testing never looks inside an untouchable one.
  for (UiObject* o = obj; o; o = o->parent())
    if (!o->touchable()) return {false, "'" + p + "' is not touchable"};
  UiObject* target = ClickTarget(obj);
  if (!target) return {false, "'" + p + "' has nothing to click"};
  Vec2 centre = obj->worldRect().Center();
  UiObject* hit = HitTest(centre);
  // Compares click targets rather than hit objects, so a label lying over the centre of its own
  // button does not count as covering it.
  if (ClickTarget(hit) != target) {
    if (!hit) return {false, "'" + p + "' is outside what is shown of it"};
    return {false, "'" + p + "' is covered by '" + hit->path() + "'"};
  }
  if (clickTap_) clickTap_(path);
  DispatchScope scope(*this);
  // Focus is dropped before the click fires, so a handler that sets focus keeps it.
  if (target->AsInputText() == nullptr) SetFocus(nullptr);
  target->FireClick();
  return {true, ""};
}

UiClickResult UiRoot::TapAt(Vec2 rootPoint) {
  DispatchScope scope(*this);
  Press(rootPoint);
  // Kept here because Release clears pressTarget_. Both calls use the same point, so the movement
  // is 0 and cannot count as a swipe.
  Ref<UiObject> target = pressTarget_;
  Release(rootPoint);
  if (!target) return {false, "nothing to click there"};
  return {true, ""};
}

void UiRoot::Press(Vec2 p) {
  UiObject* hit = HitTest(p);
  UiObject* target = ClickTarget(hit);
  pressTarget_ = Ref<UiObject>(target);
  pressPoint_ = p;
  pressed_ = true;
  pressList_.Reset();
  // Remembers the nearest paged list around the hit object, even when nothing there takes clicks,
  // so a swipe can start on a plain row.
  for (UiObject* o = hit; o; o = o->parent())
    if (UiList* l = o->AsList(); l && l->pageMode()) {
      pressList_ = Ref<UiList>(l);
      break;
    }
  if (!target || !target->AsInputText()) SetFocus(nullptr);
}

void UiRoot::Release(Vec2 p) {
  if (!pressed_) return;
  pressed_ = false;
  // The press is cleared before any handler runs, so a handler that starts a new press does not
  // have it wiped afterwards.
  Ref<UiObject> pressed = pressTarget_;
  pressTarget_.Reset();
  if (UiList* list = pressList_.get()) {
    pressList_.Reset();
    bool row = list->layout() == UiListLayout::SingleRow;
    float moved = row ? p.x - pressPoint_.x : p.y - pressPoint_.y;
    UiPlacement m = list->rootPlacement();
    // The movement is in root units, so the page is scaled to match: a list 400 wide at scale 0.5
    // has a page of 200 and turns beyond 30.
    float page = row ? list->width() * std::abs(m.scale.x) : list->height() * std::abs(m.scale.y);
    if (page > 0 && std::abs(moved) > page * kSwipeShare) {
      list->ScrollPages(moved < 0 ? 1 : -1);
      return;
    }
  }
  UiObject* target = ClickTarget(HitTest(p));
  // Fires only when press and release share a target; sliding off before letting go cancels the
  // click.
  if (target && target == pressed.get()) target->FireClick();
}

void UiRoot::HandlePointer() {
  Input* in = engine_->Find<Input>();
  if (!in) return;
  // Converts pointer positions to root units: 300 at a scale factor of 1.5 becomes 200.
  auto toRoot = [&](Vec2 v) { return Vec2{v.x / scaleFactor_, v.y / scaleFactor_}; };
  bool down = in->pointerWentDown(), up = in->pointerReleased();
  if (down && up && in->pointerIsDown()) {
    // Released an earlier press, then pressed again, within one frame.
    Release(toRoot(in->releasePosition()));
    Press(toRoot(in->pressPosition()));
    return;
  }
  // When both happen in one frame and the pointer is now up, it is a whole tap: the press must
  // come first to give the release its target.
  if (down) Press(toRoot(in->pressPosition()));
  if (up) Release(toRoot(in->releasePosition()));
}

}  // namespace duv
