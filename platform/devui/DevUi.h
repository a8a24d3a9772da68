// The developer panels' service: owns the sheets, lets scripts and tests click and type by name, and draws
// the shown sheets with Dear ImGui over the game's picture when the game runs in a window with --dev.
// Added with engine.AddSystem<DevUi>(engine, def) and reached with engine.Get<DevUi>().
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/System.h"
#include "platform/devui/DevSheet.h"
#include "platform/devui/DevWidgets.h"

struct SDL_Window;
union SDL_Event;

namespace duv {

class Engine;

namespace detail {
class DevImGuiHost;
}

struct DevUiDef {
  // --dev: draw the sheets. Without it (and headless) the sheets exist and take scripted clicks, but nothing
  // is drawn and no window event is taken.
  bool draw = false;
  // The game window and its GL ES 3 context, made current by whoever draws; nullptr headless.
  SDL_Window* window = nullptr;
  void* glContext = nullptr;
  // Set when the renderer leaves the finished picture in the window unswapped: DevUi's Render stage (add it
  // after the Renderer) then draws the panels and swaps. Otherwise whoever swaps calls DrawOverlay() first.
  bool swapAfterDraw = false;
  float fontScale = 1.5f;  // ImGui's built-in font is 13 pixels tall
};

// Outcome of a scripted click or typing: whether it happened, and if not, why.
struct [[nodiscard]] DevResult {
  bool ok = false;
  std::string reason;
  explicit operator bool() const { return ok; }
};

class DevUi : public System {
 public:
  explicit DevUi(Engine& engine, DevUiDef def = {});
  ~DevUi() override;
  DevUi(const DevUi&) = delete;
  DevUi& operator=(const DevUi&) = delete;

  // ---- Sheets. DevUi owns them; a sheet with an `owner` goes when that object is destroyed.
  // A sheet of a name already there replaces it (the old one's Refs read empty).
  DevSheet& AddSheet(std::string name, GameObject* owner = nullptr);
  void RemoveSheet(std::string_view name);
  // nullptr when absent (or its owner is gone).
  DevSheet* FindSheet(std::string_view name) const;
  // Widgets by path: the sheet's name, '/', the widget's name ("TestApply/peizhi_UI/btn_apply").
  DevWidget* FindWidget(std::string_view path) const;
  DevButton* FindButton(std::string_view path) const;
  DevTextInput* FindTextInput(std::string_view path) const;
  // Live sheets, in the order they were added (the drawing order: later ones on top).
  std::vector<DevSheet*> sheets() const;

  // ---- What a tester does, by path. Both fail (and change nothing) for a missing widget or one whose sheet
  // is not visible. Click runs the button's handlers at once; Type replaces the input's text.
  DevResult Click(std::string_view path);
  DevResult Type(std::string_view path, std::string_view text);

  // ---- Drawing
  // True when the sheets are being drawn: --dev, a window, and Dear ImGui started.
  bool drawing() const { return host_ != nullptr; }
  // Gives a window event to the panels first; true when they take it (a press on a sheet, a key while an
  // input has the focus), so the game should not see it. False whenever nothing is drawn.
  bool HandleEvent(const SDL_Event& event);
  // Draws the sheets laid out in this frame's UI stage into the window's framebuffer. Nothing when not
  // drawing.
  void DrawOverlay();
  // After a lost GL context (the window's back-end is rebuilt alongside). False when the panels cannot draw.
  bool RebuildGraphics();

  void OnStage(FrameStage stage) override;

 private:
  void DropDeadSheets();
  DevSheet* FindSheetOf(std::string_view path, std::string_view* widgetName) const;

  Engine& engine_;
  DevUiDef def_;
  std::vector<std::unique_ptr<DevSheet>> sheets_;
  std::unique_ptr<detail::DevImGuiHost> host_;
};

}  // namespace duv
