#pragma once

#include "engine/canvas/align.h"

namespace engine {

// The heading font has capitals only.
ENGINE_ENUM(Font, kBody, kBold, kHeading);

// Whose forms the Chinese characters take.
enum class HanStyle { kJapanese, kKorean, kSimplified, kTraditional };

// All that decides where a text's glyphs go.
struct TextStyle {
  Font font = Font::kBody;
  float size = 18;
  // A text that does not fit shrinks, down to this size (zero: to about two thirds), and is then
  // cut with an ellipsis.
  float min_size = 0;
  float line_spacing = 1;
  Align align = Align::kLeft;
  bool wrap = false;
  // Neither shrink nor cut: spill over the rectangle.
  bool overflow = false;
  bool markup = true;

  bool operator==(const TextStyle&) const = default;
};

}  // namespace engine
