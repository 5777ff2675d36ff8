#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace engine {

// A colour as textures and vertices store it.
struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;

  // Clamps each channel to 0..1.
  static Rgba8 From(const Color& color);
  Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
  bool operator==(const Rgba8&) const = default;
};

// Pixels in memory with straight alpha. (0, 0) is the bottom left.
class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height, Rgba8 fill = {});

  // Nothing when the bytes are not a PNG.
  static std::optional<Bitmap> DecodePng(std::string_view bytes);
  std::string EncodePng() const;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return pixels_.empty(); }

  // Reading outside the picture gives the nearest edge pixel; writing there does nothing.
  Color Pixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& color);

  // `Width()` pixels; the rows follow one another, bottom first.
  Rgba8* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const Rgba8* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }

  // Replaces the pixels under `source`, whose bottom left lands at (x, y).
  void Paste(const Bitmap& source, int x, int y);
  Bitmap Cropped(int x, int y, int width, int height) const;
  // Each new pixel is the mean of those it covers.
  Bitmap Resized(int width, int height) const;

  void FlipRows();
  // Turns premultiplied alpha into straight alpha.
  void Unpremultiply();
  // Spreads colour into the clear pixels around a shape, so that filtering leaves no dark fringe.
  void BleedEdges(int pixels = 4);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba8> pixels_;
};

}  // namespace engine
