// The ImGui layout of the sheets on a bare ImGui context (no window, no GL): a press and release over a
// button reports it once, a hidden sheet takes nothing, and characters typed into a focused input reach it.
#include "platform/devui/detail/DevImGuiPainter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#if __has_include(<imgui.h>)
#include <imgui.h>
#include <imgui_internal.h>
#endif

#include <string>
#include <vector>

#include "platform/devui/DevSheet.h"

namespace duv::detail {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

#if __has_include(<imgui.h>)

class DevImGuiPainterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(540, 960);
    io.DeltaTime = 1.0f / 60;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    // Untitled sheets of one widget each: the widget fills its window, so the window's centre is the
    // widget's.
    opener.AddButton("btn_open", "open");
    opener.position = {10, 10};
    input.AddTextInput("txt_value").SetText("12");
    input.position = {10, 300};
    // Same button name on another sheet: ImGui must keep the two apart.
    other.AddButton("btn_open", "open too");
    other.position = {300, 10};
  }
  void TearDown() override { ImGui::DestroyContext(context); }

  // One frame with the mouse at `mouse`, held or not; the names of the sheets whose buttons were pressed.
  std::vector<std::string> Frame(ImVec2 mouse, bool down) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = mouse;
    io.MouseDown[0] = down;
    ImGui::NewFrame();
    std::vector<Ref<DevButton>> pressed;
    PaintSheets({&opener, &input, &other}, pressed);
    ImGui::Render();
    std::vector<std::string> names;
    for (auto& b : pressed) names.push_back(b->sheet().name());
    return names;
  }
  // Auto-sized windows take a frame to measure themselves before they are drawn and can be hovered.
  void Settle() {
    Frame(kAway, false);
    Frame(kAway, false);
  }
  ImVec2 CentreOf(const DevSheet& sheet) {
    ImGuiWindow* w = ImGui::FindWindowByName(("###" + sheet.name()).c_str());
    EXPECT_NE(w, nullptr) << sheet.name();
    return w ? ImVec2(w->Pos.x + w->Size.x / 2, w->Pos.y + w->Size.y / 2) : kAway;
  }

  const ImVec2 kAway{530, 950};
  ImGuiContext* context = nullptr;
  DevSheet opener{"Opener", nullptr};
  DevSheet input{"Input", nullptr};
  DevSheet other{"Other", nullptr};
};

TEST_F(DevImGuiPainterTest, APressAndReleaseOverAButtonReportsItOnceOnRelease) {
  Settle();
  ImVec2 at = CentreOf(opener);
  EXPECT_THAT(Frame(at, true), IsEmpty());
  EXPECT_THAT(Frame(at, false), ElementsAre("Opener"));
  EXPECT_THAT(Frame(at, false), IsEmpty());
  ImVec2 there = CentreOf(other);
  Frame(there, true);
  EXPECT_THAT(Frame(there, false), ElementsAre("Other"));
}

TEST_F(DevImGuiPainterTest, AHiddenSheetIsNotLaidOutAndTakesNoPress) {
  Settle();
  ImVec2 at = CentreOf(opener);
  opener.Hide();
  Settle();
  Frame(at, true);
  EXPECT_THAT(Frame(at, false), IsEmpty());
  opener.Show();
  Settle();
  Frame(at, true);
  EXPECT_THAT(Frame(at, false), ElementsAre("Opener"));
}

TEST_F(DevImGuiPainterTest, CharactersTypedIntoAFocusedInputReachIt) {
  Settle();
  ImVec2 at = CentreOf(input);
  Frame(at, true);
  Frame(at, false);
  ImGui::GetIO().AddInputCharacter('7');
  Frame(at, false);
  const std::string& text = input.FindTextInput("txt_value")->text();
  EXPECT_EQ(text.size(), 3u) << text;
  EXPECT_NE(text.find('7'), std::string::npos) << text;
  EXPECT_NE(text.find("1"), std::string::npos) << text;
}

#else

TEST(DevImGuiPainter, NeedsDearImGui) {
  GTEST_SKIP() << "built without Dear ImGui";
}

#endif

}  // namespace
}  // namespace duv::detail
