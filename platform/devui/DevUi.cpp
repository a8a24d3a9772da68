#include "platform/devui/DevUi.h"

#include <algorithm>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/devui/detail/DevImGuiHost.h"

namespace duv {

DevUi::DevUi(Engine& engine, DevUiDef def) : engine_(engine), def_(def) {
  if (!def_.draw || !def_.window) return;
  Result<std::unique_ptr<detail::DevImGuiHost>> host =
      detail::DevImGuiHost::Create(def_.window, def_.glContext, def_.fontScale);
  if (!host) {
    engine_.log().Error("developer panels are not drawn: " + host.error());
    return;
  }
  host_ = std::move(*host);
}

DevUi::~DevUi() = default;

DevSheet& DevUi::AddSheet(std::string name, GameObject* owner) {
  // Runs before the name is moved into the new sheet. The replacement goes to the end of the list,
  // so it is drawn on top.
  RemoveSheet(name);
  sheets_.push_back(std::make_unique<DevSheet>(std::move(name), owner));
  return *sheets_.back();
}

void DevUi::RemoveSheet(std::string_view name) {
  std::erase_if(sheets_, [&](const auto& s) { return s->name() == name; });
}

DevSheet* DevUi::FindSheet(std::string_view name) const {
  // A sheet whose owner is gone stays in the list until the next Ui stage, so lookups have to skip
  // it.
  for (const auto& s : sheets_)
    if (s->alive() && s->name() == name) return s.get();
  return nullptr;
}

std::vector<DevSheet*> DevUi::sheets() const {
  std::vector<DevSheet*> out;
  for (const auto& s : sheets_)
    if (s->alive()) out.push_back(s.get());
  return out;
}

// Splits at the last slash because sheet names may hold slashes: "TestApply/peizhi_UI/btn_apply"
// gives sheet "TestApply/peizhi_UI" and widget "btn_apply". Without a slash widgetName is left
// unset, so callers test the sheet first.
DevSheet* DevUi::FindSheetOf(std::string_view path, std::string_view* widgetName) const {
  std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return nullptr;
  *widgetName = path.substr(slash + 1);
  return FindSheet(path.substr(0, slash));
}

DevWidget* DevUi::FindWidget(std::string_view path) const {
  std::string_view widget;
  DevSheet* sheet = FindSheetOf(path, &widget);
  return sheet ? sheet->Find(widget) : nullptr;
}

DevButton* DevUi::FindButton(std::string_view path) const {
  std::string_view widget;
  DevSheet* sheet = FindSheetOf(path, &widget);
  return sheet ? sheet->FindButton(widget) : nullptr;
}

DevTextInput* DevUi::FindTextInput(std::string_view path) const {
  std::string_view widget;
  DevSheet* sheet = FindSheetOf(path, &widget);
  return sheet ? sheet->FindTextInput(widget) : nullptr;
}

DevResult DevUi::Click(std::string_view path) {
  DevWidget* w = FindWidget(path);
  if (!w) return {false, "no developer widget \"" + std::string(path) + "\""};
  if (w->kind() != DevWidgetKind::Button) return {false, "\"" + std::string(path) + "\" is not a button"};
  if (!w->sheet().visible()) return {false, "\"" + std::string(path) + "\" is on a hidden sheet"};
  // The handlers may destroy the widget, so w is not touched after this call.
  static_cast<DevButton*>(w)->Click();
  return {true, {}};
}

DevResult DevUi::Type(std::string_view path, std::string_view text) {
  DevWidget* w = FindWidget(path);
  if (!w) return {false, "no developer widget \"" + std::string(path) + "\""};
  if (w->kind() != DevWidgetKind::TextInput)
    return {false, "\"" + std::string(path) + "\" is not a text input"};
  if (!w->sheet().visible()) return {false, "\"" + std::string(path) + "\" is on a hidden sheet"};
  static_cast<DevTextInput*>(w)->SetText(std::string(text));
  return {true, {}};
}

bool DevUi::HandleEvent(const SDL_Event& event) {
  return host_ && host_->HandleEvent(event);
}

bool DevUi::RebuildGraphics() {
  if (!host_) return false;
  if (host_->RebuildGraphics()) return true;
  engine_.log().Error("developer panels are not drawn: their GL objects cannot be made again");
  // The host is made only in the constructor, so panels stay undrawn from here on, while scripted
  // clicks go on working.
  host_.reset();
  return false;
}

void DevUi::DrawOverlay() {
  if (host_) host_->Draw();
}

void DevUi::DropDeadSheets() {
  std::erase_if(sheets_, [](const auto& s) { return !s->alive(); });
}

void DevUi::OnStage(FrameStage stage) {
  if (stage == FrameStage::Ui) {
    // Comes before the host check so that dead sheets are dropped in headless runs too.
    DropDeadSheets();
    if (!host_) return;
    // Presses found while laying out run afterwards, so a handler may add or remove sheets freely.
    std::vector<Ref<DevButton>> pressed;
    host_->BuildFrame(sheets(), pressed);
    // Tested again for each press, since an earlier handler may have hidden or removed this
    // button's sheet.
    for (const Ref<DevButton>& b : pressed)
      if (b && b->sheet().visible()) b->Click();
  } else if (stage == FrameStage::Render && host_ && def_.swapAfterDraw) {
    host_->Draw();
    host_->Swap();
  }
}

}  // namespace duv
