/*
 * A text resolves its words, lays them out and emits one quad per inked glyph. `GetText` looks a
 * key up again only when the shared translation version has moved on. Measuring and drawing both
 * go through `LayoutFor`, which keeps the rewritten text and a few recent layouts until text,
 * style or fonts change. `Build` then lays coats over each other: shadow, outline, and the face
 * last.
 */
#include "engine/canvas/text.h"

#include <list>

#include "engine/canvas/drawing/canvas_mesh.h"
#include "engine/canvas/text/glyph_atlas.h"
#include "engine/canvas/text/markup.h"
#include "engine/canvas/text/text_layout.h"
#include "engine/core/runtime.h"
#include "engine/scene/fields.h"

namespace engine {

ENGINE_COMPONENT(Text);

namespace {

// Shared by the texts of a runtime. Raising `version` is enough to make texts with a key look it
// up again when they are next read.
struct Translations {
  std::function<std::string(const std::string&)> translate;
  int version = 0;
};

// One coat of all the glyphs. Unless `own_colors` is set, markup's colours are ignored.
void AddGlyphs(CanvasMesh& mesh, const TextLayout& layout, Vec2 origin, Color color, float outline,
               bool own_colors) {
  GlyphAtlas& atlas = Single<GlyphAtlas>();
  const float scale = mesh.detail_scale;
  const Vec2 grid = mesh.on_pixel_grid ? mesh.origin_pixel : Vec2(0);
  for (const PlacedGlyph& glyph : layout.glyphs) {
    if (glyph.quad || glyph.code <= ' ') continue;
    const Vec2 exact = grid + (origin + glyph.pen) * scale;
    // The pen snaps to a whole pixel plus a third. For x = 10.4, steps is 31, the pen 10 and the
    // phase 1; for x = 10.9, steps is 33, the pen 11 and the phase 0.
    const float steps = Round(exact.x * GlyphAtlas::kPhases);
    // The small bias makes a height that should be a half round the same way despite float error:
    // 7.499 becomes 7.509 and gives 8.
    const Vec2 pen(std::floor(steps / GlyphAtlas::kPhases), Round(exact.y + 0.01f));
    const int phase = ToInt(steps - pen.x * GlyphAtlas::kPhases);
    const GlyphAtlas::Entry entry =
        atlas.Get(glyph.face, glyph.id, glyph.size * scale, phase, outline * scale);
    if (!entry.page) continue;
    mesh.Use(entry.page);
    // The glyph was placed in device pixels, so the grid origin and the scale are taken out again.
    mesh.AddQuad(
        {(pen + entry.pixels.min - grid) / scale, (pen + entry.pixels.max - grid) / scale},
        own_colors && glyph.color ? glyph.color->WithAlpha(glyph.color->a * color.a) : color,
        entry.uv);
  }
}

}  // namespace

// A layout asks for the natural width, for the height at a width, and then places the text.
struct Text::Cache {
  static constexpr size_t kAreas = 4;

  std::string text;
  std::string output;
  TextStyle style;
  int fonts = 0;
  // A list, because callers hold references to a layout while others are added, and a list never
  // moves its elements.
  std::list<std::pair<Vec2, TextLayout>> layouts;
};

void SetTranslator(std::function<std::string(const std::string& key)> translate) {
  Single<Translations>().translate = std::move(translate);
  ++Single<Translations>().version;
}

void RefreshTranslations(HanStyle han_style) {
  FontLibrary::Instance().SetHanStyle(han_style);
  ++Single<Translations>().version;
}

void Text::DescribeFields(FieldList& fields) {
  Graphic::DescribeFields(fields);
  ENGINE_FIELDS(fields, outline, outline_color, shadow, shadow_offset);
  fields.Add("text", key_);
  fields.Add("value", text_);
  fields.Add("font", style.font);
  fields.Add("font_size", style.size);
  fields.Add("min_font_size", style.min_size);
  fields.Add("line_spacing", style.line_spacing);
  fields.Add("align", style.align);
  fields.Add("wrap", style.wrap);
  fields.Add("overflow", style.overflow);
  fields.Add("markup", style.markup);
}

const std::string& Text::GetText() const {
  if (key_.empty()) return text_;
  const Translations& translations = Single<Translations>();
  // The exchange marks this version as seen in the same step, so the translator runs once per
  // version for each text.
  if (std::exchange(translation_, translations.version) != translations.version) {
    text_ = translations.translate ? translations.translate(key_) : key_;
  }
  return text_;
}

std::string Text::PlainText() const {
  if (!style.markup) return GetText();
  // Called for its side effect of bringing `cache_->output` up to date; the area does not matter.
  LayoutFor(Vec2(0));
  return StripMarkup(cache_->output);
}

void Text::SetText(std::string text) {
  key_.clear();
  text_ = std::move(text);
}

void Text::SetLiteral(std::string_view typed) {
  SetText(style.markup ? Literal(typed) : std::string(typed));
}

void Text::SetKey(std::string key) {
  key_ = std::move(key);
  text_.clear();
  // Versions start at 0 and count up, so -1 forces a lookup on the next read.
  translation_ = -1;
}

const TextLayout& Text::LayoutFor(Vec2 area) const {
  const int fonts = FontLibrary::Instance().Generation();
  // `GetText` comes first because it may replace `text_` with a new translation.
  if (!cache_ || cache_->text != GetText() || cache_->style != style || cache_->fonts != fonts) {
    const std::string& text = GetText();
    cache_ = std::make_shared<Cache>(
        Cache{text, const_cast<Text*>(this)->OutputText(text), style, fonts, {}});
  }
  for (const auto& [known_area, layout] : cache_->layouts) {
    if (Distance(known_area, area) < 0.01f) return layout;
  }
  // The layout that was added first goes, even if it was used recently. A returned reference
  // therefore lasts only until enough other areas are asked for or the cache is rebuilt.
  if (cache_->layouts.size() == Cache::kAreas) cache_->layouts.pop_front();
  return cache_->layouts.emplace_back(area, LayOutText(cache_->output, style, area)).second;
}

// The lower bound keeps a collapsed rectangle apart from the zero area, which the measuring
// methods use.
const TextLayout& Text::Layout() const { return LayoutFor(glm::max(GetRect().Size(), Vec2(0.1f))); }

Vec2 Text::Origin() const {
  const Rect area = GetRect().LocalRect();
  return {area.min.x, area.max.y};
}

float Text::PreferredWidth() const { return std::ceil(LayoutFor(Vec2(0)).size.x); }

float Text::PreferredHeight(float width) const {
  return std::ceil(LayoutFor({style.wrap ? std::max(width, 0.f) : 0, 0}).size.y);
}

void Text::Build(CanvasMesh& mesh) {
  if (GetText().empty()) return;
  const TextLayout& layout = Layout();
  // Shadow and outline fade with the text: a coat of alpha 0.8 on a text of alpha 0.5 is drawn at
  // 0.4.
  const auto faded = [&](Color coat) { return coat.WithAlpha(coat.a * Clamp01(color.a)); };
  if (shadow.a > 0)
    AddGlyphs(mesh, layout, Origin() + shadow_offset, faded(shadow), outline, false);
  if (outline > 0) AddGlyphs(mesh, layout, Origin(), faded(outline_color), outline, false);
  // Must stand after the lower coats and before the face, since it records where the face's
  // vertices begin.
  mesh.first_face_vertex = mesh.vertices.size();
  AddGlyphs(mesh, layout, Origin(), color, 0, true);
}

}  // namespace engine
