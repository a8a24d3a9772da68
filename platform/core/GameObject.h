// Scene objects: a name, a tag, an active flag, a transform, components and child objects.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace duv {

class Engine;

// Owned by its scene (root objects) or by its parent; nobody else owns it. Hold a Ref<GameObject> across
// frames.
class GameObject : public RefTarget {
 public:
  GameObject(Engine& engine, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Deactivating runs OnDisable on every live component below; activating runs OnEnable (and any pending
  // OnCreate).
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Engine& engine() const { return *engine_; }
  GameObject* parent() const { return parent_; }
  // Re-parents; nullptr makes it a root object of the active scene. Keeps the world placement by default.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  std::size_t childCount() const { return children_.size(); }
  GameObject& child(std::size_t index) const {
    DUV_CHECK(index < children_.size(), "child index out of range on \"" + name_ + "\"");
    return *children_[index];
  }
  // Direct child by name, or a path of names separated by '/'. nullptr when absent.
  GameObject* Find(std::string_view path) const;
  // Index among its siblings (or among the scene's roots).
  std::size_t siblingIndex() const;

  // Adds a component; its OnCreate runs at once if this object is active in the hierarchy.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  // Adds a component by its registered type name; nullptr if no such type is registered.
  Component* AddComponent(std::string_view typeName);
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth-first; `includeInactive` also searches inactive objects.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy_)
      if (T* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy_)
      for (T* t : GetComponents<T>()) out.push_back(t);
    for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Runs OnContactStart / OnTriggerEnter on every live component of this object (physics calls these).
  void SendContactStart(const Contact& contact);
  void SendTriggerEnter(const TriggerContact& contact);

  bool isPrototype() const { return prototype_; }
  bool isDestroying() const { return destroying_; }
  std::uint64_t id() const { return id_; }

 private:
  friend class Engine;
  friend class Assets;
  friend class Transform;
  void Attach(std::unique_ptr<Component> c);
  void UpdateActiveInHierarchy(bool parentActive);
  std::unique_ptr<GameObject> DetachFromOwner();
  // Appends `object` to `list` (children or roots), noting its place.
  static void PushInto(std::vector<std::unique_ptr<GameObject>>& list, std::unique_ptr<GameObject> object);

  Engine* engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool prototype_ = false;  // part of a template: hooks never run, the engine does not update it
  bool destroying_ = false;
  bool keepOnLoad_ = false;  // root marked to survive scene loads
  std::uint64_t id_ = 0;
  // Its place in its owner's list (the parent's children or the engine's roots), kept up to date by every
  // change of that list, so leaving it costs no search.
  std::size_t slot_ = 0;
  GameObject* parent_ = nullptr;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace duv
