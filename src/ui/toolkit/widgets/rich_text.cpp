/*
 * Text with links and inline pictures. GetOutputText replaces each link by coloured words and
 * records in m_HrefInfos which characters they take up. MeasureLinks turns these ranges into boxes
 * by way of the finished layout; Build draws underlines below the boxes, and a click is tested
 * against them. UpdateQuadImage lays pooled images over the places that the layout keeps for
 * pictures.
 */
#include "ui/toolkit/widgets/rich_text.h"

#include "engine/canvas/drawing/canvas_mesh.h"
#include "engine/canvas/text/text_layout.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

// Link ranges are counted in this unit both when they are recorded and when glyphs are matched to
// them, so the two must use the same factor.
constexpr int kIndicesPerCharacter = 4;
constexpr float kUnderline = 0.08f;  // of the font size

struct LinkTag {
  size_t begin, end;
  std::string_view target, words;
};

// By hand, because a regular expression would recurse once for each character of a long mail.
std::optional<LinkTag> NextLink(std::string_view text, size_t from) {
  // The views in the result point into `text`, which must outlive them.
  constexpr std::string_view kOpen = "<a href=", kClose = "</a>";
  for (size_t begin; (begin = text.find(kOpen, from)) != text.npos;) {
    from = begin + kOpen.size();
    const size_t bracket = text.find_first_of("> \t\r\n\f\v", from);
    // An empty target, or white space before the bracket, makes this no link. The search goes on
    // behind it, and the tag stays in the text as it is.
    if (bracket == text.npos || bracket == from || text[bracket] != '>') continue;
    const size_t close = text.find(kClose, bracket);
    // With no closing tag from here on, no later link can be complete either.
    if (close == text.npos) break;
    return LinkTag{begin, close + kClose.size(), text.substr(from, bracket - from),
                   text.substr(bracket + 1, close - bracket - 1)};
  }
  return std::nullopt;
}

std::string QuadName(std::string_view tag_onwards) {
  constexpr std::string_view kOpen = "<quad name=";
  if (!tag_onwards.starts_with(kOpen)) return "";
  tag_onwards.remove_prefix(kOpen.size());
  // The name ends at the size attribute, so it may contain spaces.
  return std::string(tag_onwards.substr(0, tag_onwards.find(" size=")));
}

}  // namespace

ENGINE_COMPONENT(OtherImageText);
ENGINE_COMPONENT(OtherLinkImageText);

void OtherImageText::DescribeFields(FieldList& fields) {
  Text::DescribeFields(fields);
  ENGINE_FIELDS(fields, m_ImagesPool);
}

std::string OtherImageText::GetOutputText(const std::string& text) {
  m_HrefInfos.clear();
  std::string output;
  size_t copied = 0;
  while (const std::optional<LinkTag> link = NextLink(text, copied)) {
    output.append(text, copied, link->begin - copied).append("<color=yellow>");
    // Counted in the output, with the colour tag just added, because glyphs refer to places in
    // that text. After three plain characters and the tag's 14, a link of two characters starts at
    // 4 * 17 = 68 and ends at 68 + 8 - 1 = 75, both included.
    const int start = kIndicesPerCharacter * engine::CharacterCount(output);
    m_HrefInfos.push_back({start,
                           start + kIndicesPerCharacter * engine::CharacterCount(link->words) - 1,
                           std::string(link->target),
                           {}});
    output.append(link->words).append("</color>");
    copied = link->end;
  }
  return output.append(text, copied);
}

Image& OtherImageText::PooledImage(size_t index) {
  // Callers ask for indices in rising order without gaps, so the pool never has to grow by more
  // than one image at a time.
  if (index == m_ImagesPool.size()) {
    const Ref<Object> holder = Object::Create("Image", GetObject());
    holder->SetLayer(GetObject().Layer());
    m_ImagesPool.push_back(holder->AddComponent<Image>());
  }
  return *m_ImagesPool.at(index);
}

void OtherImageText::UpdateQuadImage() {
  // Images destroyed from outside leave empty references, which must go before the pool is used by
  // index.
  std::erase(m_ImagesPool, nullptr);
  size_t used = 0;
  for (const engine::PlacedGlyph& glyph : Layout().glyphs) {
    if (!glyph.quad) continue;
    Image& image = PooledImage(used++);
    const std::string name = QuadName(engine::Substring(m_OutputText, glyph.source));
    // The sprite is looked up only when the name differs, and a loader, if one is set, takes the
    // place of the search by name.
    if (image.sprite.Name() != name) image.sprite = Loader() ? Loader()(name) : Sprite::Find(name);
    image.GetRect().Place({glyph.box.min + Origin(), glyph.box.max + Origin()});
    image.SetEnabled(true);
  }
  // Images left over from a longer text are switched off and kept for later use.
  for (; used < m_ImagesPool.size(); ++used) m_ImagesPool[used]->SetEnabled(false);
}

void OtherImageText::MeasureLinks() {
  const engine::TextLayout& layout = Layout();
  for (HrefInfo& link : m_HrefInfos) {
    link.boxes.clear();
    int line = -1;
    for (const engine::PlacedGlyph& glyph : layout.glyphs) {
      const int index = kIndicesPerCharacter * glyph.source;
      // Spaces and control characters are passed over, so a blank at the end of a line does not
      // lengthen the underline.
      if (index < link.startIndex || index > link.endIndex || glyph.code <= ' ') continue;
      const engine::Rect box{glyph.box.min + Origin(), glyph.box.max + Origin()};
      // A link broken over two lines gets two boxes. Starting `line` at -1 makes the first glyph
      // open a box, so `back` on the next line always has one.
      if (std::exchange(line, glyph.line) != glyph.line) link.boxes.push_back(box);
      link.boxes.back().max = glm::max(link.boxes.back().max, box.max);
    }
  }
}

// Of `end` only x is used; the height comes from `thickness`.
void OtherImageText::AddUnderlineQuad(engine::CanvasMesh& mesh, Vec2 start, Vec2 end,
                                      float thickness, float alpha) {
  mesh.Use(nullptr);
  const Vec2 corner = mesh.Snap(start);
  mesh.AddQuad({corner, corner + Vec2(end.x - start.x, thickness)},
               engine::colors::kYellow.WithAlpha(alpha));
}

void OtherImageText::Build(engine::CanvasMesh& mesh) {
  Text::Build(mesh);
  MeasureLinks();
  // At a font size of 25 the line is 2 units thick.
  const float thickness = kUnderline * Layout().font_size;
  for (const HrefInfo& link : m_HrefInfos) {
    for (const engine::Rect& box : link.boxes) {
      AddUnderlineQuad(mesh, box.min - Vec2(0, thickness), {box.max.x, box.min.y - thickness},
                       thickness, color.a);
    }
  }
}

void OtherLinkImageText::OnPointerClick(const PointerEvent& event) {
  // Measured again, since the layout may have changed after the last Build.
  MeasureLinks();
  const Vec2 point = GetRect().ScreenToLocal(event.position);
  for (const HrefInfo& link : m_HrefInfos) {
    for (const engine::Rect& box : link.boxes) {
      // The handler gets a copy of the name, because it may set a new text and so clear the links,
      // and the loops are left straight after it.
      if (box.Contains(point)) return onHrefClick(std::string(link.name));
    }
  }
  onClickBesideLinks();
}

}  // namespace soccer
