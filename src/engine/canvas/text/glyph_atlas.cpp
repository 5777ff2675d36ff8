/*
 * Glyph bitmaps are drawn once and packed into shared texture pages. `Get` rounds a request to a
 * key and, when the key is new, rasterises the glyph and lets `Add` place it from left to right on
 * shelves. Nothing is removed singly: too many pages or a new font generation empties the whole
 * atlas.
 */
#include "engine/canvas/text/glyph_atlas.h"

#include <algorithm>

#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr int kSide = 1024;
constexpr int kMostPages = 6;
constexpr float kLargestGlyph = 500;  // pixels; larger ones are scaled up

}  // namespace

GlyphAtlas::Entry GlyphAtlas::Get(Face face, uint32_t glyph, float pixels, int phase,
                                  float outline) {
  FontLibrary& fonts = FontLibrary::Instance();
  // The request that opens one page too many is still served; the next one starts afresh. The
  // reset also clears `generation_`, so it is set again.
  if (pages_ > kMostPages || generation_ != fonts.Generation()) {
    *this = {};
    generation_ = fonts.Generation();
  }
  // A glyph of 1000 pixels is rasterised at 500 and its rectangle doubled.
  const float enlargement = std::max(1.f, pixels / kLargestGlyph);
  const uint64_t quarters = RoundToInt(pixels / enlargement * 4);
  const uint64_t outline_quarters = Clamp(RoundToInt(outline / enlargement * 4), 0, 255);
  // The fields must not overlap: the size is at most 2000 quarters and fits its 16 bits, and face
  // and phase fit 4 bits each.
  const uint64_t key = uint64_t{glyph} << 32 | quarters << 16 | outline_quarters << 8 |
                       static_cast<uint64_t>(face) << 4 | static_cast<uint64_t>(phase);
  auto found = entries_.find(key);
  if (found == entries_.end()) {
    const GlyphBitmap bitmap = fonts.Rasterise(face, glyph, static_cast<float>(quarters) / 4,
                                               static_cast<float>(phase) / kPhases,
                                               static_cast<float>(outline_quarters) / 4);
    // Glyphs without ink are stored too, so they are not rasterised again.
    found = entries_.emplace(key, Add(bitmap)).first;
  }
  // A copy, because requests of different enlargement can share the stored entry.
  Entry entry = found->second;
  entry.pixels = {entry.pixels.min * enlargement, entry.pixels.max * enlargement};
  return entry;
}

GlyphAtlas::Entry GlyphAtlas::Add(const GlyphBitmap& bitmap) {
  // A clear pixel all round lets a scaled glyph fade out.
  const int width = bitmap.width + 2, height = bitmap.height + 2;
  if (bitmap.coverage.empty() || std::max(width, height) > kSide) return {};
  if (x_ + width > kSide) {
    x_ = 0;
    y_ += std::exchange(shelf_height_, 0);
  }
  if (!page_ || y_ + height > kSide) {
    // A full page takes no more glyphs, so it need not be kept in memory besides the device.
    if (page_) page_->KeepOnlyOnTheDevice();
    page_ = MakeShared<Texture>(Bitmap(kSide, kSide, {255, 255, 255, 0}));
    page_->mipmaps = page_->repeat = false;
    page_->coverage_only = true;
    x_ = y_ = shelf_height_ = 0;
    ++pages_;
  }
  Bitmap& pixels = page_->EditPixels();
  for (int row = 0; row < bitmap.height; ++row) {
    // Rows are flipped, as the page counts upwards: in a glyph 10 high, row 0 goes to `y_ + 10`
    // and row 9 to `y_ + 1`, which leaves the margins clear.
    Rgba8* out = pixels.Row(y_ + bitmap.height - row) + x_ + 1;
    for (int column = 0; column < bitmap.width; ++column)
      out[column].a = bitmap.coverage[row * bitmap.width + column];
  }
  const Vec2 corner(x_, y_), size(width, height);
  const Vec2 from_pen(bitmap.left - 1, bitmap.top - bitmap.height - 1);
  x_ += width;
  shelf_height_ = std::max(shelf_height_, height);
  return {
      page_, {corner / Vec2(kSide), (corner + size) / Vec2(kSide)}, {from_pen, from_pen + size}};
}

}  // namespace engine
