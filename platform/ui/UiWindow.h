// Windows: a content component shown on the root, built on first show, with show and hide hooks, a
// hide animation and a per-frame hook while shown. Game windows derive from it and are made by the root
// (UiRoot::Create<SelectUI>()); the root keeps a hidden window until it is shown again.
#pragma once

#include "platform/ui/UiComponent.h"

namespace duv {

class UiWindow : public UiComponent {
 public:
  UiWindow() : UiComponent(UiKind::Window) {}

  // The content; nullptr before one is set.
  UiComponent* contentPane() const { return content_.get(); }
  // Makes `content` the window's only content: it moves into the window at (0, 0), the window takes its
  // size (and its name, when the window has none) and the content keeps the window's size from then on.
  void SetContentPane(UiComponent& content);

  // Builds the window once (OnInit) if not yet built.
  void Init();
  bool isInited() const { return inited_; }
  // Builds it on first show, adds it to the root (on top of its sorting order) and, if it was not showing,
  // runs the show animation, whose default runs OnShown.
  void Show();
  // Runs the hide animation if it is showing; the default hides at once.
  void Hide();
  // Takes it off the root at once and runs OnHide (when it was showing).
  void HideImmediately();
  // On the root.
  bool isShowing() const;

 protected:
  // Builds the window: set the content, size, sorting order, bind children and handlers.
  virtual void OnInit() {}
  virtual void OnShown() {}
  virtual void OnHide() {}
  // Every frame while showing, in the root's frame stage.
  virtual void OnUpdate() {}
  virtual void DoShowAnimation() { OnShown(); }
  // Override to animate; end by calling HideImmediately().
  virtual void DoHideAnimation() { HideImmediately(); }

  UiObject* LookupChild(std::string_view name) const override;
  void OnSizeChanged() override;

 private:
  friend class UiRoot;
  Ref<UiComponent> content_;
  bool inited_ = false;
};

}  // namespace duv
