// Components: UI objects that hold named children, controllers and transitions, built from a package item.
// A game class registered for an item URL derives from this and may add to ConstructFromPackage.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/ui/UiController.h"
#include "platform/ui/UiObject.h"
#include "platform/ui/UiTransition.h"

namespace duv {

struct UiComponentDef;
struct UiGearDef;

class UiComponent : public UiObject {
 public:
  UiComponent() : UiComponent(UiKind::Component) {}
  ~UiComponent() override;

  // ---- Children, in draw order (sorting order, then order of adding); the component owns them.
  std::size_t numChildren() const { return children_.size(); }
  UiObject& GetChildAt(std::size_t index) const { return *children_.at(index); }
  // A child by name, or a path of names "a/b" through child components; nullptr when absent.
  UiObject* GetChild(std::string_view path) const;
  // The same, of kind T (nullptr when absent or of another kind).
  template <class T>
  T* GetChild(std::string_view path) const {
    return dynamic_cast<T*>(GetChild(path));
  }
  // The same, for children the code cannot do without: throws UiError naming this component and the path.
  template <class T>
  T& Child(std::string_view path) const {
    if (T* t = GetChild<T>(path)) return *t;
    FailChild(path, GetChild(path) != nullptr);
  }
  // Takes `child` from wherever it is (another parent, or the root's keeping) and adds it on top of the
  // children of its sorting order.
  void AddChild(UiObject& child);
  // Back to the root's keeping, not disposed.
  void RemoveChild(UiObject& child);
  void DisposeChildren();

  // ---- Controllers and transitions from the package
  std::size_t numControllers() const { return controllers_.size(); }
  UiController& GetControllerAt(std::size_t index) const { return *controllers_.at(index); }
  UiController* GetController(std::string_view name) const;
  std::size_t numTransitions() const { return transitions_.size(); }
  UiTransition& GetTransitionAt(std::size_t index) const { return *transitions_.at(index); }
  UiTransition* GetTransition(std::string_view name) const;

  // ---- Look
  // Whether the empty parts of its box take taps (and so block what is under them).
  bool opaque() const { return opaque_; }
  void SetOpaque(bool opaque) { opaque_ = opaque; }
  // A filled box behind the children, drawn by the renderer; none by default.
  const std::optional<UiColor>& background() const { return background_; }
  void SetBackground(std::optional<UiColor> color) { background_ = color; }
  // Children are drawn and hit only inside the box.
  bool clipsChildren() const { return clip_; }
  void SetClipsChildren(bool clip) { clip_ = clip; }

  // The step that builds this component from its package description: size and look, children,
  // controllers, transitions, and the gears of the first pages. A class registered for an item URL may
  // override it; it should call this first and may then place itself, play a transition, and so on.
  virtual void ConstructFromPackage(const UiComponentDef& def);

  // Controller only: applies the gears of `controller`'s selected page and keeps paged lists in step.
  void ApplyController(const UiController& controller);

 protected:
  explicit UiComponent(UiKind kind) : UiObject(kind) {}
  // One step of a child path; a window looks into its content.
  virtual UiObject* LookupChild(std::string_view name) const;
  void OnDisposing() override;
  // Adds an object this component's own code just made (kit classes building their parts).
  void InsertChild(std::unique_ptr<UiObject> child);

 private:
  friend class UiRoot;
  friend class UiObject;
  friend class UiList;
  struct Gear {
    Ref<UiObject> target;
    int controller = 0;
    bool hasVisible = false;
    std::vector<int> visiblePages;
    std::map<int, Vec2> position;
    Vec2 defaultPosition;
    std::map<int, std::string> text;
    std::string defaultText;
  };
  [[noreturn]] void FailChild(std::string_view path, bool wrongKind) const;
  // Ownership moves between parents and the root's keeping only through these two.
  std::unique_ptr<UiObject> TakeChild(UiObject& child);
  void ResortChild(UiObject& child);
  void BindGear(UiObject& target, const UiGearDef& def);

  std::vector<std::unique_ptr<UiObject>> children_;
  std::vector<std::unique_ptr<UiController>> controllers_;
  std::vector<std::unique_ptr<UiTransition>> transitions_;
  std::vector<Gear> gears_;
  std::vector<std::pair<Ref<UiList>, int>> pagedLists_;  // list kept in step with a controller index
  bool opaque_ = true;
  std::optional<UiColor> background_;
  bool clip_ = false;
};

}  // namespace duv
