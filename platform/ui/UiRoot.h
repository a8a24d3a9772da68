// The UI root: the one service that owns the UI tree, the packages, the click sound, the kit's timers and
// the fonts. Added to the engine with engine.AddSystem<UiRoot>(engine) and reached with
// engine.Get<UiRoot>(). In the frame's UI stage it turns this frame's pointer into clicks, runs the
// per-frame hooks of shown windows, its delayed calls, its value tweens and the playing transitions.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Guarded.h"
#include "platform/core/System.h"
#include "platform/ui/UiComponent.h"
#include "platform/ui/UiError.h"
#include "platform/ui/UiFonts.h"
#include "platform/ui/UiPackage.h"
#include "platform/ui/UiTimers.h"

namespace duv {

class Engine;

// What the audio layer gets for a click sound.
struct UiSoundInfo {
  std::string url;   // "ui://DuvUve/Button"
  std::string clip;  // the sound item's clip path
  float volume = 1;
};

// Outcome of UiRoot::Click: whether the click happened, and if not, why.
struct [[nodiscard]] UiClickResult {
  bool clicked = false;
  std::string reason;
  explicit operator bool() const { return clicked; }
};

class UiRoot : public System {
 public:
  using ItemFactory = std::function<std::unique_ptr<UiComponent>()>;
  using SoundPlayer = std::function<void(const UiSoundInfo&)>;

  explicit UiRoot(Engine& engine);
  ~UiRoot() override;
  UiRoot(const UiRoot&) = delete;
  UiRoot& operator=(const UiRoot&) = delete;

  Engine& engine() const { return *engine_; }

  // ---- Packages
  // Adds the package file at `path`: an asset path without extension ("UI/DuvUve" → <asset
  // root>/UI/DuvUve.json) or an absolute file path. Adding the same file again returns the package already
  // added. Throws UiPackageError naming the file (and the item) when it is missing or malformed, or when
  // another file already gave a package of the same name.
  const UiPackage& AddPackage(std::string_view path);
  // The same from a text in memory; `source` names it in errors.
  const UiPackage& AddPackageFromText(std::string_view json, const std::string& source);
  // By package name ("DuvUve"), or nullptr.
  const UiPackage* GetPackage(std::string_view name) const;
  // The item a URL names, or nullptr; `package` (optional) receives its package.
  const UiItemDef* FindItem(std::string_view url, const UiPackage** package = nullptr) const;

  // ---- Making objects. Every object stays the root's until disposed: it lives in the tree once added,
  // and in the root's keeping before that and while removed.
  // Builds the item `itemName` of package `packageName` (a class registered for its URL is built instead).
  // Throws UiError naming the package and the item when there is no such item or it cannot be displayed.
  UiObject& CreateObject(std::string_view packageName, std::string_view itemName);
  UiObject& CreateObjectFromUrl(std::string_view url);
  // The same, for component and button items (throws UiError for other kinds).
  UiComponent& CreateComponent(std::string_view packageName, std::string_view itemName);
  // Makes a kit or game object by class (a game window: Create<SelectUI>()).
  template <class T, class... Args>
  T& Create(Args&&... args) {
    auto obj = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *obj;
    Adopt(ref, nullptr, "");
    Keep(std::move(obj));
    return ref;
  }
  // From now on every object made from the item at `url` is built by `factory` (its ConstructFromPackage
  // runs with the item's description), inside components and lists as well.
  void SetItemClass(std::string_view url, ItemFactory factory);
  template <class T>
  void SetItemClass(std::string_view url) {
    SetItemClass(url, [] { return std::make_unique<T>(); });
  }

  // ---- The tree
  // The root's own component: parent of every screen and window on show. Draw it children first to last.
  UiComponent& view() const { return *view_; }
  void AddChild(UiObject& child) { view_->AddChild(child); }
  void RemoveChild(UiObject& child) { view_->RemoveChild(child); }
  std::size_t numChildren() const { return view_->numChildren(); }
  UiObject& GetChildAt(std::size_t index) const { return view_->GetChildAt(index); }
  // A root child by name: a component's item name ("MainUI") or a window's name (its content's name).
  UiObject* GetChild(std::string_view name) const;
  // "MainUI/name_panel/btn_sure": a root child, then child names (through a window into its content).
  UiObject* FindByPath(std::string_view path) const;
  // Disposes every object on the root (every screen and shown window).
  void DisposeChildren();
  // Disposes every object the root owns, on the tree or kept, and cancels its delayed calls and value tweens.
  // Packages, settings and the root itself stay, so screens can be built again.
  void Dispose();

  // ---- Size and content scaling. The screen is the surface the input's design pixels live on
  // (1080 × 1920 by default); the root's size is the screen divided by the content scale factor.
  void SetContentScaleFactor(int designWidth, int designHeight,
                             UiScreenMatchMode mode = UiScreenMatchMode::MatchWidthOrHeight);
  float contentScaleFactor() const { return scaleFactor_; }
  void SetScreenSize(float width, float height);
  Vec2 screenSize() const { return screen_; }
  float width() const { return view_->width(); }
  float height() const { return view_->height(); }
  // The whole window in root pixels: the root's box, or more of it round the root where the window has
  // another shape (bands above and below on a 20:9 phone, beside on a wide window). The app sets it every
  // frame from its window; headless it is the root's box. Objects anchored to an edge keep to it.
  UiRect windowExtent() const {
    return windowExtent_.width > 0 ? windowExtent_ : UiRect{0, 0, width(), height()};
  }
  void SetWindowExtent(UiRect extent) { windowExtent_ = extent; }

  // ---- Taps and clicks
  // The top-most displayed, touchable object at a root point (sorting order, then child order; the empty
  // parts of an opaque component count, so a covering window's full-screen content blocks what is under it).
  UiObject* HitTest(Vec2 rootPoint) const;
  // The object a tap on `hit` goes to: `hit` or its nearest parent that takes clicks; nullptr if none.
  static UiObject* ClickTarget(UiObject* hit);
  // Taps the object at `path` (see FindByPath) at the centre of its box, as a finger would: it fails when the
  // object is missing, hidden, untouchable, has nothing to click or is covered by something else.
  UiClickResult Click(std::string_view path);
  // Called with the path of every click by path that goes through, just before it fires (a recorder).
  void SetClickTap(std::function<void(std::string_view path)> tap) { clickTap_ = std::move(tap); }
  // A press and release at one root point.
  UiClickResult TapAt(Vec2 rootPoint);

  // ---- Click sound
  // Item URL of the sound every button plays on a click ("ui://DuvUve/Button"); "" for none.
  void SetButtonSound(std::string url) { buttonSound_ = std::move(url); }
  const std::string& buttonSound() const { return buttonSound_; }
  // Who plays sounds; the audio layer sets it. Without one, sounds are skipped.
  void SetSoundPlayer(SoundPlayer player) { soundPlayer_ = std::move(player); }
  // Plays the sound item at `url` through the sound player; an unknown URL logs a warning once.
  void PlaySound(std::string_view url);

  // ---- Typing into input texts
  UiInputText* focus() const;
  void SetFocus(UiInputText* input);
  // Appends to / deletes from the focused input; nothing without focus.
  void TypeText(std::string_view utf8);
  void DeleteBackward();

  // ---- Timers (scaled game time)
  // Runs `fn` once after `seconds`, in the UI stage of the frame in which it is due.
  UiTimer DelayedCall(double seconds, std::function<void()> fn);
  // Tweens a two-component value; steps run in the UI stage of each frame until it ends (first step in the
  // next UI stage). Default easing out-quad.
  UiTween TweenValue(Vec2 from, Vec2 to, double seconds);
  UiTween TweenValue(UiTweenDef def);

  UiFonts& fonts() const { return *fonts_; }
  // Scaled game time now, nanoseconds (the clock of every timer and transition).
  std::int64_t nowNs() const;

  void OnStage(FrameStage stage) override;

 private:
  // ---- Kit internals, for the kit's own classes only
  friend class UiObject;
  friend class UiComponent;
  friend class UiButton;
  friend class UiList;
  friend class UiPictureBase;
  friend class UiTween;
  friend class UiController;
  friend class UiTransition;
  friend class UiWindow;
  // Keeps memory of disposed objects alive while kit callbacks run; the outermost scope frees it.
  class DispatchScope {
   public:
    explicit DispatchScope(UiRoot& root) : root_(root) { ++root_.dispatchDepth_; }
    ~DispatchScope();
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

   private:
    UiRoot& root_;
  };
  // Runs a game handler under the engine's exception rule (platform/core/Guarded.h): a throw becomes one
  // error line "<what()> failed: ..." and the UI goes on.
  template <class F, class What>
  void RunHandler(F&& fn, What&& what) {
    RunGuarded(handlerLog(), std::forward<F>(fn), std::forward<What>(what));
  }
  Log& handlerLog() const;
  void TrackTransition(UiTransition& t);
  void RunTween(UiTweenEntry& e, bool toEnd);
  // Builds an object from an item (the factory for its URL when there is one).
  std::unique_ptr<UiObject> BuildItem(const UiPackage& package, const UiItemDef& item);
  std::unique_ptr<UiObject> BuildUrl(std::string_view url, const UiPackage* from);
  std::unique_ptr<UiObject> BuildChild(const UiPackage& package, const UiObjectDef& def);
  // Takes an object from its parent or from the root's keeping; nullptr when neither has it.
  std::unique_ptr<UiObject> Detach(UiObject& object);
  void Keep(std::unique_ptr<UiObject> object);
  void Bury(std::unique_ptr<UiObject> object);
  void TieSize(UiObject& object);
  void WarnOnce(const std::string& message);
  // Makes `object` this root's, from `package` and item `url`.
  void Adopt(UiObject& object, const UiPackage* package, std::string url);

 private:
  std::function<void(std::string_view)> clickTap_;
  void Resize();
  void HandlePointer();
  void Press(Vec2 rootPoint);
  void Release(Vec2 rootPoint);
  void RunWindows();
  void RunTimers();
  void RunTweens();
  void RunTransitions();
  void FlushGraveyard();
  UiObject& Finish(std::unique_ptr<UiObject> object);

  Engine* engine_;
  std::unique_ptr<UiFonts> fonts_;
  std::vector<std::unique_ptr<UiPackage>> packages_;
  std::vector<std::pair<std::string, ItemFactory>> factories_;
  std::unique_ptr<UiComponent> view_;
  std::vector<Ref<UiWindow>> shownScratch_;  // RunWindows' list, kept for its capacity
  std::vector<std::unique_ptr<UiObject>> kept_;
  std::vector<std::unique_ptr<UiObject>> graveyard_;
  int dispatchDepth_ = 0;

  Vec2 screen_{1080, 1920};
  UiRect windowExtent_{};
  Vec2 design_{1080, 1920};
  UiScreenMatchMode matchMode_ = UiScreenMatchMode::MatchWidthOrHeight;
  float scaleFactor_ = 1;
  struct Tie {
    Ref<UiObject> object;
    Vec2 delta;
  };
  std::vector<Tie> ties_;

  std::string buttonSound_;
  SoundPlayer soundPlayer_;
  std::vector<std::string> warned_;

  Ref<UiObject> pressTarget_;
  Ref<UiList> pressList_;
  Vec2 pressPoint_;
  bool pressed_ = false;
  Ref<UiObject> focus_;

  std::vector<std::unique_ptr<UiTimerEntry>> timers_;
  std::vector<std::unique_ptr<UiTweenEntry>> tweens_;
  std::vector<Ref<UiTransition>> transitions_;
};

}  // namespace duv
