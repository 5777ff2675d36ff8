#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/canvas/text/text_style.h"

namespace engine {

// One font file. Each `Font` is a Latin face followed by one for the scripts that it lacks.
enum class Face : uint8_t { kBody, kBold, kHeading, kAsian, kAsianBold };

// Lengths are fractions of the font size.
struct ShapedGlyph {
  uint32_t id = 0;
  int character = 0;  // Index into the shaped run.
  float advance = 0;
  Vec2 offset{0, 0};
};

// Coverage, top row first; `left` and `top` lead from the pen to its top left corner, y up.
struct GlyphBitmap {
  int width = 0, height = 0, left = 0, top = 0;
  std::vector<uint8_t> coverage;
};

// Opens the faces on first use, shapes runs and rasterises glyphs. Needs no GL.
class FontLibrary {
 public:
  static FontLibrary& Instance();
  FontLibrary();
  ~FontLibrary();

  // The face of `font` that has a glyph for the character.
  Face FaceFor(Font font, char32_t code);
  std::vector<ShapedGlyph> Shape(Face face, std::u32string_view run);
  // `shift` moves the glyph right by part of a pixel; `outline` fattens it by that many pixels.
  GlyphBitmap Rasterise(Face face, uint32_t glyph, float pixels, float shift, float outline);

  void SetHanStyle(HanStyle style);
  // Changes whenever glyph ids and shapes do.
  int Generation() const { return generation_; }

 private:
  struct Library;
  struct OpenFace;
  OpenFace& Open(Face face);

  std::unique_ptr<Library> library_;
  std::vector<std::unique_ptr<OpenFace>> faces_;
  HanStyle han_style_ = HanStyle::kSimplified;
  int generation_ = 0;
};

}  // namespace engine
