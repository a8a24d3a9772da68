#include "platform/core/GameObject.h"

#include "platform/core/ComponentHooks.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace duv {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), id_(engine.NextObjectId()), transform_(*this) {}

// Children go first so that a child never outlives the parent it points at.
GameObject::~GameObject() {
  children_.clear();
  components_.clear();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // With no change here nothing below can change either, so a subtree whose top is switched off by
  // its own flag is left alone.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (!prototype_) engine_->NotifyActiveChanged(*this);
  for (std::size_t i = 0; i < children_.size(); ++i)
    children_[i]->UpdateActiveInHierarchy(activeInHierarchy_);
}

void GameObject::PushInto(std::vector<std::unique_ptr<GameObject>>& list,
                          std::unique_ptr<GameObject> object) {
  object->slot_ = list.size();
  list.push_back(std::move(object));
}

std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
  auto& list = parent_ ? parent_->children_ : engine_->RootList();
  if (slot_ >= list.size() || list[slot_].get() != this) return nullptr;  // a template's own root
  std::unique_ptr<GameObject> self = std::move(list[slot_]);
  // While the engine destroys a batch of roots their places stay empty and the list closes up once, after
  // the batch: closing up behind each one made destroying n roots cost n².
  if (!parent_ && engine_->NoteRootHole()) return self;
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(slot_));
  for (std::size_t i = slot_; i < list.size(); ++i) list[i]->slot_ = i;
  return self;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  Vec3 worldPos = transform_.position();
  Quat worldRot = transform_.rotation();
  Vec3 worldScale = transform_.lossyScale();
  std::unique_ptr<GameObject> self = DetachFromOwner();
  if (!self) return;
  parent_ = newParent;
  if (newParent) {
    PushInto(newParent->children_, std::move(self));
    prototype_ = newParent->prototype_;
  } else {
    PushInto(engine_->RootList(), std::move(self));
  }
  transform_.MarkDirty();
  if (worldPositionStays) {
    transform_.SetPosition(worldPos);
    transform_.SetRotation(worldRot);
    Vec3 ps = newParent ? newParent->transform_.lossyScale() : Vec3::One();
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    transform_.SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
  }
  UpdateActiveInHierarchy(newParent ? newParent->activeInHierarchy_ : true);
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty() && cur) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& c : cur->children_)
      if (c->name_ == part && !c->destroying_) {
        next = c.get();
        break;
      }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // "Arm/Hand" goes to child Arm, then to its child Hand. Still being at `this` means the path was
  // empty, which finds nothing.
  return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

std::size_t GameObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : engine_->RootList();
  if (slot_ >= list.size() || list[slot_].get() != this) return 0;
  if (parent_) return slot_;
  // Roots destroyed in the running batch leave empty places until it ends.
  return static_cast<std::size_t>(std::count_if(list.begin(),
                                                list.begin() + static_cast<std::ptrdiff_t>(slot_),
                                                [](const auto& p) { return p != nullptr; }));
}

Component* GameObject::AddComponent(std::string_view typeName) {
  std::unique_ptr<Component> c = engine_->components().Create(typeName);
  if (!c) return nullptr;
  Component* raw = c.get();
  Attach(std::move(c));
  return raw;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  // Set before registration, which reads the owner and may run OnCreate at once. In a template or
  // an inactive object the component is only stored.
  c->owner_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  if (!prototype_ && activeInHierarchy_) engine_->RegisterComponent(ref);
}

void GameObject::SendContactStart(const Contact& contact) {
  // By index and with a fresh test each time, as a hook may add, disable or destroy components;
  // one added and live by then gets this contact too.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->live_ && !c->destroying_) c->RunHook("OnContactStart", [&] { c->OnContactStart(contact); });
  }
}

void GameObject::SendTriggerEnter(const TriggerContact& contact) {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->live_ && !c->destroying_) c->RunHook("OnTriggerEnter", [&] { c->OnTriggerEnter(contact); });
  }
}

}  // namespace duv
