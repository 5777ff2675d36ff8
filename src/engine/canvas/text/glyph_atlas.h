#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/canvas/text/font_library.h"
#include "engine/core/shared.h"

namespace engine {

class Texture;

// The glyphs in use, each drawn at the very size in which it is shown.
class GlyphAtlas {
 public:
  // Places across a pixel at which a glyph can start.
  static constexpr int kPhases = 3;

  struct Entry {
    Shared<Texture> page;  // empty for a glyph without ink
    Rect uv;
    Rect pixels;  // from the pen
  };

  Entry Get(Face face, uint32_t glyph, float pixels, int phase, float outline);

 private:
  Entry Add(const GlyphBitmap& bitmap);

  std::unordered_map<uint64_t, Entry> entries_;
  Shared<Texture> page_;
  int pages_ = 0;
  int x_ = 0, y_ = 0, shelf_height_ = 0;
  int generation_ = 0;
};

}  // namespace engine
