// Content's wiring of the game's behaviours: a missing behaviour or a field it does not take stops the build
// of the scene with a line naming it, instead of leaving a default in place.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "content/scenes/Wiring.h"
#include "platform/core/Engine.h"

namespace content::testing {
namespace {

class Spinner : public duv::Cloneable<Spinner> {
 public:
  float speed = 1;
  bool SetField(std::string_view field, std::string_view value) override {
    if (field != "speed") return false;
    try {
      speed = std::stof(std::string(value));
    } catch (const std::exception&) {
      return false;
    }
    return true;
  }
};

TEST(Wiring, AFieldTheBehaviourDoesNotTakeStopsTheBuildNamingIt) {
  duv::Engine engine;
  engine.components().Register<Spinner>("Spinner");
  duv::GameObject& top = engine.CreateObject("top");
  duv::Component& spinner = Attach(top, "Spinner");
  SetFieldOrThrow(spinner, "speed", "2.5");
  EXPECT_EQ(static_cast<Spinner&>(spinner).speed, 2.5f);

  struct Case {
    const char* field;
    const char* value;
  };
  for (const Case& c : {Case{"sped", "3"}, Case{"speed", "fast"}}) {
    try {
      SetFieldOrThrow(spinner, c.field, c.value);
      ADD_FAILURE() << c.field << " = " << c.value << " was taken";
    } catch (const std::logic_error& e) {
      std::string says =
          std::string("Spinner has no field \"") + c.field + "\" that takes \"" + c.value + "\"";
      EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(static_cast<Spinner&>(spinner).speed, 2.5f) << "a refused value leaves the field as it was";
  EXPECT_THROW(Attach(top, "Nobody"), std::logic_error);
}

}  // namespace
}  // namespace content::testing
