// The easing curves as UI packages name them in their transitions; the curves are the engine's one table.
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Ease.h"

namespace duv {

// Names as packages write them: "linear", "quadIn", "quadOut", … "backOut".
[[nodiscard]] std::optional<Ease> ParseUiEase(std::string_view name);

}  // namespace duv
