// The base of every UI object: placement, size, scale, pivot, visibility, touchability, alpha, sorting order,
// its place in the tree, clicks and disposal. The root owns every object it makes; hold a Ref<UiObject>
// (or Ref of the kind) across frames, never a raw pointer: a disposed object's Refs read empty at once.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Ref.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/UiTypes.h"

namespace duv {

class UiButton;
class UiComponent;
class UiGraph;
class UiImage;
class UiInputText;
class UiList;
class UiLoader;
class UiPackage;
class UiProgressBar;
class UiRoot;
class UiText;
class UiWindow;

class UiObject : public RefTarget {
 public:
  explicit UiObject(UiKind kind);
  ~UiObject() override;
  UiObject(const UiObject&) = delete;
  UiObject& operator=(const UiObject&) = delete;

  UiKind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // The item URL it was made from ("ui://DuvUve/MainUI"); "" for children described inline.
  const std::string& resourceUrl() const { return resourceUrl_; }
  // The package it was built from, or nullptr.
  const UiPackage* package() const { return package_; }

  // ---- Placement in the parent, design pixels, y down. (x, y) is the top left corner of the unscaled box.
  float x() const { return x_; }
  float y() const { return y_; }
  // Depth in front of (negative) or behind the screen; kept for the renderer, no effect on order or hits.
  float z() const { return z_; }
  Vec2 position() const { return {x_, y_}; }
  void SetPosition(float x, float y, float z);
  void SetPosition(float x, float y) { SetPosition(x, y, z_); }
  float width() const { return width_; }
  float height() const { return height_; }
  Vec2 size() const { return {width_, height_}; }
  void SetSize(float width, float height);
  Vec2 scale() const { return scale_; }
  void SetScale(float sx, float sy);
  // Point of the box (0..1 of its size) that scaling keeps in place.
  Vec2 pivot() const { return pivot_; }
  void SetPivot(float px, float py) { pivot_ = {px, py}; }
  // The window edge it keeps to (UiRoot::windowExtent); its placement moves by that edge's distance from
  // the root's own edge. For objects of a screen that fills the root.
  UiEdge edgeAnchor() const { return edge_; }
  void SetEdgeAnchor(UiEdge edge) { edge_ = edge; }

  bool visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  // An untouchable object and everything in it let taps through to what is under them.
  bool touchable() const { return touchable_; }
  void SetTouchable(bool touchable) { touchable_ = touchable; }
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }
  // Among siblings a higher order draws later and takes taps first; equal orders keep the order of adding.
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);
  // Rounded corners, gradient, outline, shadow and gloss of its box (components, buttons, lists, graphs,
  // pictures) or of its glyphs (texts: outline and shadow).
  const UiStyle& style() const { return style_; }
  void SetStyle(const UiStyle& style) { style_ = style; }
  // The smallest box that takes its taps, own pixels, centred on its box: a small button's art stays its
  // size while a finger's tap around it still lands. {0, 0} (the default) is its box alone.
  Vec2 minHitSize() const { return minHitSize_; }
  void SetMinHitSize(Vec2 size) { minHitSize_ = size; }
  // Its box grown to the smallest hit size, own pixels (may reach outside the box).
  UiRect hitRect() const;

  // ---- Tree
  UiComponent* parent() const { return parent_; }
  // The root that made it. Throws UiError for an object that no root made.
  UiRoot& root() const;
  // Removes it from its parent; the root keeps it (not disposed) until it is added again or disposed.
  void RemoveFromParent();
  // Removes it and everything in it for good: handlers stop, transitions stop without completing, 3D objects
  // hosted by its graphs are destroyed. Every Ref to it reads empty at once; the memory goes when no kit
  // callback is running, so a handler may dispose its own object or the whole root.
  void Dispose();
  bool isDisposed() const { return disposed_; }

  // ---- What the renderer and hit testing read
  // Own visible flag, and not hidden by a controller page.
  bool displayed() const { return visible_ && !gearHidden_; }
  // In the root's tree (directly or through its parents).
  bool onStage() const;
  // Displayed, with every parent, and on stage.
  bool visibleInTree() const;
  // Alpha times every parent's alpha.
  float worldAlpha() const;
  // Own pixels (origin at its top left) to the parent's pixels.
  UiPlacement placement() const;
  // Own pixels to root pixels, through every parent.
  UiPlacement rootPlacement() const;
  // Own box in root pixels.
  UiRect worldRect() const;
  Vec2 LocalToRoot(Vec2 local) const { return rootPlacement().Apply(local); }
  Vec2 RootToLocal(Vec2 rootPoint) const { return rootPlacement().Invert(rootPoint); }
  // Names from the root's child down to this object, "MainUI/name_panel/btn_sure" (a window's content is
  // passed over, as UiRoot::FindByPath does).
  std::string path() const;

  // ---- Size relations
  // Takes the root's size now.
  void MakeFullScreen();
  // From now on keeps its size's difference to the root's size when the root is resized.
  void TieSizeToRoot();

  // ---- Clicks. Handlers run on the main thread, inside the frame's UI stage or inside UiRoot::Click.
  UiEvent<> onClick;
  // Runs a click as a tap does, without hit testing: a check button flips, the click sound plays, then the
  // handlers run (they stop if one disposes this object). An object on a root takes one click a frame: a
  // second tap in the same frame (two fingers, a double tap inside one long frame) is dropped, so that a
  // handler never runs twice on the state the first run left.
  void FireClick();
  // True when a tap on it (or on a part of it without a click target of its own) goes to it.
  virtual bool TakesClicks() const { return !onClick.empty(); }

  // ---- Kinds: nullptr when the object is of another kind.
  UiComponent* AsComponent();
  UiButton* AsButton();
  UiWindow* AsWindow();
  UiList* AsList();
  UiText* AsText();
  UiInputText* AsInputText();
  UiLoader* AsLoader();
  UiImage* AsImage();
  UiGraph* AsGraph();
  UiProgressBar* AsProgressBar();

 protected:
  virtual void OnSizeChanged() {}
  // The kit's own part of a click, before the sound and the handlers.
  virtual void OnClicked() {}
  // Called once when disposed, before any memory goes; children are still there.
  virtual void OnDisposing() {}
  bool hasRoot() const { return root_ != nullptr; }

 private:
  friend class UiRoot;
  friend class UiComponent;
  void MarkDisposed();

  UiKind kind_;
  std::string name_;
  std::string resourceUrl_;
  const UiPackage* package_ = nullptr;
  UiRoot* root_ = nullptr;
  UiComponent* parent_ = nullptr;
  float x_ = 0, y_ = 0, z_ = 0;
  float width_ = 0, height_ = 0;
  Vec2 scale_{1, 1};
  Vec2 pivot_{0, 0};
  bool visible_ = true;
  bool touchable_ = true;
  bool gearHidden_ = false;
  bool disposed_ = false;
  std::int64_t lastClickFrame_ = -1;  // engine frame of the last click taken
  float alpha_ = 1;
  int sortingOrder_ = 0;
  UiStyle style_;
  Vec2 minHitSize_{0, 0};
  UiEdge edge_ = UiEdge::None;
};

}  // namespace duv
