#include "platform/ui/UiObject.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiComponent.h"
#include "platform/ui/UiGraph.h"
#include "platform/ui/UiList.h"
#include "platform/ui/UiPicture.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiWindow.h"

namespace duv {

UiObject::UiObject(UiKind kind) : kind_(kind) {}

UiObject::~UiObject() = default;

void UiObject::SetPosition(float x, float y, float z) {
  x_ = x;
  y_ = y;
  z_ = z;
}

void UiObject::SetSize(float width, float height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  OnSizeChanged();
}

void UiObject::SetScale(float sx, float sy) {
  scale_ = {sx, sy};
}

UiRect UiObject::hitRect() const {
  const float w = std::max(width_, minHitSize_.x), h = std::max(height_, minHitSize_.y);
  return {(width_ - w) * 0.5f, (height_ - h) * 0.5f, w, h};
}

void UiObject::SetSortingOrder(int order) {
  if (order == sortingOrder_) return;
  sortingOrder_ = order;
  if (parent_) parent_->ResortChild(*this);
}

UiRoot& UiObject::root() const {
  if (!root_) throw UiError("UI object '" + name_ + "' was not made by a UiRoot");
  return *root_;
}

void UiObject::RemoveFromParent() {
  if (parent_) parent_->RemoveChild(*this);
}

void UiObject::MarkDisposed() {
  if (disposed_) return;
  // Set before OnDisposing, so a Dispose call made from there returns at once. Children are marked
  // afterwards and stay in the tree, which is why OnDisposing still finds them alive.
  disposed_ = true;
  lifeToken()->alive = false;
  OnDisposing();
  if (auto* c = dynamic_cast<UiComponent*>(this))
    for (auto& ch : c->children_) ch->MarkDisposed();
}

void UiObject::Dispose() {
  if (disposed_) return;
  // The root's own view is never disposed this way; it is only emptied.
  if (root_ && this == &root_->view()) {
    root_->DisposeChildren();
    return;
  }
  UiRoot* root = root_;
  MarkDisposed();
  if (!root) return;
  if (auto owned = root->Detach(*this)) root->Bury(std::move(owned));
}

bool UiObject::onStage() const {
  if (!root_) return false;
  const UiObject* o = this;
  while (o->parent_) o = o->parent_;
  return o == &root_->view();
}

bool UiObject::visibleInTree() const {
  if (!onStage()) return false;
  for (const UiObject* o = this; o; o = o->parent_)
    if (!o->displayed()) return false;
  return true;
}

float UiObject::worldAlpha() const {
  float a = 1;
  for (const UiObject* o = this; o; o = o->parent_) a *= o->alpha_;
  return a;
}

UiPlacement UiObject::placement() const {
  Vec2 p{pivot_.x * width_, pivot_.y * height_};
  float edge = 0;
  if (edge_ != UiEdge::None && root_) {
    const UiRect w = root_->windowExtent();
    edge = edge_ == UiEdge::Top ? w.y : w.y + w.height - root_->height();
  }
  return {scale_, {x_ + p.x - scale_.x * p.x, y_ + edge + p.y - scale_.y * p.y}};
}

UiPlacement UiObject::rootPlacement() const {
  UiPlacement m = placement();
  for (const UiObject* o = parent_; o; o = o->parent_) m = o->placement().Then(m);
  return m;
}

UiRect UiObject::worldRect() const {
  UiPlacement m = rootPlacement();
  Vec2 a = m.Apply({0, 0}), b = m.Apply({width_, height_});
  // A negative scale swaps the corners; min and abs keep the size positive.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

std::string UiObject::path() const {
  std::vector<const UiObject*> chain;
  for (const UiObject* o = this; o && (!root_ || o != &root_->view()); o = o->parent_) {
    const auto* w = o->parent_ ? dynamic_cast<const UiWindow*>(o->parent_) : nullptr;
    // A button "ok" in the pane of window "Shop" is "Shop/ok", and the pane itself gets its
    // window's path.
    if (w && w->contentPane() == o) continue;
    chain.push_back(o);
  }
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!out.empty()) out += '/';
    out += (*it)->name_;
  }
  return out;
}

void UiObject::MakeFullScreen() {
  SetSize(root().width(), root().height());
}

void UiObject::TieSizeToRoot() {
  root().TieSize(*this);
}

void UiObject::FireClick() {
  if (disposed_) return;
  UiRoot* root = root_;
  if (!root) {
    OnClicked();
    onClick.Call();
    return;
  }
  const std::int64_t frame = root->engine().time().frameCount();
  if (frame == lastClickFrame_) return;
  // Stored before the handlers run, so a handler that fires this object's click again is dropped
  // too.
  lastClickFrame_ = frame;
  UiRoot::DispatchScope scope(*root);
  // The path is taken before any handler runs, since a handler may move or dispose the object.
  // OnClicked may dispose it as well, so that is checked before onClick and again through the
  // predicate.
  root->RunHandler(
      [this] {
        OnClicked();
        if (disposed_) return;
        onClick.Call([this] { return !disposed_; });
      },
      [where = path()] { return "click handler of \"" + where + "\""; });
}

// The casts accept derived kinds too: a UiList is also a component here.
UiComponent* UiObject::AsComponent() {
  return dynamic_cast<UiComponent*>(this);
}
UiButton* UiObject::AsButton() {
  return dynamic_cast<UiButton*>(this);
}
UiWindow* UiObject::AsWindow() {
  return dynamic_cast<UiWindow*>(this);
}
UiList* UiObject::AsList() {
  return dynamic_cast<UiList*>(this);
}
UiText* UiObject::AsText() {
  return dynamic_cast<UiText*>(this);
}
UiInputText* UiObject::AsInputText() {
  return dynamic_cast<UiInputText*>(this);
}
UiLoader* UiObject::AsLoader() {
  return dynamic_cast<UiLoader*>(this);
}
UiImage* UiObject::AsImage() {
  return dynamic_cast<UiImage*>(this);
}
UiGraph* UiObject::AsGraph() {
  return dynamic_cast<UiGraph*>(this);
}
UiProgressBar* UiObject::AsProgressBar() {
  return dynamic_cast<UiProgressBar*>(this);
}

}  // namespace duv
