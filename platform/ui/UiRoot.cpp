// UiRoot: packages, ownership of objects, the tree, sizes, disposal, sounds and focus.
#include "platform/ui/UiRoot.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/ui/UiList.h"
#include "platform/ui/UiPanel3D.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiWindow.h"

namespace duv {

UiRoot::UiRoot(Engine& engine) : engine_(&engine), fonts_(std::make_unique<UiFonts>(&engine.log())) {
  view_ = std::make_unique<UiComponent>();
  view_->root_ = this;
  view_->SetOpaque(false);
  // Needs view_ to exist already, since Resize sets the size on it.
  Resize();
  if (!engine.components().Has("UiPanel3D")) engine.components().Register<UiPanel3D>("UiPanel3D");
}

UiRoot::~UiRoot() {
  // The raised depth also stops Bury from flushing the graveyard while the containers below are
  // being cleared.
  ++dispatchDepth_;  // nothing is freed piecemeal while everything goes
  tweens_.clear();
  timers_.clear();
  transitions_.clear();
  graveyard_.clear();
  kept_.clear();
  view_.reset();
}

UiRoot::DispatchScope::~DispatchScope() {
  if (--root_.dispatchDepth_ == 0) root_.FlushGraveyard();
}

void UiRoot::FlushGraveyard() {
  while (!graveyard_.empty()) {
    // Destroying an object can bury others, so the batch is moved out first and Bury can push to
    // graveyard_ meanwhile. The loop runs until a batch adds nothing new.
    auto dead = std::move(graveyard_);
    graveyard_.clear();
    dead.clear();
  }
}

void UiRoot::WarnOnce(const std::string& message) {
  // Matches the whole text, so the same problem with a different name or URL in its message is
  // logged separately.
  if (std::find(warned_.begin(), warned_.end(), message) != warned_.end()) return;
  warned_.push_back(message);
  engine_->log().Warning(message);
}

// ---------------------------------------------------------------- packages

const UiPackage& UiRoot::AddPackage(std::string_view path) {
  std::string file;
  std::optional<std::string> text;
  std::filesystem::path p(path);
  if (p.is_absolute()) {
    file = std::string(path);
    // The extension is added only when the bare path does not exist: "/ui/Kit" is read as it
    // stands if present, otherwise as "/ui/Kit.json".
    if (!p.has_extension() && !std::filesystem::exists(p)) file += ".json";
    std::ifstream in(file, std::ios::binary);
    if (in) {
      std::ostringstream ss;
      ss << in.rdbuf();
      text = ss.str();
    }
  } else {
    file = engine_->assets().TextSource(path);
    text = engine_->assets().LoadText(path);
    if (file.empty()) file = std::string(path);
  }
  // Compared before the check for unreadable text, so a package already added from this source is
  // returned even if its file can no longer be read.
  for (const auto& pkg : packages_)
    if (pkg->source() == file) return *pkg;
  if (!text) {
    std::string where = p.is_absolute() ? file : engine_->assets().root() + "/" + std::string(path) + ".json";
    throw UiPackageError(where, "", "the UI package file cannot be read");
  }
  return AddPackageFromText(*text, file);
}

const UiPackage& UiRoot::AddPackageFromText(std::string_view json, const std::string& source) {
  std::unique_ptr<UiPackage> pkg = UiPackage::Parse(json, source);
  // Names must be unique because GetPackage returns the first match, and item URLs find their
  // package by name.
  if (const UiPackage* old = GetPackage(pkg->name()))
    throw UiPackageError(source, "", "package '" + pkg->name() + "' was already added from " + old->source());
  // Packages are held by pointer, so references handed out earlier stay valid when the vector
  // grows.
  packages_.push_back(std::move(pkg));
  return *packages_.back();
}

const UiPackage* UiRoot::GetPackage(std::string_view name) const {
  for (const auto& p : packages_)
    if (p->name() == name) return p.get();
  return nullptr;
}

const UiItemDef* UiRoot::FindItem(std::string_view url, const UiPackage** package) const {
  std::string_view pkgName, itemName;
  if (!SplitItemUrl(url, pkgName, itemName)) return nullptr;
  const UiPackage* pkg = GetPackage(pkgName);
  if (!pkg) return nullptr;
  // Written as soon as the package is found, even if the item then is not; on the earlier returns
  // the caller's pointer is left untouched.
  if (package) *package = pkg;
  return pkg->FindItem(itemName);
}

// ---------------------------------------------------------------- making objects

void UiRoot::Adopt(UiObject& object, const UiPackage* package, std::string url) {
  object.root_ = this;
  object.package_ = package;
  object.resourceUrl_ = std::move(url);
}

void UiRoot::SetItemClass(std::string_view url, ItemFactory factory) {
  for (auto& [u, f] : factories_)
    if (u == url) {
      f = std::move(factory);
      return;
    }
  factories_.emplace_back(std::string(url), std::move(factory));
}

UiObject& UiRoot::Finish(std::unique_ptr<UiObject> object) {
  UiObject& ref = *object;
  // Moving the pointer leaves the object where it is, so the reference taken before stays valid.
  // The root keeps the object until it is detached, for example to enter the tree.
  Keep(std::move(object));
  return ref;
}

UiObject& UiRoot::CreateObject(std::string_view packageName, std::string_view itemName) {
  const UiPackage* pkg = GetPackage(packageName);
  if (!pkg) throw UiError("no UI package named '" + std::string(packageName) + "' has been added");
  const UiItemDef* item = pkg->FindItem(itemName);
  if (!item)
    throw UiError("UI package '" + pkg->name() + "' (" + pkg->source() + ") has no item '" +
                  std::string(itemName) + "'");
  // Objects buried during the build stay in memory until this scope ends, or until the outermost
  // one does when creation happens inside a callback.
  DispatchScope scope(*this);
  return Finish(BuildItem(*pkg, *item));
}

UiObject& UiRoot::CreateObjectFromUrl(std::string_view url) {
  DispatchScope scope(*this);
  return Finish(BuildUrl(url, nullptr));
}

UiComponent& UiRoot::CreateComponent(std::string_view packageName, std::string_view itemName) {
  const UiPackage* pkg = GetPackage(packageName);
  const UiItemDef* item = pkg ? pkg->FindItem(itemName) : nullptr;
  // Only an item of the wrong kind is refused here. A missing package or item passes on to
  // CreateObject, which throws the more precise error.
  if (item && !item->component)
    throw UiError("UI item '" + std::string(itemName) + "' of package '" + std::string(packageName) +
                  "' is not a component");
  return *CreateObject(packageName, itemName).AsComponent();
}

// ---------------------------------------------------------------- ownership

std::unique_ptr<UiObject> UiRoot::Detach(UiObject& object) {
  if (UiComponent* parent = object.parent_) return parent->TakeChild(object);
  for (auto it = kept_.begin(); it != kept_.end(); ++it)
    if (it->get() == &object) {
      // Ownership is moved out before the erase, which would otherwise destroy the object.
      auto owned = std::move(*it);
      kept_.erase(it);
      return owned;
    }
  return nullptr;
}

void UiRoot::Keep(std::unique_ptr<UiObject> object) {
  object->parent_ = nullptr;
  kept_.push_back(std::move(object));
}

void UiRoot::Bury(std::unique_ptr<UiObject> object) {
  graveyard_.push_back(std::move(object));
  // Outside any dispatch the object is freed at once, so a caller must not touch it after this
  // unless it holds a DispatchScope.
  if (dispatchDepth_ == 0) FlushGraveyard();
}

UiObject* UiRoot::GetChild(std::string_view name) const {
  return view_->LookupChild(name);
}

UiObject* UiRoot::FindByPath(std::string_view path) const {
  return view_->GetChild(path);
}

void UiRoot::DisposeChildren() {
  DispatchScope scope(*this);
  view_->DisposeChildren();
}

void UiRoot::Dispose() {
  DispatchScope scope(*this);
  view_->DisposeChildren();
  // Works from a list of Refs because disposing objects can change kept_ during the walk. An
  // object already disposed by an earlier step reads as null and is skipped.
  std::vector<Ref<UiObject>> all;
  for (auto& k : kept_) all.emplace_back(k.get());
  for (auto& r : all)
    if (UiObject* o = r.get()) o->Dispose();
  // Entries are marked done, not erased, so the vectors keep their elements if this runs from
  // inside a timer or tween callback.
  for (auto& t : timers_) t->done = true;
  for (auto& t : tweens_) t->done = true;
  focus_.Reset();
  pressTarget_.Reset();
  pressList_.Reset();
}

// ---------------------------------------------------------------- size

void UiRoot::SetContentScaleFactor(int designWidth, int designHeight, UiScreenMatchMode mode) {
  // A non-positive size leaves the old design size in place, since Resize divides by it; the match
  // mode is still applied.
  if (designWidth > 0 && designHeight > 0)
    design_ = {static_cast<float>(designWidth), static_cast<float>(designHeight)};
  matchMode_ = mode;
  Resize();
}

void UiRoot::SetScreenSize(float width, float height) {
  if (width > 0 && height > 0) screen_ = {width, height};
  Resize();
}

void UiRoot::Resize() {
  // For a 1080 by 2400 screen and a 1080 by 1920 design the ratios are 1 and 1.25.
  // MatchWidthOrHeight takes 1, giving a root of 1080 by 2400; MatchHeight takes 1.25, giving 864
  // by 1920.
  float sx = screen_.x / design_.x, sy = screen_.y / design_.y;
  switch (matchMode_) {
    case UiScreenMatchMode::MatchWidthOrHeight:
      scaleFactor_ = std::min(sx, sy);
      break;
    case UiScreenMatchMode::MatchWidth:
      scaleFactor_ = sx;
      break;
    case UiScreenMatchMode::MatchHeight:
      scaleFactor_ = sy;
      break;
  }
  if (scaleFactor_ <= 0) scaleFactor_ = 1;
  view_->SetSize(screen_.x / scaleFactor_, screen_.y / scaleFactor_);
  // Ties to objects that are gone must be dropped first, because the next loop dereferences each
  // one. That loop also relies on the view's new size being set already, as width() and height()
  // read it.
  std::erase_if(ties_, [](const Tie& t) { return !t.object; });
  for (const Tie& t : ties_) t.object->SetSize(width() + t.delta.x, height() + t.delta.y);
}

void UiRoot::TieSize(UiObject& object) {
  // Tying an object again replaces its earlier tie. The stored delta is its size minus the root's:
  // 1000 wide on a 1080 root gives -80, so a root of 1200 makes it 1120.
  std::erase_if(ties_, [&](const Tie& t) { return !t.object || t.object.get() == &object; });
  ties_.push_back({Ref<UiObject>(object), {object.width() - width(), object.height() - height()}});
}

// ---------------------------------------------------------------- sound and focus

void UiRoot::PlaySound(std::string_view url) {
  const UiItemDef* item = FindItem(url);
  if (!item || item->kind != UiItemKind::Sound) {
    WarnOnce("UI sound '" + std::string(url) + "' names no sound item of an added package");
    return;
  }
  if (!soundPlayer_) return;
  // Calls a copy, so the player can replace soundPlayer_ during the call without destroying the
  // function that is running.
  auto player = soundPlayer_;
  player(UiSoundInfo{std::string(url), item->sound.clip, item->sound.volume});
}

UiInputText* UiRoot::focus() const {
  // The Ref yields null once the focused object is disposed, so typing after that does nothing.
  UiObject* o = focus_.get();
  return o ? o->AsInputText() : nullptr;
}

void UiRoot::SetFocus(UiInputText* input) {
  focus_ = Ref<UiObject>(input);
}

void UiRoot::TypeText(std::string_view utf8) {
  if (UiInputText* in = focus()) in->InsertText(utf8);
}

void UiRoot::DeleteBackward() {
  if (UiInputText* in = focus()) in->DeleteBackward();
}

}  // namespace duv
