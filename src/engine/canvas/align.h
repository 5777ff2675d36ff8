#pragma once

#include <string_view>

#include "engine/core/enum_names.h"
#include "engine/math/math.h"

namespace engine {

// clang-format off
ENGINE_ENUM(Align, kTopLeft, kTop, kTopRight,
                   kLeft, kCenter, kRight,
                   kBottomLeft, kBottom, kBottomRight);
// clang-format on

// Where that is in a rectangle, from (0, 0) at the bottom left to (1, 1).
constexpr Vec2 FractionOf(Align align) {
  const int index = static_cast<int>(align);
  return {static_cast<float>(index % 3) / 2, 1 - static_cast<float>(index / 3) / 2};
}

// Room inside the edges of a rectangle. Written "all", "vertical horizontal" or
// "top right bottom left".
struct Insets {
  float top = 0;
  float right = 0;
  float bottom = 0;
  float left = 0;

  Vec2 Total() const { return {left + right, top + bottom}; }
  Rect Inside(const Rect& rect) const {
    return {rect.min + Vec2(left, bottom), rect.max - Vec2(right, top)};
  }
};
void ParseValue(std::string_view text, Insets& value);

inline Rect Grown(const Rect& rect, float margin) { return {rect.min - margin, rect.max + margin}; }

}  // namespace engine
