/*
 * Makes bitmaps either by rendering SVG text with librsvg and cairo or by calling a function for
 * each pixel. Either way the first row of the result is the bottom one. The remaining functions
 * help to write SVG text or supply repeatable noise for formulas.
 */
#include "bake/kit/picture.h"

#include <fmt/format.h>
#include <librsvg/rsvg.h>

#include <memory>
#include <stdexcept>

#include "bake/kit/shape.h"

namespace bake {
namespace {

// Takes over the error, so the message is copied before the error is freed.
void ThrowIfFailed(GError* error) {
  if (!error) return;
  const std::string message = error->message;
  g_error_free(error);
  throw std::runtime_error("bad SVG: " + message);
}

float Hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 0x8da6b343u + y * 0xd8163841u + seed * 0xcb1ab31fu;
  h = (h ^ h >> 15) * 0x2c1b3c6du;
  // Keeps the upper 24 bits, which a float holds exactly, so the result runs from 0 to 1 with both
  // ends included.
  h = (h ^ h >> 12) * 0x297a2d39u;
  return (h >> 8) / 16777215.f;
}

}  // namespace

engine::Bitmap DrawSvg(std::string_view svg, int width, int height) {
  GError* error = nullptr;
  const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> document(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error),
      g_object_unref);
  ThrowIfFailed(error);
  // One missing dimension is enough to take both from the document.
  if (width <= 0 || height <= 0) {
    double own_width, own_height;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(document.get(), &own_width, &own_height)) {
      throw std::runtime_error("an SVG has no width and height");
    }
    width = engine::RoundToInt(own_width);
    height = engine::RoundToInt(own_height);
  }

  engine::Bitmap bitmap(width, height);
  // Cairo draws straight into the bitmap's memory, so the rows must lie 4 * width bytes apart and
  // the bitmap must outlive the surface.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      &bitmap.Row(0)->r, CAIRO_FORMAT_ARGB32, width, height, 4 * width);
  cairo_t* pen = cairo_create(surface);
  const RsvgRectangle area{0, 0, 1. * width, 1. * height};
  rsvg_handle_render_document(document.get(), pen, &area, &error);
  // Both are released before the error is checked, so a failed drawing leaks nothing.
  cairo_destroy(pen);
  cairo_surface_destroy(surface);
  ThrowIfFailed(error);

  // Cairo's pixels are premultiplied, blue first, from the top.
  engine::Rgba8* pixels = bitmap.Row(0);
  for (int i = 0; i < width * height; ++i) std::swap(pixels[i].r, pixels[i].b);
  bitmap.FlipRows();
  bitmap.Unpremultiply();
  bitmap.BleedEdges();
  return bitmap;
}

std::string SvgDocument(int width, int height, std::string_view body) {
  // The body is an argument and not part of the format, so braces in it, as in CSS, are left
  // alone.
  return fmt::format(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}">)"
      "{2}</svg>",
      width, height, body);
}

std::string SvgColor(Color color) {
  // Alpha is dropped; transparency needs its own SVG attribute.
  const engine::Rgba8 bytes = engine::Rgba8::From(color);
  return fmt::format("#{:02x}{:02x}{:02x}", bytes.r, bytes.g, bytes.b);
}

engine::Bitmap DrawFormula(int width, int height, const std::function<Color(Vec2)>& color) {
  engine::Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bitmap.SetPixel(x, y, color({(x + 0.5f) / width, (y + 0.5f) / height}));
    }
  }
  return bitmap;
}

float Noise(Vec2 point, int cells, int seed) {
  const float x = point.x * cells, y = point.y * cells;
  const int left = engine::FloorToInt(x), bottom = engine::FloorToInt(y);
  const auto corner = [&](int dx, int dy) {
    // The second remainder brings negative cells into range: with 4 cells, column -1 becomes (-1 +
    // 4) % 4 = 3. Opposite edges thus share corners, which makes the noise tile. `cells` must not
    // be zero.
    return Hash(((left + dx) % cells + cells) % cells, ((bottom + dy) % cells + cells) % cells,
                seed);
  };
  // The smoothed fractions level off at the corners, so no creases show along the cell borders.
  const float across = SmoothStep(0, 1, x - left), up = SmoothStep(0, 1, y - bottom);
  return engine::Lerp(engine::Lerp(corner(0, 0), corner(1, 0), across),
                      engine::Lerp(corner(0, 1), corner(1, 1), across), up);
}

}  // namespace bake
