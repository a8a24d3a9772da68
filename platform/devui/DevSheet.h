// A developer panel: a named sheet of widgets, shown and hidden as a whole, drawn as one ImGui window.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/devui/DevWidgets.h"

namespace duv {

// Owned by DevUi. A sheet made with an owner object lives as long as that object: it goes with its scene.
class DevSheet : public RefTarget {
 public:
  DevSheet(std::string name, GameObject* owner);
  DevSheet(const DevSheet&) = delete;
  DevSheet& operator=(const DevSheet&) = delete;

  // Unique among DevUi's sheets; may hold '/' ("TestApply/peizhi_UI").
  const std::string& name() const { return name_; }
  // The window's title bar; "" draws the sheet without one.
  const std::string& title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }
  // Where the sheet first appears, window points from the top left; a tester may drag it from there.
  Vec2 position{10, 10};

  bool shown() const { return shown_; }
  void SetShown(bool shown) { shown_ = shown; }
  void Show() { shown_ = true; }
  void Hide() { shown_ = false; }
  // Shown, and its owner (if it has one) is active in the hierarchy: what a tester can see and click.
  bool visible() const;
  // False once its owner object is gone; DevUi then drops the sheet.
  bool alive() const { return !hasOwner_ || owner_.IsValid(); }
  GameObject* owner() const { return owner_.get(); }

  // Adds a widget at the end; `label` "" labels a button with its name. Names are unique within the sheet
  // (a second widget of a name already there is a programmer error).
  DevButton& AddButton(std::string name, std::string label = "");
  DevTextInput& AddTextInput(std::string name, std::string label = "");
  DevWidget* Find(std::string_view name) const;
  DevButton* FindButton(std::string_view name) const;
  DevTextInput* FindTextInput(std::string_view name) const;
  const std::vector<std::unique_ptr<DevWidget>>& widgets() const { return widgets_; }

 private:
  template <class T>
  T& Add(std::unique_ptr<T> widget);

  std::string name_;
  std::string title_;
  bool shown_ = true;
  bool hasOwner_ = false;
  Ref<GameObject> owner_;
  std::vector<std::unique_ptr<DevWidget>> widgets_;
};

}  // namespace duv
