// UI packages: the designer's components, pictures, sounds and font settings, read from our JSON format
// (docs/ui-package-format.md). A package is plain, read-only data once parsed; the root builds objects from
// it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UiEase.h"
#include "platform/ui/UiFonts.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/UiTypes.h"

namespace duv {

enum class UiItemKind { Component, Button, Image, Sound, Font };

// A picture the renderer makes or finds by its name; its natural size in design pixels.
struct UiImageDef {
  std::string picture;
  float width = 0, height = 0;
};

// A clip the audio layer plays; `clip` is its asset path.
struct UiSoundDef {
  std::string clip;
  float volume = 1;
};

struct UiFontDef {
  UiFontFace face;
  int size = 24;
  UiColor color = UiColor::Black();
};

struct UiControllerDef {
  std::string name;
  std::vector<std::string> pages;
  int selected = 0;
};

// One child's rules for one controller of its component. Pages are indices.
struct UiGearDef {
  int controller = 0;       // index among the component's controllers
  bool hasVisible = false;  // the child shows only on `visiblePages`
  std::vector<int> visiblePages;
  std::map<int, Vec2> position;     // pages not listed use the child's own position
  std::map<int, std::string> text;  // pages not listed use the child's own text
};

struct UiKeyDef {
  double time = 0;            // seconds from the start of the transition
  Vec2 value;                 // position and scale use both; alpha uses x
  bool flag = true;           // visible
  Ease ease = Ease::OutQuad;  // of the segment arriving at this key
};

struct UiTrackDef {
  std::string target;  // child name; "" is the component itself
  UiTrackProperty property = UiTrackProperty::Position;
  std::vector<UiKeyDef> keys;  // sorted by time
};

struct UiTransitionDef {
  std::string name;
  std::vector<UiTrackDef> tracks;
  double duration = 0;  // time of the last key
};

struct UiButtonDef {
  std::string title;
  UiButtonMode mode = UiButtonMode::Common;
  bool selected = false;
  std::string sound;  // item URL; "" uses the root's click sound
  int titleSize = 0;  // 0: the package font's size
  std::optional<UiColor> titleColor;
};

struct UiComponentDef;

// A child of a component as the package describes it. Optional members left out keep the kit's defaults
// or, for a child made from an item, the item's own values.
struct UiObjectDef {
  UiKind kind = UiKind::Component;
  std::string name;
  float x = 0, y = 0, z = 0;
  std::optional<float> width, height;
  std::optional<Vec2> pivot;  // a child made from an item keeps the item's pivot unless it gives one
  Vec2 scale{1, 1};
  bool visible = true;
  bool touchable = true;
  float alpha = 1;
  int sortingOrder = 0;
  UiEdge anchor = UiEdge::None;
  std::vector<UiGearDef> gears;
  // A child made from an item keeps the item's style unless it gives one.
  std::optional<UiStyle> style;
  std::optional<Vec2> minHitSize;  // a child made from an item keeps the item's unless it gives one

  // text and input
  std::string text;
  int fontSize = 0;              // 0: the font's size
  std::optional<UiColor> color;  // text colour, graph fill, progress track
  UiAlign align = UiAlign::Left;
  UiVerticalAlign verticalAlign = UiVerticalAlign::Top;
  UiAutoSize autoSize = UiAutoSize::Both;
  bool markup = true;
  float lineSpacing = 0;
  bool ellipsis = false;  // one line, cut with "…" where it would pass the box
  UiFontDef font;         // resolved from the package's font items
  std::string prompt;
  int maxLength = 0;  // code points; 0 is unlimited

  // button overrides of an item's values
  std::optional<std::string> title;
  std::optional<UiButtonMode> mode;
  std::optional<bool> selected;

  // loader and image
  std::string url;  // full item URL
  UiFillMode fill = UiFillMode::Scale;
  std::optional<UiColor> tint;

  // graph
  UiGraphShape shape = UiGraphShape::Rect;
  float rotation = 0;  // degrees, clockwise

  // list
  std::string listItem;  // full item URL of the list's items
  UiListLayout layout = UiListLayout::SingleColumn;
  float spacing = 0;
  bool isVirtual = false;
  bool pageMode = false;
  int pageController = -1;  // controller index of the containing component; -1 none
  int numItems = 0;

  // progress bar
  double max = 100;
  double value = 0;
  std::optional<UiColor> barColor;

  // component or button: made from an item, or described here
  std::string item;  // full item URL
  std::shared_ptr<const UiComponentDef> inlineDef;
};

struct UiComponentDef {
  std::string name;  // item name, or the child's name when described inline
  std::string url;   // item URL; "" inline
  float width = 100, height = 100;
  Vec2 pivot{0, 0};    // the component's own pivot when it is made from its item
  bool opaque = true;  // the empty parts of its box take taps
  std::optional<UiColor> background;
  bool clip = false;
  UiStyle style;
  Vec2 minHitSize{0, 0};
  std::vector<UiObjectDef> children;
  std::vector<UiControllerDef> controllers;
  std::vector<UiTransitionDef> transitions;
  std::optional<UiButtonDef> button;  // set for buttons
};

struct UiItemDef {
  std::string name;
  UiItemKind kind = UiItemKind::Component;
  std::shared_ptr<const UiComponentDef> component;  // components and buttons
  UiImageDef image;
  UiSoundDef sound;
  UiFontDef font;
};

class UiPackage {
 public:
  // Parses a package text; `source` (a file path or a label) names it in errors.
  // Throws UiPackageError naming the source and the item for anything malformed or missing.
  static std::unique_ptr<UiPackage> Parse(std::string_view json, const std::string& source);

  const std::string& name() const { return name_; }
  const std::string& source() const { return source_; }
  const UiItemDef* FindItem(std::string_view itemName) const;
  std::string ItemUrl(std::string_view itemName) const {
    return "ui://" + name_ + "/" + std::string(itemName);
  }
  const std::vector<UiItemDef>& items() const { return items_; }
  // The first font item, or the kit's default face at size 24 in black.
  const UiFontDef& defaultFont() const { return defaultFont_; }

 private:
  friend class UiPackageParser;
  std::string name_;
  std::string source_;
  std::vector<UiItemDef> items_;
  std::map<std::string, std::size_t, std::less<>> index_;
  UiFontDef defaultFont_;
};

// Splits "ui://Package/Item"; false when `url` is not of that form.
[[nodiscard]] bool SplitItemUrl(std::string_view url, std::string_view& package, std::string_view& item);

}  // namespace duv
