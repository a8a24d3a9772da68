/*
 * Turns the engine's quiet failures, a null component or a false from SetField, into
 * std::logic_error, so scene builders can use the results without checking them.
 */
#include "content/scenes/Wiring.h"

#include <stdexcept>
#include <string>

namespace content {

duv::Component& Attach(duv::GameObject& obj, const char* type) {
  duv::Component* c = obj.AddComponent(type);
  if (!c) throw std::logic_error(std::string("behaviour \"") + type + "\" is not registered");
  return *c;
}

void SetFieldOrThrow(duv::Component& c, std::string_view field, std::string_view value) {
  if (!c.SetField(field, value))
    throw std::logic_error(c.TypeName() + " has no field \"" + std::string(field) + "\" that takes \"" +
                           std::string(value) + "\"");
}

}  // namespace content
