/*
 * Keeps a sheet's widgets in the order they were added and finds them by a linear search on name.
 * Visibility is worked out on each call from the shown flag and the owner's state.
 */
#include "platform/devui/DevSheet.h"

#include <cassert>

namespace duv {

DevSheet::DevSheet(std::string name, GameObject* owner)
    : name_(std::move(name)), hasOwner_(owner != nullptr), owner_(owner) {}

bool DevSheet::visible() const {
  if (!shown_ || !alive()) return false;
  // alive() has passed, so null here means the sheet never had an owner; hasOwner_ tells that
  // apart from an owner that is gone.
  GameObject* o = owner_.get();
  return !o || o->activeInHierarchy();
}

template <class T>
T& DevSheet::Add(std::unique_ptr<T> widget) {
  assert(!Find(widget->name()) && "a developer sheet's widget names are unique");
  T& ref = *widget;
  widgets_.push_back(std::move(widget));
  return ref;
}

DevButton& DevSheet::AddButton(std::string name, std::string label) {
  // Must copy the name before it is moved below.
  if (label.empty()) label = name;
  return Add(std::make_unique<DevButton>(*this, std::move(name), std::move(label)));
}

DevTextInput& DevSheet::AddTextInput(std::string name, std::string label) {
  return Add(std::make_unique<DevTextInput>(*this, std::move(name), std::move(label)));
}

DevWidget* DevSheet::Find(std::string_view name) const {
  for (const auto& w : widgets_)
    if (w->name() == name) return w.get();
  return nullptr;
}

DevButton* DevSheet::FindButton(std::string_view name) const {
  DevWidget* w = Find(name);
  // The kind check is what makes the static_cast valid; a text input of that name gives nullptr.
  return w && w->kind() == DevWidgetKind::Button ? static_cast<DevButton*>(w) : nullptr;
}

DevTextInput* DevSheet::FindTextInput(std::string_view name) const {
  DevWidget* w = Find(name);
  return w && w->kind() == DevWidgetKind::TextInput ? static_cast<DevTextInput*>(w) : nullptr;
}

}  // namespace duv
