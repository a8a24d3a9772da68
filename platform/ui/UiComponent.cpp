#include "platform/ui/UiComponent.h"

#include <algorithm>

#include "platform/ui/UiList.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiText.h"

namespace duv {

UiComponent::~UiComponent() = default;

// Returns the first match in child order. Disposed children may still be in the list and are
// passed over.
UiObject* UiComponent::LookupChild(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name() == name && !c->isDisposed()) return c.get();
  return nullptr;
}

// Walks the path one name at a time: "a/b" finds "a" here and then "b" inside it. The result is
// null when a name is missing or when something before the last name is not a component.
UiObject* UiComponent::GetChild(std::string_view path) const {
  const UiComponent* at = this;
  while (true) {
    auto slash = path.find('/');
    UiObject* found = at->LookupChild(path.substr(0, slash));
    if (!found || slash == std::string_view::npos) return found;
    at = dynamic_cast<const UiComponent*>(found);
    if (!at) return nullptr;
    path = path.substr(slash + 1);
  }
}

void UiComponent::FailChild(std::string_view path, bool wrongKind) const {
  std::string who = name().empty() ? std::string("a component") : "component '" + name() + "'";
  if (!resourceUrl().empty()) who += " (" + resourceUrl() + ")";
  throw UiError(who + (wrongKind ? " has child '" + std::string(path) + "' of another kind than asked for"
                                 : " has no child '" + std::string(path) + "'"));
}

std::unique_ptr<UiObject> UiComponent::TakeChild(UiObject& child) {
  for (auto it = children_.begin(); it != children_.end(); ++it)
    if (it->get() == &child) {
      // Ownership is moved out before the erase, which would otherwise destroy the child.
      auto owned = std::move(*it);
      children_.erase(it);
      owned->parent_ = nullptr;
      return owned;
    }
  return nullptr;
}

// Places the child before the first one with a higher order, so equals stay in the order they were
// added: a new child of order 0 among orders 0, 0, 5 lands at index 2.
void UiComponent::InsertChild(std::unique_ptr<UiObject> child) {
  int order = child->sortingOrder();
  auto at = std::find_if(children_.begin(), children_.end(),
                         [&](const std::unique_ptr<UiObject>& c) { return c->sortingOrder() > order; });
  child->parent_ = this;
  children_.insert(at, std::move(child));
}

// Called for a child whose sorting order may have changed; it also moves behind others of the same
// order. Does nothing if the child is not in this component.
void UiComponent::ResortChild(UiObject& child) {
  if (auto owned = TakeChild(child)) InsertChild(std::move(owned));
}

void UiComponent::AddChild(UiObject& child) {
  if (child.isDisposed() || &child == this) return;
  // An ancestor put inside its own descendant would make a ring of owners, so the whole parent
  // chain is checked before anything is detached.
  for (const UiObject* p = this; p; p = p->parent()) {
    if (p == &child) throw UiError("cannot add UI object '" + child.name() + "' inside itself");
  }
  std::unique_ptr<UiObject> owned = child.hasRoot() ? child.root().Detach(child) : nullptr;
  if (!owned) throw UiError("UI object '" + child.name() + "' is owned by no root and cannot be added");
  InsertChild(std::move(owned));
}

void UiComponent::RemoveChild(UiObject& child) {
  if (child.parent() != this) return;
  // The root takes over ownership, so removal by itself does not destroy the child.
  if (auto owned = TakeChild(child)) root().Keep(std::move(owned));
}

void UiComponent::DisposeChildren() {
  // Disposing a child may change children_ or dispose of its siblings, so the loop runs over
  // references taken beforehand and skips those that have become null.
  std::vector<Ref<UiObject>> all;
  for (auto& c : children_) all.emplace_back(c.get());
  for (auto& r : all)
    if (UiObject* o = r.get()) o->Dispose();
}

UiController* UiComponent::GetController(std::string_view name) const {
  for (const auto& c : controllers_)
    if (c->name() == name) return c.get();
  return nullptr;
}

UiTransition* UiComponent::GetTransition(std::string_view name) const {
  for (const auto& t : transitions_)
    if (t->name() == name) return t.get();
  return nullptr;
}

// The transitions and controllers stay in their vectors, but clearing their life tokens makes
// references to them read as gone from here on.
void UiComponent::OnDisposing() {
  for (auto& t : transitions_) {
    t->Abandon();
    t->lifeToken()->alive = false;
  }
  for (auto& c : controllers_) c->lifeToken()->alive = false;
}

void UiComponent::BindGear(UiObject& target, const UiGearDef& def) {
  Gear g;
  g.target = Ref<UiObject>(target);
  g.controller = def.controller;
  g.hasVisible = def.hasVisible;
  g.visiblePages = def.visiblePages;
  g.position = def.position;
  // The position and text at this moment become the fallback for pages without an entry, so the
  // child must be fully built before it is bound.
  g.defaultPosition = target.position();
  g.text = def.text;
  if (auto* t = target.AsText()) g.defaultText = t->text();
  gears_.push_back(std::move(g));
}

// Brings gears and paged lists in line with the controller's current page. Gears store an index,
// so the controller is first looked up in controllers_; one that is not there is ignored.
void UiComponent::ApplyController(const UiController& controller) {
  int ci = -1;
  for (std::size_t i = 0; i < controllers_.size(); ++i)
    if (controllers_[i].get() == &controller) ci = static_cast<int>(i);
  if (ci < 0) return;
  int page = controller.selectedIndex();
  for (Gear& g : gears_) {
    UiObject* t = g.target.get();
    if (!t || g.controller != ci) continue;
    // The child shows only on listed pages: with pages 0 and 2 listed, page 1 hides it, and an
    // empty list hides it on every page.
    if (g.hasVisible)
      t->gearHidden_ = std::find(g.visiblePages.begin(), g.visiblePages.end(), page) == g.visiblePages.end();
    if (!g.position.empty()) {
      // With an entry of (50, 0) for page 1 and a default of (10, 0), page 1 moves the child to x
      // 50 and page 0 brings it back to 10.
      auto it = g.position.find(page);
      Vec2 p = it != g.position.end() ? it->second : g.defaultPosition;
      t->SetPosition(p.x, p.y);
    }
    if (!g.text.empty())
      if (auto* text = t->AsText()) {
        auto it = g.text.find(page);
        text->SetText(it != g.text.end() ? it->second : g.defaultText);
      }
  }
  // The page number is used as the item index: page 2 scrolls the list to item 2.
  for (auto& [list, index] : pagedLists_)
    if (index == ci)
      if (UiList* l = list.get()) l->ScrollToView(page);
}

void UiComponent::ConstructFromPackage(const UiComponentDef& def) {
  SetSize(def.width, def.height);
  SetPivot(def.pivot.x, def.pivot.y);
  opaque_ = def.opaque;
  background_ = def.background;
  clip_ = def.clip;
  SetStyle(def.style);
  SetMinHitSize(def.minHitSize);
  for (const auto& c : def.controllers) controllers_.push_back(std::make_unique<UiController>(*this, c));
  UiRoot& r = root();
  for (const UiObjectDef& cd : def.children) {
    std::unique_ptr<UiObject> child = r.BuildChild(*package(), cd);
    UiObject& ref = *child;
    InsertChild(std::move(child));
    for (const UiGearDef& g : cd.gears) BindGear(ref, g);
    UiList* list = ref.AsList();
    if (list && cd.pageController >= 0 && cd.pageController < static_cast<int>(controllers_.size())) {
      pagedLists_.emplace_back(Ref<UiList>(list), cd.pageController);
      list->SetPageController(controllers_[cd.pageController].get());
    }
  }
  for (const auto& t : def.transitions) transitions_.push_back(std::make_unique<UiTransition>(*this, t));
  for (const auto& c : controllers_) ApplyController(*c);
}

}  // namespace duv
