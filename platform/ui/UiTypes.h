// Plain value types the UI kit shares: colours, rectangles, alignment and the 2D placement of an object.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace duv {

// 8-bit RGBA; the kit's colours come from "#RRGGBB" texts.
struct UiColor {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const UiColor&) const = default;
  static constexpr UiColor White() { return {255, 255, 255, 255}; }
  static constexpr UiColor Black() { return {0, 0, 0, 255}; }
  static constexpr UiColor Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {r, g, b, 255}; }
};

// "#RRGGBB" or "#AARRGGBB" (hex digits of either case); nullopt for anything else.
[[nodiscard]] std::optional<UiColor> ParseUiColor(std::string_view text);
// "#RRGGBB" (alpha left out when opaque).
std::string ToString(UiColor c);

// Axis-aligned rectangle in design pixels, y down.
struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
  }
  constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr bool operator==(const UiRect&) const = default;
};

// Maps an object's own pixels (origin at its top left) to another space: p' = offset + scale * p.
// The kit has no rotation in 2D, so this is all a placement needs.
struct UiPlacement {
  Vec2 scale{1, 1};
  Vec2 offset{};
  constexpr Vec2 Apply(Vec2 p) const { return {offset.x + scale.x * p.x, offset.y + scale.y * p.y}; }
  constexpr Vec2 Invert(Vec2 p) const {
    return {scale.x != 0 ? (p.x - offset.x) / scale.x : 0, scale.y != 0 ? (p.y - offset.y) / scale.y : 0};
  }
  // This placement applied after `inner` (inner maps into our space).
  constexpr UiPlacement Then(const UiPlacement& inner) const {
    return {{scale.x * inner.scale.x, scale.y * inner.scale.y}, Apply(inner.offset)};
  }
};

enum class UiAlign { Left, Center, Right };
enum class UiVerticalAlign { Top, Middle, Bottom };

// What an object is; a game class derived from a kit class keeps its base's kind.
enum class UiKind { Component, Button, Window, List, Text, InputText, Loader, Image, Graph, ProgressBar };

// How a text's box follows its text: not at all, its height (lines wrap at the width), or both (one line
// per "\n", no wrapping).
enum class UiAutoSize { None, Height, Both };
// The window edge an object keeps to when the window is taller than the design surface (a 20:9 phone): it
// moves with that edge, and when it spans the surface's width its box is painted across the window's width.
enum class UiEdge { None, Top, Bottom };
// A common button only clicks; a check button is a toggle whose selected state flips on each click.
enum class UiButtonMode { Common, Check };
// How a loader fits its picture: natural size, scaled to fit keeping its aspect, or stretched to the box.
enum class UiFillMode { None, Scale, ScaleFree };
// A list's items one below the other, or side by side.
enum class UiListLayout { SingleColumn, SingleRow };
enum class UiGraphShape { Rect, Ellipse };
// What a transition track animates on its target.
enum class UiTrackProperty { Position, Scale, Alpha, Visible };
// How the root's size follows the screen: the scale that fits the design size on both axes, or the one
// that matches one axis.
enum class UiScreenMatchMode { MatchWidthOrHeight, MatchWidth, MatchHeight };

const char* ToString(UiKind kind);

}  // namespace duv
