// Every modal of the shipped screens lays a dim over the whole screen before its card, so that nothing of the
// screen under it (the boost column, the start button) reads as part of it or as something to tap.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/UiGraph.h"
#include "platform/ui/UiWindow.h"
#include "tests/game/results/ResultsFixture.h"

namespace game::testing {
namespace {

class ModalDim : public ResultsFixture {
 protected:
  // The first graph of the modal that covers the whole screen in a dark, see-through colour, drawn before
  // every other child; nullptr when there is none.
  const duv::UiGraph* Dim(const std::string& path) {
    duv::UiObject* o = ui().FindByPath(path);
    duv::UiComponent* modal = o ? o->AsComponent() : nullptr;
    if (o && o->AsWindow()) modal = o->AsWindow()->contentPane();
    if (!modal || modal->numChildren() == 0) return nullptr;
    const duv::UiGraph* g = modal->GetChildAt(0).AsGraph();
    if (!g || !g->color()) return nullptr;
    const duv::UiRect r = g->worldRect();
    const duv::UiColor c = *g->color();
    const bool dark = c.r < 64 && c.g < 64 && c.b < 64 && c.a >= 0x60 && c.a < 0xF0;
    const bool whole =
        r.x <= 0 && r.y <= 0 && r.x + r.width >= ui().width() && r.y + r.height >= ui().height();
    return dark && whole ? g : nullptr;
  }
};

TEST_F(ModalDim, EveryModalDimsTheScreenUnderIt) {
  StartMain();
  Tap("MainUI/btn_set");
  const char* modals[] = {"MainUI/name_panel", "MainUI/teshu_ui", "MainUI/scene_lock",
                          "MainUI/Startui",    "MainUI/max_up",   "SetUI"};
  for (const char* path : modals) EXPECT_NE(Dim(path), nullptr) << path << " has no dim behind its card";
}

}  // namespace
}  // namespace game::testing
