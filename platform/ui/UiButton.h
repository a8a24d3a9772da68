// Buttons: components that take clicks, with a title and, in check mode, a selected state that flips on
// each click before the handlers run. A click plays the button's sound or the root's click sound.
#pragma once

#include <string>

#include "platform/ui/UiComponent.h"

namespace duv {

class UiText;

class UiButton : public UiComponent {
 public:
  UiButton() : UiComponent(UiKind::Button) {}

  // Shown by the button's text child "title" (the kit makes one when the package gives none).
  const std::string& title() const { return title_; }
  void SetTitle(std::string title);
  UiText* titleText() const;

  UiButtonMode mode() const { return mode_; }
  void SetMode(UiButtonMode mode) { mode_ = mode; }
  // Selected state of a check button. Setting it runs no handlers. A controller named "button" in the
  // button follows it: page "down" (or index 1) while selected, "up" (or index 0) otherwise.
  bool selected() const { return selected_; }
  void SetSelected(bool selected);

  // Item URL of this button's click sound; "" uses the root's click sound.
  const std::string& sound() const { return sound_; }
  void SetSound(std::string url) { sound_ = std::move(url); }

  // Waiting for what its click needs (a video still loading): drawn dimmed with a small clock until the
  // code that knows sets it back. It still takes clicks.
  bool loading() const { return loading_; }
  void SetLoading(bool loading) { loading_ = loading; }

  bool TakesClicks() const override { return true; }
  void ConstructFromPackage(const UiComponentDef& def) override;

 protected:
  void OnClicked() override;
  void OnSizeChanged() override;

 private:
  bool madeTitle_ = false;  // the title text is the kit's, sized with the button
  std::string title_;
  UiButtonMode mode_ = UiButtonMode::Common;
  bool selected_ = false;
  bool loading_ = false;
  std::string sound_;
};

}  // namespace duv
