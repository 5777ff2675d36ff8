#include "support/covering.h"

#include <fmt/format.h>

#include <algorithm>

#include "actors/actor_controller_ex.h"
#include "actors/input/input_joy_stick_base.h"
#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/inspection.h"
#include "engine/canvas/model_view.h"
#include "engine/canvas/shown.h"
#include "engine/canvas/text/text_layout.h"
#include "engine/core/text.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "foundation/windows/ui_manager.h"
#include "foundation/windows/window_keys.h"
#include "match/match_manager.h"
#include "match/pitch/soccer_field.h"
#include "ui/match/controls/control_widgets.h"
#include "ui/match/game_ui_match_game.h"
#include "ui/match/tutorial/newbee_guide.h"
#include "ui/toolkit/notices.h"

namespace soccer::test {
namespace {

using engine::Rect;
using engine::Shown;

// Less than this either way, in pixels of a screen 720 high, is a touch and not a cover.
constexpr float kLeastOverlap = 2;
constexpr float kFaintest = 0.05f;
constexpr float kMostOfAControl = 0.5f;

Rect Common(const Rect& a, const Rect& b) {
  return {glm::max(a.min, b.min), glm::min(a.max, b.max)};
}

Rect ScreenInWorld() {
  return {Vec2(engine::Canvas::ScreenToWorld(Vec2(0))),
          Vec2(engine::Canvas::ScreenToWorld(engine::Screen::Instance().Size()))};
}

bool Covers(const Rect& a, const Rect& b) {
  const Rect both = Common(a, b);
  const float least = kLeastOverlap * ScreenInWorld().Height() / 720;
  return both.Width() > least && both.Height() > least;
}

float Area(const Rect& area) { return std::max(area.Width(), 0.f) * std::max(area.Height(), 0.f); }

bool Seen(const Shown& item) {
  return item.graphic && engine::InView(item) && item.graphic->color.a * item.alpha > kFaintest;
}

struct Piece {
  std::string what;
  Ref<Object> root;
  // What it may lie over: a highlight's control.
  Ref<Object> framed;
  // A line of words over the match, which hides what its letters lie on, the players and the
  // goals among them.
  bool overThePitch = false;
  Rect area{Vec2(engine::kInfinity), Vec2(-engine::kInfinity)};
};

struct Target {
  enum Kind { kText, kControl, kFigure };
  std::string what;
  Ref<Object> object;
  std::string label;  // in lower case
  Rect area;
  Kind kind;
};

// A text or a figure at all, a control when half of it is gone: its label counts apart. The
// highlight's frame, a thin line, hides only texts.
bool Hides(const Piece& piece, const Target& target) {
  if (!Covers(piece.area, target.area)) return false;
  if (piece.framed) return target.kind == Target::kText;
  return target.kind != Target::kControl ||
         Area(Common(piece.area, target.area)) >= Area(target.area) * kMostOfAControl;
}

// A backdrop or a page's background, which nothing could avoid.
bool FillsTheScreen(const Rect& area) {
  const Rect screen = ScreenInWorld();
  return area.Width() >= screen.Width() * 0.9f && area.Height() >= screen.Height() * 0.9f;
}

// Around the letters, a little more closely than the glyphs' boxes: a bubble that takes the foot
// off a line of small print hides it.
Rect FullInkOf(const Text& text) {
  constexpr float kAir = 0.1f;
  Rect ink{Vec2(engine::kInfinity), Vec2(-engine::kInfinity)};
  for (const engine::PlacedGlyph& glyph : text.Layout().glyphs) {
    if (glyph.code <= ' ') continue;
    const Vec2 air(1, glyph.box.Height() * kAir);
    for (const Vec2& corner : {glyph.box.min + air, glyph.box.max - air}) {
      const Vec2 point(text.GetObject().TransformPoint(Vec3(text.Origin() + corner, 0)));
      ink = {glm::min(ink.min, point), glm::max(ink.max, point)};
    }
  }
  return ink;
}

std::string Quoted(const Ref<Text>& text) {
  return text ? fmt::format("\"{}\"", text->PlainText()) : "";
}

std::vector<Piece> PiecesOnScreen() {
  std::vector<Piece> pieces;
  const auto add = [&](std::string what, const Ref<Object>& root, Ref<Object> framed = nullptr,
                       bool overThePitch = false) {
    if (root && root->Showing())
      pieces.push_back({std::move(what), root, std::move(framed), overThePitch});
  };
  if (const Ref<NewbeeGuide> guide = NewbeeGuide::Existing();
      guide && guide->GetObject().Showing()) {
    for (const Ref<engine::LayoutRect>& frame :
         {guide->rect_topRight, guide->rect_topLeft, guide->rect_lowRight, guide->rect_lowLeft}) {
      if (guide->goTextTip->GetObject().IsUnder(frame->GetObject()))
        add("tip " + Quoted(guide->goTextTip), frame->GetObject());
    }
    add("highlight", guide->goHighlight, guide->oldGo);
    add("SKIP TUTORIAL", guide->buttonSkip->GetObject());
    add("skip key hint", guide->buttonSkipDesc);
  }
  if (const Ref<DialogPopRightTopNoticeItem> notice =
          *DialogPopRightTopNoticeItem::popRightTopNotice)
    add("notice " + Quoted(notice->textContent), notice->GetObject());
  if (const Ref<InputJoyStickBase> controls =
          InputJoyStickBase::GetInputController(InputJoyStickBase::kUserController)) {
    for (const Ref<OtherRootTutorialMatch>& bubble :
         controls->GetObject().GetComponentsInChildren<OtherRootTutorialMatch>(Hidden::kInclude)) {
      add("bubble " + Quoted(bubble->textContent), bubble->rectInfo);
    }
  }
  // The free-kick duel's line of what to do.
  if (const auto screen = ZOR_UIManager::FindWindow(kMatchWindow).As<GameUIMatchGame>();
      screen && !screen->tex_descripForFreeKick->PlainText().empty())
    add("line " + Quoted(screen->tex_descripForFreeKick),
        screen->tex_descripForFreeKick->GetObject(), nullptr, true);
  return pieces;
}

Piece* PieceOf(const Object& object, std::vector<Piece>& pieces) {
  for (Piece& piece : pieces) {
    if (object.IsUnder(*piece.root)) return &piece;
  }
  return nullptr;
}

std::string FirstLabel(Object& object) {
  const Ref<Text> text = object.GetComponentInChildren<Text>();
  return text ? text->PlainText() : "";
}

std::optional<Target> TargetOf(const Shown& item) {
  Object& object = item.GetObject();
  const auto clipped = [&](const Rect& area) { return Common(area, item.clip); };
  if (Text* text = engine::ReadableText(item)) {
    const Rect ink = clipped(FullInkOf(*text));
    if (ink.Width() <= 0 || ink.Height() <= 0) return std::nullopt;
    return Target{fmt::format("\"{}\" ({})", text->PlainText(), object.Path()), &object,
                  engine::ToLower(text->PlainText()), ink, Target::kText};
  }
  if (!Seen(item)) return std::nullopt;
  const Rect area = clipped(item.rect->WorldRect());
  if (FillsTheScreen(area)) return std::nullopt;
  if (item.control && &item.control->GetObject() == &object) {
    const std::string label = FirstLabel(object);
    return Target{fmt::format("button \"{}\" ({})", label, object.Path()), &object,
                  engine::ToLower(label), area, Target::kControl};
  }
  if (dynamic_cast<engine::ModelView*>(item.graphic))
    return Target{fmt::format("figure ({})", object.Path()), &object, "",
                  clipped(engine::FigureOf(item.rect->WorldRect())), Target::kFigure};
  return std::nullopt;
}

// A box of the pitch as the camera shows it, in the canvas's units.
std::optional<Rect> OnScreen(const engine::Bounds& box) {
  const Ref<engine::Camera> camera = engine::Camera::Main();
  if (!camera || box.Empty()) return std::nullopt;
  Rect area{Vec2(engine::kInfinity), Vec2(-engine::kInfinity)};
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 point(corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                     corner & 4 ? box.max.z : box.min.z);
    const Vec3 pixel = camera->WorldToScreen(point);
    // Behind the camera.
    if (pixel.z <= 0) return std::nullopt;
    const Vec2 at(engine::Canvas::ScreenToWorld(Vec2(pixel)));
    area = {glm::min(area.min, at), glm::max(area.max, at)};
  }
  const Rect shown = Common(area, ScreenInWorld());
  if (shown.Width() <= 0 || shown.Height() <= 0) return std::nullopt;
  return shown;
}

// The players, each by the box round his body, and the goals' mouths.
std::vector<Target> OnThePitch() {
  std::vector<Target> targets;
  const Ref<MatchManager> match = MatchManager::Existing();
  if (!match) return targets;
  for (const auto& [id, player] : match->dicPlayerAnimControl) {
    if (!player || !player->GetObject().Showing()) continue;
    // Round his joints, by about the size of his head.
    engine::Bounds joints;
    for (const Ref<engine::SkinnedMeshRenderer>& skin :
         player->GetObject().GetComponentsInChildren<engine::SkinnedMeshRenderer>()) {
      for (const Ref<Object>& bone : skin->bones) {
        if (bone) joints.Include(bone->Position());
      }
    }
    if (joints.Empty()) continue;
    if (const std::optional<Rect> area = OnScreen(joints.Grown(0.25f)))
      targets.push_back(
          {fmt::format("player {}", id), &player->GetObject(), "", *area, Target::kFigure});
  }
  const Ref<SoccerField> field = SoccerField::Existing();
  if (!field) return targets;
  for (const Ref<GoalGate>& goal : {field->goalGate_Left, field->goalGate_Right}) {
    if (!goal) continue;
    engine::Bounds mouth;
    mouth.Include({goal->f_maxX, 0, goal->f_minZ});
    mouth.Include({goal->f_maxX, goal->f_maxY, goal->f_maxZ});
    if (const std::optional<Rect> area = OnScreen(mouth))
      targets.push_back({goal->f_maxX < 0 ? "the left goal" : "the right goal", &goal->GetObject(),
                         "", *area, Target::kFigure});
  }
  return targets;
}

bool IsAllowed(const Target& target, const std::vector<std::string>& allowed) {
  return std::ranges::any_of(allowed, [&](const std::string& name) {
    return target.label == engine::ToLower(name) || target.object->Name() == name ||
           target.object->Path().ends_with("/" + name);
  });
}

bool Frames(const Piece& piece, const Object& object) {
  if (!piece.framed) return false;
  if (object.IsUnder(*piece.framed) || piece.framed->IsUnder(object)) return true;
  // Its copy above the dimming, or the control lifted there.
  const Ref<NewbeeGuide> guide = NewbeeGuide::Existing();
  return guide && (object.IsUnder(*guide->goCopy) || object.IsUnder(*guide->goTemp));
}

}  // namespace

std::vector<std::string> CoveredByGuide(Game& game, const std::vector<std::string>& allowed) {
  game.MakeCurrent();
  std::vector<Piece> pieces = PiecesOnScreen();
  if (pieces.empty()) return {};

  std::vector<Target> targets;
  for (const Shown& item : engine::ShownOnScreen()) {
    if (Piece* piece = PieceOf(item.GetObject(), pieces)) {
      if (Seen(item)) {
        Text* text = piece->overThePitch ? engine::ReadableText(item) : nullptr;
        const Rect area = Common(text ? FullInkOf(*text) : item.rect->WorldRect(), item.clip);
        if (!FillsTheScreen(area))
          piece->area = {glm::min(piece->area.min, area.min), glm::max(piece->area.max, area.max)};
      }
      continue;
    }
    // What lies wholly under a plain panel is hidden by it.
    if (engine::IsOpaquePanel(item)) {
      const Rect area = Common(item.rect->WorldRect(), item.clip);
      std::erase_if(targets,
                    [&](const Target& below) { return Common(area, below.area) == below.area; });
    }
    if (std::optional<Target> target = TargetOf(item)) targets.push_back(std::move(*target));
  }
  const std::vector<Target> pitch = OnThePitch();

  std::vector<std::string> lines;
  for (auto piece = pieces.begin(); piece != pieces.end(); ++piece) {
    if (piece->area.Width() <= 0) continue;
    for (const Target& target : targets) {
      if (Hides(*piece, target) && !Frames(*piece, *target.object) && !IsAllowed(target, allowed))
        lines.push_back(fmt::format("{} covers {}", piece->what, target.what));
    }
    for (const Target& target : pitch) {
      if (piece->overThePitch && Hides(*piece, target) && !IsAllowed(target, allowed))
        lines.push_back(fmt::format("{} covers {}", piece->what, target.what));
    }
    // The tip's tail may reach into the highlight's frame, which hides nothing.
    for (auto other = std::next(piece); other != pieces.end(); ++other) {
      if (!piece->framed && !other->framed && other->area.Width() > 0 &&
          Covers(piece->area, other->area))
        lines.push_back(fmt::format("{} and {} overlap", piece->what, other->what));
    }
  }
  return lines;
}

std::string TipPointsAt(Game& game) {
  game.MakeCurrent();
  const Ref<NewbeeGuide> guide = NewbeeGuide::Existing();
  if (!guide || !guide->GetObject().Showing()) return "";
  Ref<engine::LayoutRect> bubble;
  for (const Ref<engine::LayoutRect>& frame :
       {guide->rect_topRight, guide->rect_topLeft, guide->rect_lowRight, guide->rect_lowLeft}) {
    if (frame->GetObject().Showing() && guide->goTextTip->GetObject().IsUnder(frame->GetObject()))
      bubble = frame;
  }
  if (!bubble) return "";
  const Rect box = bubble->WorldRect();
  // The tail is a turned square: its corner that stands furthest out of the bubble is its point.
  const Ref<Object> tailObject = bubble->GetObject().Child(0);
  const Rect square = engine::RectOf(tailObject)->LocalRect();
  const Vec2 tail(tailObject->TransformPoint(Vec3(square.Center(), 0)));
  const auto outside = [&](Vec2 point) {
    return glm::length(point - glm::clamp(point, box.min, box.max));
  };
  Vec2 tip = tail;
  for (const Vec2& corner : {square.min, square.max, Vec2(square.min.x, square.max.y),
                             Vec2(square.max.x, square.min.y)}) {
    const Vec2 point(tailObject->TransformPoint(Vec3(corner, 0)));
    if (outside(point) > outside(tip)) tip = point;
  }
  if (tip == tail) return "";
  const Vec2 way = glm::normalize(tip - tail);
  std::string first;
  float nearestHit = engine::kInfinity;
  for (const Shown& item : engine::ShownOnScreen()) {
    Object& object = item.GetObject();
    if (!item.control || &item.control->GetObject() != &object || !Seen(item)) continue;
    if (object.IsUnder(bubble->GetObject()) || object.IsUnder(guide->BG->GetObject())) continue;
    const Rect area = Common(item.rect->WorldRect(), item.clip);
    if (FillsTheScreen(area)) continue;
    // Where the line out of the tail enters the control, if it does, give or take a touch.
    const float touch = kLeastOverlap * ScreenInWorld().Height() / 720;
    float entry = -engine::kInfinity, exit = engine::kInfinity;
    for (int axis = 0; axis < 2; ++axis) {
      const float low = area.min[axis] - touch, high = area.max[axis] + touch;
      if (std::abs(way[axis]) < 1e-6f) {
        if (tail[axis] < low || tail[axis] > high) exit = -engine::kInfinity;
        continue;
      }
      const float a = (low - tail[axis]) / way[axis], b = (high - tail[axis]) / way[axis];
      entry = std::max(entry, std::min(a, b));
      exit = std::min(exit, std::max(a, b));
    }
    if (exit <= std::max(entry, 0.f)) continue;
    if (entry < nearestHit) nearestHit = entry, first = FirstLabel(object);
  }
  return first;
}

}  // namespace soccer::test
