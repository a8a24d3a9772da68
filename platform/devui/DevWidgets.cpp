/*
 * Buttons keep handlers under increasing ids, and a click works from a copy of that list so
 * handlers can change it while it runs. Text inputs clean their text on the way in.
 */
#include "platform/devui/DevWidgets.h"

#include <algorithm>

namespace duv {

DevWidget::DevWidget(DevWidgetKind kind, DevSheet& sheet, std::string name, std::string label)
    : kind_(kind), sheet_(&sheet), name_(std::move(name)), label_(std::move(label)) {}

DevButton::DevButton(DevSheet& sheet, std::string name, std::string label)
    : DevWidget(DevWidgetKind::Button, sheet, std::move(name), std::move(label)) {}

DevButton::HandlerId DevButton::AddClickHandler(Handler handler) {
  // Ids start at 1 and are not reused after a removal. The shared pointer lets a click's copy keep
  // a handler alive while that handler removes itself.
  handlers_.push_back({++lastId_, std::make_shared<Handler>(std::move(handler))});
  return lastId_;
}

void DevButton::RemoveClickHandler(HandlerId id) {
  std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
}

void DevButton::Click() {
  // A handler may dispose of the button's sheet (a panel closing itself for good), so the button is watched.
  Ref<DevButton> self(this);
  std::vector<Entry> snapshot = handlers_;
  for (const Entry& e : snapshot) {
    // Must come before handlers_ is read: if the button is gone, so is that list.
    if (!self) return;
    bool stillThere =
        std::any_of(handlers_.begin(), handlers_.end(), [&](const Entry& h) { return h.id == e.id; });
    if (stillThere) (*e.fn)();
  }
}

DevTextInput::DevTextInput(DevSheet& sheet, std::string name, std::string label)
    : DevWidget(DevWidgetKind::TextInput, sheet, std::move(name), std::move(label)) {}

void DevTextInput::SetText(std::string text) {
  // Replaces character by character, so "a\r\nb" becomes "a", two spaces, "b".
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  text_ = std::move(text);
}

}  // namespace duv
