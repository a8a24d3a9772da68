/*
 * Keeps a button's title, selected state and click sound, and carries them over to its text child,
 * its "button" controller and the root. ConstructFromPackage sets the starting state through the
 * same setters that game code uses. Clicks and size changes then arrive through the two hooks at
 * the end.
 */
#include "platform/ui/UiButton.h"

#include "platform/ui/UiPackage.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiText.h"

namespace duv {

UiText* UiButton::titleText() const {
  return GetChild<UiText>("title");
}

void UiButton::SetTitle(std::string title) {
  title_ = std::move(title);
  if (UiText* t = titleText()) t->SetText(title_);
}

void UiButton::SetSelected(bool selected) {
  selected_ = selected;
  if (UiController* c = GetController("button")) {
    // A negative index means there is no such page. With pages "up", "over", "down" a selected
    // button shows index 2; without a page named "down" it shows index 1.
    int down = c->PageIndex("down"), up = c->PageIndex("up");
    c->SetSelectedIndex(selected ? (down >= 0 ? down : 1) : (up >= 0 ? up : 0));
  }
}

void UiButton::ConstructFromPackage(const UiComponentDef& def) {
  // The base class builds the children and controllers that the title lookup and SetSelected need.
  UiComponent::ConstructFromPackage(def);
  if (!def.button) return;
  const UiButtonDef& b = *def.button;
  mode_ = b.mode;
  sound_ = b.sound;
  if (!titleText()) {
    // A button without its own title text gets one filling it, centred, so that titles always show.
    auto text = std::make_unique<UiText>();
    UiText& t = *text;
    root().Adopt(t, package(), "");
    const UiFontDef& font = package() ? package()->defaultFont() : UiFontDef{};
    t.SetName("title");
    t.SetTouchable(false);
    t.SetFont(font.face);
    t.SetFontSize(b.titleSize > 0 ? b.titleSize : font.size);
    t.SetColor(b.titleColor.value_or(font.color));
    t.SetAutoSize(UiAutoSize::None);
    t.SetAlign(UiAlign::Center);
    t.SetVerticalAlign(UiVerticalAlign::Middle);
    t.SetSize(width(), height());
    InsertChild(std::move(text));
    madeTitle_ = true;
  }
  // Set last, so that a title text made above receives the string too.
  SetTitle(b.title);
  SetSelected(b.selected);
}

void UiButton::OnSizeChanged() {
  if (!madeTitle_) return;
  if (UiText* t = titleText()) t->SetSize(width(), height());
}

void UiButton::OnClicked() {
  if (mode_ == UiButtonMode::Check) SetSelected(!selected_);
  // Without a root there is nothing to play a sound, but the state has already flipped.
  if (!hasRoot()) return;
  const std::string& url = sound_.empty() ? root().buttonSound() : sound_;
  if (!url.empty()) root().PlaySound(url);
}

}  // namespace duv
