/*
 * Carries a window through its life on the root: built once, attached on top, taken off on hide,
 * with its content resized along with it. Showing builds before it attaches and then runs the show
 * hook; hiding goes through the hide hook, which ends in the immediate removal.
 */
#include "platform/ui/UiWindow.h"

#include "platform/ui/UiRoot.h"

namespace duv {

void UiWindow::SetContentPane(UiComponent& content) {
  if (content_.get() == &content) return;
  if (UiComponent* old = content_.get()) RemoveChild(*old);
  AddChild(content);
  content.SetPosition(0, 0);
  // Stored before SetSize, so that OnSizeChanged works on the new content and not the old.
  content_ = Ref<UiComponent>(content);
  if (name().empty()) SetName(content.name());
  SetOpaque(false);  // the content decides what takes taps
  SetSize(content.width(), content.height());
}

void UiWindow::OnSizeChanged() {
  if (UiComponent* c = content_.get()) c->SetSize(width(), height());
}

UiObject* UiWindow::LookupChild(std::string_view name) const {
  if (UiObject* o = UiComponent::LookupChild(name)) return o;
  if (UiComponent* c = content_.get()) return c->GetChild(name);
  return nullptr;
}

void UiWindow::Init() {
  if (inited_ || isDisposed()) return;
  // Set before OnInit runs, so a Show() or Init() called from inside it does not build twice.
  inited_ = true;
  UiRoot::DispatchScope scope(root());
  OnInit();
}

bool UiWindow::isShowing() const {
  return hasRoot() && !isDisposed() && parent() == &root().view();
}

void UiWindow::Show() {
  if (isDisposed()) return;
  UiRoot& r = root();
  UiRoot::DispatchScope scope(r);
  Ref<UiObject> self(this);
  bool wasShowing = isShowing();
  Init();
  // OnInit can run any game code, so the window is used further only if the reference still holds.
  if (!self) return;
  // On top of the windows of its sorting order, whether it was already on the root or not.
  r.AddChild(*this);
  if (!wasShowing) DoShowAnimation();
}

void UiWindow::Hide() {
  if (!isShowing()) return;
  UiRoot::DispatchScope scope(root());
  DoHideAnimation();
}

void UiWindow::HideImmediately() {
  if (!isShowing()) return;
  UiRoot::DispatchScope scope(root());
  // Removed first, so isShowing() is already false in OnHide and a nested hide returns at once.
  root().RemoveChild(*this);
  OnHide();
}

}  // namespace duv
