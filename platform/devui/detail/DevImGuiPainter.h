// Lays the developer sheets out as Dear ImGui windows inside the current ImGui frame. Kept apart from the
// window and GL glue so it can run on a bare ImGui context (no window, no GL), as the tests do.
#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/devui/DevSheet.h"

namespace duv::detail {

// Between ImGui::NewFrame and ImGui::Render: one window per visible sheet, in order. Typed text goes into the
// inputs at once; the buttons pressed this frame are appended to `pressed` (their handlers are not run here).
void PaintSheets(const std::vector<DevSheet*>& sheets, std::vector<Ref<DevButton>>& pressed);

}  // namespace duv::detail
