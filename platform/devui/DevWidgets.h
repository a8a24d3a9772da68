// The developer panels' widgets: buttons with click handlers and one-line text inputs. They are plain
// retained data; DevUi draws them with Dear ImGui when there is a window, and scripts click them by name.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"

namespace duv {

class DevSheet;

enum class DevWidgetKind { Button, TextInput };

// Owned by its sheet; hold a Ref<DevButton> / Ref<DevTextInput> across frames, never a raw pointer.
class DevWidget : public RefTarget {
 public:
  DevWidget(DevWidgetKind kind, DevSheet& sheet, std::string name, std::string label);
  DevWidget(const DevWidget&) = delete;
  DevWidget& operator=(const DevWidget&) = delete;

  DevWidgetKind kind() const { return kind_; }
  DevSheet& sheet() const { return *sheet_; }
  // Unique within its sheet; what scripts and behaviours find it by.
  const std::string& name() const { return name_; }
  // What a tester reads next to it ("" shows nothing for an input, the name for a button).
  const std::string& label() const { return label_; }
  void SetLabel(std::string label) { label_ = std::move(label); }
  // Placed to the right of the widget before it instead of on a new line.
  bool sameLine = false;

 private:
  DevWidgetKind kind_;
  DevSheet* sheet_;
  std::string name_;
  std::string label_;
};

class DevButton : public DevWidget {
 public:
  using Handler = std::function<void()>;
  using HandlerId = std::uint64_t;

  DevButton(DevSheet& sheet, std::string name, std::string label);

  // Handlers run in the order they were added. The id removes one again.
  HandlerId AddClickHandler(Handler handler);
  void RemoveClickHandler(HandlerId id);
  void ClearClickHandlers() { handlers_.clear(); }
  std::size_t handlerCount() const { return handlers_.size(); }
  // Runs every handler, whether or not the sheet is shown (DevUi::Click is the tester's click and checks).
  // A handler may add or remove handlers, or hide its sheet; the handlers of this click are those there
  // when it started, and a removed one that has not run yet does not run.
  void Click();

 private:
  struct Entry {
    HandlerId id;
    std::shared_ptr<Handler> fn;
  };
  std::vector<Entry> handlers_;
  HandlerId lastId_ = 0;
};

class DevTextInput : public DevWidget {
 public:
  DevTextInput(DevSheet& sheet, std::string name, std::string label);

  // The text as shown and as typed, UTF-8, one line.
  const std::string& text() const { return text_; }
  // Line breaks become spaces: the input holds one line.
  void SetText(std::string text);

 private:
  std::string text_;
};

}  // namespace duv
