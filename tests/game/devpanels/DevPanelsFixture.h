// The developer panels in a small engine: the runtime's services, a DevUi without a window, the game's
// behaviours and the designers' panels, run headless with exact frame times.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/devpanels/DevPanels.h"
#include "game/Registration.h"
#include "platform/core/Engine.h"
#include "platform/devui/DevUi.h"
#include "platform/prefs/Preferences.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/LoggedErrors.h"

namespace game::testing {

constexpr const char* kForces = "TestApply/peizhi_UI";
constexpr const char* kArena = "TestApplyScenePlayer/peizhi_UI";

struct PanelWorld {
  PanelWorld() {
    engine = duv::CreateEngine({});
    engine->log().SetStderr(false);
    engine->log().SetCapture(true);
    devui = &engine->AddSystem<duv::DevUi>(*engine);
    RegisterBehaviours(*engine);
  }
  ~PanelWorld() { loggedErrors.Verify(engine->log()); }
  // The test provokes an error containing `text` on purpose: it must be logged, and fails nothing.
  void ExpectLoggedError(std::string text) { loggedErrors.Expect(std::move(text)); }
  // Builds the panels and runs their first frame (a test may seed the store first).
  void Build() {
    content::BuildDevPanels(*engine);
    engine->Run(1);
  }
  duv::Preferences& prefs() { return engine->Get<duv::Preferences>(); }
  // A tester's click on `widget` of `sheet` ("TestApply/peizhi_UI", "btn_apply").
  void Click(const std::string& sheet, const std::string& widget) {
    duv::DevResult r = devui->Click(sheet + "/" + widget);
    ASSERT_TRUE(r) << sheet << "/" << widget << ": " << r.reason;
  }
  void Type(const std::string& sheet, const std::string& widget, const std::string& text) {
    duv::DevResult r = devui->Type(sheet + "/" + widget, text);
    ASSERT_TRUE(r) << sheet << "/" << widget << ": " << r.reason;
  }
  std::string Text(const std::string& sheet, const std::string& widget) {
    duv::DevTextInput* t = devui->FindTextInput(sheet + "/" + widget);
    return t ? t->text() : "<no input " + sheet + "/" + widget + ">";
  }
  bool Open(const std::string& sheet) {
    duv::DevSheet* s = devui->FindSheet(sheet);
    return s && s->visible();
  }
  // Opens a panel through its opener, as a tester does.
  void OpenPanel(const std::string& sheet) {
    std::string behaviour = sheet.substr(0, sheet.find('/'));
    Click(behaviour, "btn_peizhi");
  }

  std::unique_ptr<duv::Engine> engine;
  duv::DevUi* devui = nullptr;
  duv::test::LoggedErrorCheck loggedErrors;
};

class DevPanelsTest : public ::testing::Test, public PanelWorld {};

}  // namespace game::testing
