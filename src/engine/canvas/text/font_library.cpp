/*
 * Each font file is opened twice, by FreeType for outlines and by HarfBuzz for shaping, and both
 * sides number its glyphs alike. A caller picks a face with `FaceFor`, turns a run into glyph ids
 * with `Shape`, and passes an id with the same face to `Rasterise`. All three reach the files
 * through `Open`, which loads a face when it is first needed. A change of Han style drops the
 * Asian faces and raises the generation, after which ids and shapes kept from before no longer
 * apply.
 */
#include "engine/canvas/text/font_library.h"

#include <ft2build.h>
#include <hb.h>

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include "engine/core/runtime.h"

namespace engine {
namespace {

constexpr std::string_view kFontFolder = "/usr/share/fonts/opentype/";
// Indexed by the value of `Face`, so the order must match that enum.
constexpr std::array<const char*, 5> kFiles = {
    "inter/Inter-Medium.otf", "inter/Inter-SemiBold.otf", "bebas-neue/BebasNeue-Bold.otf",
    "noto/NotoSansCJK-Regular.ttc", "noto/NotoSansCJK-Bold.ttc"};

bool IsAsian(Face face) { return face == Face::kAsian || face == Face::kAsianBold; }

// FreeType counts in 64ths of a pixel: 1.5 pixels become 96.
FT_Pos Fixed(float pixels) { return std::lround(pixels * 64); }

PerRuntime<FontLibrary> the_library;

}  // namespace

struct FontLibrary::Library {
  Library() {
    if (FT_Init_FreeType(&handle) != 0) throw std::runtime_error("FreeType did not start");
    FT_Stroker_New(handle, &stroker);
  }
  ~Library() {
    hb_buffer_destroy(buffer);
    FT_Stroker_Done(stroker);
    FT_Done_FreeType(handle);
  }

  FT_Library handle = nullptr;
  FT_Stroker stroker = nullptr;
  hb_buffer_t* buffer = hb_buffer_create();
};

struct FontLibrary::OpenFace {
  OpenFace(FT_Library library, const std::string& path, int index) {
    if (FT_New_Face(library, path.c_str(), index, &outlines) != 0) {
      throw std::runtime_error("Cannot open the font " + path);
    }
    hb_blob_t* blob = hb_blob_create_from_file(path.c_str());
    hb_face_t* face = hb_face_create(blob, index);
    shaper = hb_font_create(face);
    // The font keeps its own reference to the face, and the face to the blob, so only the local
    // references end here.
    hb_face_destroy(face);
    hb_blob_destroy(blob);
  }
  ~OpenFace() {
    hb_font_destroy(shaper);
    FT_Done_Face(outlines);
  }

  FT_Face outlines = nullptr;
  hb_font_t* shaper = nullptr;
};

FontLibrary& FontLibrary::Instance() { return *the_library; }

FontLibrary::FontLibrary() : library_(std::make_unique<Library>()), faces_(kFiles.size()) {}

// Stands here because `Library` and `OpenFace` are complete only in this file. Members die in
// reverse order, so the faces close before the FreeType library that they belong to.
FontLibrary::~FontLibrary() = default;

FontLibrary::OpenFace& FontLibrary::Open(Face face) {
  const auto slot = static_cast<size_t>(face);
  auto& open = faces_.at(slot);
  // If opening throws, the slot stays empty and the next call tries again.
  if (!open) {
    open = std::make_unique<OpenFace>(library_->handle, std::string(kFontFolder) + kFiles.at(slot),
                                      IsAsian(face) ? static_cast<int>(han_style_) : 0);
  }
  return *open;
}

void FontLibrary::SetHanStyle(HanStyle style) {
  // Setting the same style again must not raise the generation, which would empty the glyph caches
  // for nothing.
  if (style == han_style_) return;
  han_style_ = style;
  faces_.at(static_cast<size_t>(Face::kAsian)).reset();
  faces_.at(static_cast<size_t>(Face::kAsianBold)).reset();
  ++generation_;
}

Face FontLibrary::FaceFor(Font font, char32_t code) {
  // FreeType gives index 0 for a character that the font lacks.
  const auto has = [&](Face face) { return FT_Get_Char_Index(Open(face).outlines, code) != 0; };
  if (font == Font::kBody) return has(Face::kBody) ? Face::kBody : Face::kAsian;
  if (font == Font::kHeading && has(Face::kHeading)) return Face::kHeading;
  // A heading tries its own face, then the bold one. The last face is not asked, so a character
  // that none of them has still gets a face.
  return has(Face::kBold) ? Face::kBold : Face::kAsianBold;
}

std::vector<ShapedGlyph> FontLibrary::Shape(Face face, std::u32string_view run) {
  // Ligatures would swallow caret positions, and alternates would turn "2x3" into a product.
  static constexpr std::array<hb_feature_t, 2> kFeatures = {
      {{HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
       {HB_TAG('c', 'a', 'l', 't'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END}}};
  const OpenFace& open = Open(face);
  hb_buffer_t* buffer = library_->buffer;
  hb_buffer_clear_contents(buffer);
  hb_buffer_set_content_type(buffer, HB_BUFFER_CONTENT_TYPE_UNICODE);
  // The index goes in as the cluster, which HarfBuzz carries through shaping; that is how a glyph
  // finds its character again.
  for (unsigned i = 0; i < run.size(); ++i) hb_buffer_add(buffer, run[i], i);
  hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
  // Direction and language are set before the guess, which fills in only what is unset. Otherwise
  // the language would come from the process's locale.
  hb_buffer_set_language(buffer, hb_language_from_string("und", -1));
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(open.shaper, buffer, kFeatures.data(), kFeatures.size());

  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer, nullptr);
  // An unscaled HarfBuzz font measures in font units: an advance of 600 in an em of 1000 becomes
  // 0.6.
  const auto em = static_cast<float>(open.outlines->units_per_EM);
  std::vector<ShapedGlyph> glyphs(count);
  for (unsigned i = 0; i < count; ++i) {
    glyphs[i] = {infos[i].codepoint, static_cast<int>(infos[i].cluster),
                 static_cast<float>(places[i].x_advance) / em,
                 Vec2(places[i].x_offset, places[i].y_offset) / em};
  }
  return glyphs;
}

GlyphBitmap FontLibrary::Rasterise(Face face, uint32_t id, float pixels, float shift,
                                   float outline) {
  FT_Face outlines = Open(face).outlines;
  FT_Glyph glyph = nullptr;
  // At 72 dots per inch a point is a pixel. Light hinting moves outlines only vertically, so the
  // fraction in `shift` keeps its effect.
  if (FT_Set_Char_Size(outlines, 0, Fixed(pixels), 72, 72) != 0 ||
      FT_Load_Glyph(outlines, id, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0 ||
      FT_Get_Glyph(outlines->glyph, &glyph) != 0) {
    return {};
  }
  if (outline > 0) {
    FT_Stroker_Set(library_->stroker, Fixed(outline), FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);
    // Takes the outer border, so the result is the whole glyph grown outwards, not a hollow ring.
    // The last argument frees the glyph that it replaces.
    FT_Glyph_StrokeBorder(&glyph, library_->stroker, false, true);
  }
  GlyphBitmap result;
  FT_Vector origin{Fixed(shift), 0};
  // On success the bitmap replaces the outline in `glyph`, on failure the outline stays; either
  // way one `FT_Done_Glyph` frees what is left.
  if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, &origin, true) == 0) {
    const auto* drawn = reinterpret_cast<FT_BitmapGlyph>(glyph);
    const FT_Bitmap& bitmap = drawn->bitmap;
    result = {
        static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), drawn->left, drawn->top, {}};
    for (int row = 0; row < result.height; ++row) {
      // A row in FreeType's buffer may be longer than the glyph is wide, so rows are copied one by
      // one without their padding.
      const uint8_t* first = bitmap.buffer + row * bitmap.pitch;
      result.coverage.insert(result.coverage.end(), first, first + result.width);
    }
  }
  FT_Done_Glyph(glyph);
  return result;
}

}  // namespace engine
