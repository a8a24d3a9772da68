// How content attaches the game's behaviours by name and sets their designer fields: a behaviour that is not
// registered, or a field it does not have (a renamed one), is a wiring mistake that stops the scene's build
// with one line, rather than a default quietly left in place.
#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace content {

// Adds the behaviour registered under `type`; throws std::logic_error naming it when there is none.
duv::Component& Attach(duv::GameObject& obj, const char* type);

// Sets a designer field; throws std::logic_error naming the behaviour, the field and the value when the
// behaviour has no such field or cannot read the value.
void SetFieldOrThrow(duv::Component& c, std::string_view field, std::string_view value);

}  // namespace content
