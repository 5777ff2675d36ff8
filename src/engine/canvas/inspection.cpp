/*
 * Answers what can be seen and touched by walking the list from ShownOnScreen, which is in drawing
 * order. The lookups walk it backwards, so the first match is the topmost; OccupiedAreas and
 * ScreenProblems walk it forwards and drop what a later panel covers. Areas are in world units,
 * but ReachablePoint works in window pixels.
 */
#include "engine/canvas/inspection.h"

#include <algorithm>
#include <ranges>

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/model_view.h"
#include "engine/canvas/shown.h"
#include "engine/canvas/text/text_layout.h"
#include "engine/core/text.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

constexpr float kFaintest = 0.05f;

Rect ScreenInWorld() {
  return {Canvas::ScreenToWorld(Vec2(0)), Canvas::ScreenToWorld(Screen::Instance().Size())};
}

// Rectangles that do not meet give a negative side: 0 to 10 and 20 to 30 give 20 to 10. Test both
// sides before using the result as an area.
Rect Common(const Rect& a, const Rect& b) {
  return {glm::max(a.min, b.min), glm::min(a.max, b.max)};
}

}  // namespace

bool InView(const Shown& item) {
  const Rect area = item.rect->WorldRect();
  // Tests the item's opacity alone; ReadableText and OccupiedAreas test the graphic's own colour
  // as well.
  return item.alpha > kFaintest && area.Overlaps(item.clip) && area.Overlaps(ScreenInWorld());
}

Text* ReadableText(const Shown& item) {
  auto* text = dynamic_cast<Text*>(item.graphic);
  return text && text->color.a > kFaintest && InView(item) && !text->GetText().empty() ? text
                                                                                       : nullptr;
}

namespace {

bool HasName(const Object& object, std::string_view name) {
  // The added slash makes the path match by whole names: "Row2/btnBuy" does not find
  // "MyRow2/btnBuy".
  return object.Name() == name ||
         (Contains(name, "/") && object.Path().ends_with("/" + std::string(name)));
}

bool LacksAGlyph(const Text& text) {
  return std::ranges::any_of(text.Layout().glyphs, [](const PlacedGlyph& glyph) {
    return glyph.id == 0 && glyph.code > ' ' && !glyph.quad;
  });
}

bool Holds(const Rect& outer, const Rect& inner) { return Common(outer, inner) == inner; }

}  // namespace

Ref<Object> FindVisible(std::string_view name) {
  for (const std::vector<Shown> all = ShownOnScreen();
       const Shown& item : std::views::reverse(all)) {
    if (HasName(item.GetObject(), name) && InView(item)) return item.GetObject();
  }
  return nullptr;
}

Ref<Selectable> FindControl(std::string_view label_or_name) {
  const std::string label = ToLower(label_or_name);
  Ref<Selectable> covered;
  for (const std::vector<Shown> all = ShownOnScreen();
       const Shown& item : std::views::reverse(all)) {
    const Text* text = ReadableText(item);
    const bool matches = text ? ToLower(text->PlainText()) == label : false;
    if (!matches && !(item.control && HasName(item.GetObject(), label_or_name) && InView(item)))
      continue;
    const Ref<Selectable> control = item.GetObject().GetComponentInParent<Selectable>();
    if (!control || !control->IsInteractable()) continue;
    if (ReachablePoint(control->GetObject())) return control;
    // Keeps the topmost match that no probe reaches and goes on, since a lower one may be
    // reachable. The result can therefore be a control that is covered.
    if (!covered) covered = control;
  }
  return covered;
}

std::optional<Vec2> ReachablePoint(const Object& object) {
  const auto* rect = object.FindComponent<LayoutRect>();
  if (!rect) return std::nullopt;
  const Rect area = Common(rect->ScreenRect(), {Vec2(0), Screen::Instance().Size()});
  if (area.Width() <= 0 || area.Height() <= 0) return std::nullopt;
  const Ref<Selectable> control = object.GetComponentInParent<Selectable>();
  // Tries 15 points, the middle row first; the rows near the edges find a control of which only a
  // strip shows. A 200 by 100 area at the origin starts with (100, 50), (30, 50) and (170, 50).
  for (const float y : {0.5f, 0.85f, 0.15f, 0.98f, 0.02f}) {
    for (const float x : {0.5f, 0.15f, 0.85f}) {
      const Vec2 pixel = area.min + area.Size() * Vec2(x, y);
      const Ref<Object> hit = ObjectAt(pixel);
      // A hit on a label inside the control leads up to the same control. Two objects without any
      // control also compare equal, so the next line then asks that one lies under the other.
      if (!hit || hit->GetComponentInParent<Selectable>() != control) continue;
      if (control || hit->IsUnder(object) || object.IsUnder(*hit)) return pixel;
    }
  }
  return std::nullopt;
}

Rect InkOf(const Text& text) {
  // Starts inside out, so the first corner sets both ends. A text of spaces stays that way, and
  // callers must drop it.
  Rect ink{Vec2(kInfinity), Vec2(-kInfinity)};
  for (const PlacedGlyph& glyph : text.Layout().glyphs) {
    if (glyph.code <= ' ') continue;
    const Vec2 air(1, glyph.box.Height() * 0.16f);
    for (const Vec2& corner : {glyph.box.min + air, glyph.box.max - air}) {
      const Vec2 point = text.GetObject().TransformPoint(Vec3(text.Origin() + corner, 0));
      ink = {glm::min(ink.min, point), glm::max(ink.max, point)};
    }
  }
  return ink;
}

bool IsOpaquePanel(const Shown& item) {
  const auto* image = dynamic_cast<const Image*>(item.graphic);
  // The two opacities multiply: 0.9 of each gives 0.81, which is not enough to hide what lies
  // beneath.
  return image && !image->sprite && !image->sprite_only && !image->hollow && image->softness == 0 &&
         image->color.a * item.alpha > 0.85f;
}

Rect FigureOf(const Rect& box) {
  // A figure stands in the middle of its box, and its feet may be covered before its face.
  const Vec2 size = box.Size();
  return {{box.min.x + size.x / 4, box.min.y + size.y / 6}, {box.max.x - size.x / 4, box.max.y}};
}

std::vector<Occupied> OccupiedAreas(const std::function<bool(const Object&)>& ignore) {
  const Rect screen = ScreenInWorld();
  std::vector<Occupied> taken;
  for (const Shown& item : ShownOnScreen()) {
    if (!item.graphic || !InView(item) || ignore(item.GetObject())) continue;
    const Rect area = Common(item.rect->WorldRect(), item.clip);
    if (area.Width() >= screen.Width() * 0.9f && area.Height() >= screen.Height() * 0.9f) continue;
    // What `taken` holds was drawn earlier and so lies beneath. Only areas held whole are dropped.
    // This must come before the item adds itself, or a panel that is a control would erase its own
    // entry.
    if (IsOpaquePanel(item))
      std::erase_if(taken, [&](const Occupied& below) { return Holds(area, below.area); });
    if (const Text* text = ReadableText(item)) {
      taken.push_back({Common(InkOf(*text), item.clip), Occupied::kText});
    } else if (item.graphic->color.a * item.alpha > kFaintest) {
      // Only the control's own object counts, not the graphics inside it, so a button is entered
      // once.
      if (item.control && &item.control->GetObject() == &item.GetObject())
        taken.push_back({area, Occupied::kControl});
      else if (dynamic_cast<const ModelView*>(item.graphic))
        taken.push_back({Common(FigureOf(item.rect->WorldRect()), item.clip), Occupied::kFigure});
    }
  }
  // InView tested the whole rectangle, but the ink or figure within it may lie outside the clip.
  std::erase_if(taken, [](const Occupied& what) {
    return what.area.Width() <= 0 || what.area.Height() <= 0;
  });
  return taken;
}

float HiddenBy(const Rect& box, std::span<const Occupied> taken) {
  const auto common = [&](const Rect& other) {
    const Rect both = Common(box, other);
    // Two negative sides would multiply to a positive area, so both are tested.
    return both.Width() > 0 && both.Height() > 0 ? both.Width() * both.Height() : 0.f;
  };
  const auto share = [&](const Rect& other) {
    return common(other) / std::max(other.Width() * other.Height(), 1e-9f);
  };
  // Off the screen is worst; a text or a figure touched is worse than half of a button hidden.
  float hidden = 10 * (1 - common(ScreenInWorld()) / std::max(box.Width() * box.Height(), 1e-9f));
  for (const Occupied& what : taken) {
    const float part = share(what.area);
    if (part <= 0) continue;
    // A button hidden whole adds 0.5 and a text covered by a tenth adds 0.6, while a box with a
    // quarter of itself off the screen starts from 2.5.
    hidden += what.kind == Occupied::kControl ? part / 2 : 0.5f + part;
  }
  return hidden;
}

std::vector<Ref<Text>> VisibleTexts() {
  std::vector<Ref<Text>> texts;
  for (const Shown& item : ShownOnScreen()) {
    if (Text* text = ReadableText(item)) texts.emplace_back(text);
  }
  return texts;
}

std::vector<std::string> ScreenProblems() {
  std::vector<std::string> problems;
  std::vector<std::pair<Text*, Rect>> written;
  const auto describe = [](const Text& text) {
    return fmt::format("\"{}\" ({})", text.PlainText(), text.GetObject().Path());
  };
  const std::vector<Shown> all = ShownOnScreen();
  for (const Shown& item : Uncovered(all)) {
    if (IsOpaquePanel(item)) {
      const Rect area = Common(item.rect->WorldRect(), item.clip);
      // Drops even a text that the panel only touches, unlike OccupiedAreas, so that a text on the
      // panel is not reported as written over it.
      std::erase_if(written, [&](const auto& below) { return area.Overlaps(below.second); });
    }
    Text* text = ReadableText(item);
    if (!text) continue;
    const Rect ink = Common(InkOf(*text), item.clip);
    if (ink.Width() <= 0 || ink.Height() <= 0) continue;
    if (text->Layout().cut) problems.push_back("cut text " + describe(*text));
    if (LacksAGlyph(*text)) problems.push_back("missing glyph in " + describe(*text));
    if (!Holds(ScreenInWorld(), ink)) problems.push_back("text off the screen " + describe(*text));
    // Looks at earlier texts only, so each pair is reported once, the upper one first. The text
    // joins `written` afterwards, or it would overlap itself.
    for (const auto& [other, other_ink] : written) {
      if (ink.Overlaps(other_ink))
        problems.push_back(describe(*text) + " overlaps " + describe(*other));
    }
    written.emplace_back(text, ink);
  }
  return problems;
}

}  // namespace engine
