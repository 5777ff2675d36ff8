#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas/selectable.h"
#include "engine/canvas/shown.h"
#include "engine/canvas/text.h"

// What is on the screen, for tests that use the game as a person would, and for the overlays that
// must keep clear of what the screen shows.
namespace engine {

// The topmost visible object of that name, or path such as "Row2/btnBuy".
Ref<Object> FindVisible(std::string_view name);
// The topmost visible, interactable control with that name or showing that text, in any letter
// case. One within reach is preferred.
Ref<Selectable> FindControl(std::string_view label_or_name);
// A pixel at which the pointer reaches the object; nothing when it is covered or clipped away.
std::optional<Vec2> ReachablePoint(const Object& object);
// In drawing order.
std::vector<Ref<Text>> VisibleTexts();
// Whether it can be seen: not faint, and within its clip and the screen.
bool InView(const Shown& item);
// Its text, when that can be read.
Text* ReadableText(const Shown& item);
// Around the capitals of a text, in world units.
Rect InkOf(const Text& text);
// A plain panel that hides what lies beneath it.
bool IsOpaquePanel(const Shown& item);

// Something on the screen that a piece laid over it should keep clear of, in world units.
struct Occupied {
  enum Kind { kText, kControl, kFigure };
  Rect area;
  Kind kind = kControl;
};
// Where a figure shows within its box: the middle, above its feet.
Rect FigureOf(const Rect& box);
// The controls, texts (by their ink) and figures that the screen shows. Leaves out what a plain
// panel hides, what fills the screen, and what `ignore` answers true for.
std::vector<Occupied> OccupiedAreas(const std::function<bool(const Object&)>& ignore);
// How badly a box in world units would hide `taken` or lie off the screen: 0 when it does
// neither. Each text or figure touched counts more than half of a control.
float HiddenBy(const Rect& box, std::span<const Occupied> taken);
// One line for each text that is cut, lacks a glyph, is off the screen or written over another,
// above the topmost full-screen cover. (A missing sprite is a counted failure from the moment it is
// asked for.)
std::vector<std::string> ScreenProblems();

}  // namespace engine
