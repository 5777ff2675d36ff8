#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/canvas/text/font_library.h"
#include "engine/canvas/text/text_style.h"
#include "engine/math/color.h"

namespace engine {

// A glyph in its place. Positions count from the top left corner of the text's area, y up.
struct PlacedGlyph {
  Face face = Face::kBody;
  uint32_t id = 0;
  char32_t code = 0;
  int source = 0;  // Position of its character in the marked-up text.
  int line = 0;
  float size = 0;
  Vec2 pen{0, 0};  // On the baseline.
  Rect box;        // Its advance by the font size; a quad's square.
  std::optional<Color> color;
  bool quad = false;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  Vec2 size{0, 0};      // Of the lines together.
  float font_size = 0;  // After fitting.
  bool cut = false;     // It ends in an ellipsis because the rest did not fit.
};

// Shapes, wraps, fits and aligns a text. A side of `area` that is zero or less is unbounded.
TextLayout LayOutText(std::string_view text, const TextStyle& style, Vec2 area);

}  // namespace engine
