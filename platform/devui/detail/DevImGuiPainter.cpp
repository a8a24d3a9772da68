#include "platform/devui/detail/DevImGuiPainter.h"

#if __has_include(<imgui.h>)
#include <imgui.h>
#include <imgui_stdlib.h>

#include <string>

namespace duv::detail {

namespace {

// ImGui tells windows and items apart by their label's text after "##" (after "###" for windows, whose
// shown title may change), so names rather than labels keep two sheets' "apply" buttons apart.
std::string ItemId(const DevWidget& w) {
  return w.label() + "##" + w.name();
}

void PaintWidget(DevWidget& w, std::vector<Ref<DevButton>>& pressed) {
  if (w.sameLine) ImGui::SameLine();
  if (w.kind() == DevWidgetKind::Button) {
    auto& button = static_cast<DevButton&>(w);
    if (ImGui::Button(ItemId(w).c_str())) pressed.emplace_back(&button);
    return;
  }
  auto& input = static_cast<DevTextInput&>(w);
  std::string text = input.text();
  ImGui::SetNextItemWidth(ImGui::GetFontSize() * 7);
  if (ImGui::InputText(ItemId(w).c_str(), &text)) input.SetText(std::move(text));
}

}  // namespace

void PaintSheets(const std::vector<DevSheet*>& sheets, std::vector<Ref<DevButton>>& pressed) {
  for (DevSheet* sheet : sheets) {
    if (!sheet->visible()) continue;
    ImGuiWindowFlags flags =
        ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
    if (sheet->title().empty()) flags |= ImGuiWindowFlags_NoTitleBar;
    ImGui::SetNextWindowPos(ImVec2(sheet->position.x, sheet->position.y), ImGuiCond_FirstUseEver);
    std::string id = sheet->title() + "###" + sheet->name();
    if (ImGui::Begin(id.c_str(), nullptr, flags))
      for (const auto& w : sheet->widgets()) PaintWidget(*w, pressed);
    ImGui::End();
  }
}

}  // namespace duv::detail

#else

namespace duv::detail {

void PaintSheets(const std::vector<DevSheet*>&, std::vector<Ref<DevButton>>&) {}

}  // namespace duv::detail

#endif
