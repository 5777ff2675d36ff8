// Draws each <symbol> of assets/sprites/ATLAS.svg and assets/sprites/ATLAS/*.svg into
// sprites/ATLAS/ID.png. The rest of a file (gradients, shared shapes, the root's attributes) serves
// all its symbols. `data-size`, on a symbol or the root, is the longer side in canvas units at
// which the sprite is shown at most; without it the view box says.

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <filesystem>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

#include "bake.h"
#include "engine/core/text.h"
#include "engine/render/bitmap.h"

namespace {

constexpr float kPixelsPerUnit = 2;  // sharp up to 2560 by 1440

engine::Bitmap Rasterise(const std::string& svg, int width, int height) {
  GError* error = nullptr;
  // A failed parse leaves the handle null and sets `error`. Drawing is then skipped, and the one
  // check further down reports failures of both parsing and drawing.
  const std::unique_ptr<RsvgHandle, void (*)(gpointer)> handle(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error),
      g_object_unref);
  engine::Bitmap bitmap(width, height);
  if (handle) {
    // Cairo draws straight into the bitmap's own memory, four bytes to a pixel with no padding
    // between rows. The surface is destroyed before the pixels are touched, which also completes
    // any pending drawing.
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bitmap.Row(0)),
                                            CAIRO_FORMAT_ARGB32, width, height, width * 4);
    cairo_t* cairo = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    rsvg_handle_render_document(handle.get(), cairo, &viewport, &error);
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
  }
  if (error) {
    const std::unique_ptr<GError, void (*)(GError*)> owned(error, g_error_free);
    throw std::runtime_error(error->message);
  }
  // Cairo packs a pixel into a 32-bit word, which lies in memory as blue, green, red, alpha on a
  // little-endian machine.
  for (engine::Rgba8& pixel : std::span(bitmap.Row(0), static_cast<size_t>(width) * height))
    std::swap(pixel.r, pixel.b);
  bitmap.FlipRows();
  // Cairo stores colours already multiplied by alpha, so that half-transparent white reads as
  // middle grey; this divides it out again.
  bitmap.Unpremultiply();
  bitmap.BleedEdges();
  return bitmap;
}

std::string DrawSymbol(const pugi::xml_document& sheet, const pugi::xml_node& symbol) {
  const std::string id = symbol.attribute("id").value();
  const std::vector<std::string> box = engine::Words(symbol.attribute("viewBox").value());
  if (id.empty() || box.size() != 4)
    throw std::runtime_error("symbol '" + id + "' needs an id and a viewBox");
  // A view box lists its left, top, width and height, so the size is in the last two.
  const float box_width = engine::ParseNumber<float>(box[2]).value();
  const float box_height = engine::ParseNumber<float>(box[3]).value();
  const float longer = std::max(box_width, box_height);
  // The symbol's own value wins, then the root's, then the longer side of the view box.
  const float size =
      symbol.attribute("data-size")
          .as_float(sheet.document_element().attribute("data-size").as_float(longer));
  // A view box of 100 by 50 with a `data-size` of 64 becomes 128 by 64 pixels.
  const int width = static_cast<int>(std::lround(box_width / longer * size * kPixelsPerUnit));
  const int height = static_cast<int>(std::lround(box_height / longer * size * kPixelsPerUnit));

  pugi::xml_document picture;
  // A deep copy, since the sheet is used again for the next symbol and must keep its root as it
  // was.
  picture.reset(sheet);
  pugi::xml_node root = picture.document_element();
  for (const char* name : {"width", "height", "viewBox"}) root.remove_attribute(name);
  root.append_attribute("viewBox") = fmt::format("0 0 {} {}", width, height).c_str();
  // A symbol is not drawn until something uses it. Given the full width and height, its view box
  // is scaled to fill the picture.
  pugi::xml_node use = root.append_child("use");
  use.append_attribute("href") = ("#" + id).c_str();
  use.append_attribute("width") = width;
  use.append_attribute("height") = height;
  std::ostringstream svg;
  picture.save(svg, "", pugi::format_raw);
  return Rasterise(svg.str(), width, height).EncodePng();
}

void BakeSprites(bake::Plan& plan) {
  for (const std::string& source : plan.Sources("sprites", ".svg")) {
    plan.Claim(source);
    const std::string text = plan.Read(source);
    // The second part of the path is either ATLAS.svg or the directory ATLAS, and the stem of both
    // is ATLAS.
    const std::string atlas = std::filesystem::path(engine::Split(source, '/').at(1)).stem();
    // The job holds copies of the text and the name, so it does not depend on this loop's
    // variables, and parses the sheet itself.
    plan.AddJob(source, text, [text, atlas](bake::Output& output) {
      pugi::xml_document sheet;
      if (const auto parsed = sheet.load_string(text.c_str()); !parsed)
        throw std::runtime_error(parsed.description());
      for (const pugi::xml_node symbol : sheet.document_element().children("symbol")) {
        output.Write(fmt::format("sprites/{}/{}.png", atlas, symbol.attribute("id").value()),
                     DrawSymbol(sheet, symbol));
      }
    });
  }
}

}  // namespace

BAKE_STEP(BakeSprites);
