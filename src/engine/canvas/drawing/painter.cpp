/*
 * Turns canvas trees into one mesh and a list of parts, each with a texture and a clip. Gather
 * walks the items in drawing order: Begin empties the scratch mesh and works out its scales, the
 * graphic and its effects fill it, and Commit moves the result to world space, cuts it and appends
 * it. The scratch mesh is shared, so one graphic must be committed before the next begins.
 * ScreenPainter draws the parts at once with a single reused material, while WorldCanvasRenderer
 * returns the mesh and so keeps a material for each part.
 */
#include "engine/canvas/drawing/painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/core/clock.h"
#include "engine/render/camera.h"
#include "engine/render/device.h"
#include "engine/render/screen.h"
#include "engine/scene/template.h"

namespace engine {
namespace {

constexpr float kRingGap = 3;  // canvas units
constexpr float kRingWidth = 4;
constexpr float kRingRadius = 10;  // around a control that has no panel of its own
// Shadows and spilling text reach this far beyond their rectangle.
constexpr float kOverhang = 40 / Canvas::kUnitsPerWorldUnit;

// What a camera drew has premultiplied alpha.
bool Premultiplied(const Shared<Texture>& texture) {
  return dynamic_cast<RenderTarget*>(texture.Get()) != nullptr;
}

void Prepare(Material& material, const Shared<Texture>& texture) {
  material.blend = Premultiplied(texture) ? Blend::kPremultiplied : Blend::kAlpha;
  // Quads wind clockwise and rounded shapes anticlockwise, and a negative scale turns either
  // around, so culling one side would lose some of them.
  material.two_sided = true;
  material.SetMainTexture(texture);
}

Color Clamped(Color color) {
  return {Clamp01(color.r), Clamp01(color.g), Clamp01(color.b), Clamp01(color.a)};
}

// Few sizes, so that something that grows or shrinks does not fill the glyph atlas.
float Stepped(float scale) { return std::exp2(std::ceil(std::log2(scale) * 2 - 0.35f) / 2); }

bool HasRing(const Selectable& control) {
  return control.force_ring || (control.focus_ring && control.IsSelected());
}

Rect Everywhere() { return {Vec2(-kInfinity), Vec2(kInfinity)}; }

bool Within(const Rect& area, Vec3 point) {
  return point.x >= area.min.x && point.x <= area.max.x && point.y >= area.min.y &&
         point.y <= area.max.y;
}

// A corner of a clip in pixels, as the device's clip takes it: on the nearest pixel edge, and on
// the screen.
glm::ivec2 ClipPixel(Vec2 world) {
  const Vec2 size = Screen::Instance().Size();
  return glm::ivec2(glm::round(glm::clamp(Canvas::WorldToScreen(Vec3(world, 0)), Vec2(0), size)));
}

// Where the device's clip would cut, in world units. Sides on the screen's edges stay open, since
// nothing beyond them is drawn anyway.
Rect PixelCut(const Rect& clip) {
  const glm::ivec2 size(Screen::Instance().Size());
  const glm::ivec2 low = ClipPixel(clip.min), high = ClipPixel(clip.max);
  const Vec3 low_world = Canvas::ScreenToWorld(Vec2(low));
  const Vec3 high_world = Canvas::ScreenToWorld(Vec2(high));
  Rect cut = Everywhere();
  for (const int axis : {0, 1}) {
    // A clip wholly left of the screen clamps to 0 on both sides: its left stays open, but its
    // right still cuts at the screen's edge, so nothing visible remains.
    if (low[axis] > 0) cut.min[axis] = low_world[axis];
    if (high[axis] < size[axis]) cut.max[axis] = high_world[axis];
  }
  return cut;
}

// Where the edge from `a` to `b` meets the line where `axis` is `limit`. It is worked out from the
// same end whichever way the edge is walked, so that the triangles on either side still meet.
Vertex Crossing(const Vertex& a, const Vertex& b, int axis, float limit) {
  const bool flip = std::pair(b.position.x, b.position.y) < std::pair(a.position.x, a.position.y);
  const Vertex& from = flip ? b : a;
  const Vertex& to = flip ? a : b;
  const float t = (limit - from.position[axis]) / (to.position[axis] - from.position[axis]);
  Vertex crossing = from;
  crossing.position = from.position + (to.position - from.position) * t;
  crossing.position[axis] = limit;
  crossing.uv = from.uv + (to.uv - from.uv) * t;
  crossing.color = Rgba8::From(Lerp(from.color.ToColor(), to.color.ToColor(), t));
  return crossing;
}

}  // namespace

void CanvasBatch::Gather(std::span<const Shown> items, float pixels_per_world_unit,
                         bool on_screen) {
  pixels_per_world_unit_ = pixels_per_world_unit;
  on_screen_ = on_screen;
  mesh.Clear();
  parts.clear();
  // The controls that the present item lies in, outermost first.
  std::vector<const Shown*> controls;
  const auto leave_controls = [&](int depth) {
    // Items come depth first, so an item no deeper than a control means that the control's branch
    // is done. With a button at depth 2 and its label at 3, the next item at 2 closes the button,
    // and its ring lands on top of the label.
    for (; !controls.empty() && controls.back()->depth >= depth; controls.pop_back()) {
      if (HasRing(*controls.back()->control)) AddFocusRing(*controls.back());
    }
  };
  for (const Shown& item : items) {
    leave_controls(item.depth);
    // Noted before the skips below, so a control whose own graphic is absent or see-through still
    // counts for the items inside it.
    if (item.control) controls.push_back(&item);
    if (!item.graphic || item.alpha <= 0 || item.graphic->color.a <= 0) continue;
    if (!Grown(item.clip, kOverhang).Overlaps(item.rect->WorldRect())) continue;
    const bool targeted =
        !controls.empty() && controls.back()->control->target_graphic == item.graphic;
    AddGraphic(item, targeted ? controls.back()->control : nullptr);
  }
  leave_controls(0);
  mesh.Changed();
}

bool CanvasBatch::Begin(const Object& object) {
  const Vec2 scale = Vec2(object.WorldScale()) * pixels_per_world_unit_;
  scratch_.Clear();
  scratch_.pixel_scale = std::max(std::abs(scale.x), std::abs(scale.y));
  // An object squashed flat on either axis, or at no more than a hundredth of a pixel to the unit,
  // is not built, and callers then skip Commit.
  if (!(scratch_.pixel_scale > 0.01f) || scale.x == 0 || scale.y == 0) return false;
  if (!on_screen_) {
    scratch_.detail_scale = Stepped(scratch_.pixel_scale);
    return true;
  }
  const float unit = Canvas::PixelsPerUnit();
  // Detail moves in steps of the square root of two from the window's own scale. At 1.5 pixels a
  // unit, an object at canvas scale 1 or 1.05 gets 1.5 and one at 1.2 gets 2.12; below half size
  // it falls no further than 0.75.
  scratch_.detail_scale = unit * Stepped(std::max(scratch_.pixel_scale / unit, 0.5f));
  scratch_.on_pixel_grid = Distance(scale, Vec2(scratch_.detail_scale)) < 0.001f &&
                           std::abs(object.Rotation().w) > 0.999999f;
  scratch_.origin_pixel = Canvas::WorldToScreen(object.Position());
  return true;
}

void CanvasBatch::AddGraphic(const Shown& item, const Selectable* control) {
  const Object& object = item.GetObject();
  if (!Begin(object)) return;
  Color tint = colors::kWhite;
  auto* swapped = control && control->transition == Transition::kSpriteSwap
                      ? dynamic_cast<Image*>(item.graphic)
                      : nullptr;
  if (control && control->transition == Transition::kTint)
    tint = control->tints.For(control->State());
  if (swapped && control->sprites.For(control->State())) {
    // The state's sprite is lent to the image just for Build and then put back, so the image's own
    // setting survives. With no sprite for the state, the image is built as it is.
    const Sprite own = std::exchange(swapped->sprite, control->sprites.For(control->State()));
    swapped->Build(scratch_);
    swapped->sprite = own;
  } else {
    item.graphic->Build(scratch_);
  }
  // Effects run in component order on the finished graphic, so each one works on what the former
  // left.
  for (const auto& component : object.ComponentList()) {
    auto* effect = dynamic_cast<MeshEffect*>(component.get());
    if (effect && effect->IsRunning()) effect->ModifyMesh(scratch_);
  }
  Commit(object, tint.WithAlpha(tint.a * item.alpha), item.clip);
}

void CanvasBatch::AddFocusRing(const Shown& item) {
  if (!Begin(item.GetObject())) return;
  const auto* panel = dynamic_cast<const Image*>(item.graphic);
  const float radius = panel && panel->radius > 0 ? panel->radius : kRingRadius;
  const float reach = kRingGap + kRingWidth;
  // The outer edge lies 3 + 4 = 7 units out and its radius grows by the same 7, which keeps it
  // concentric with the panel's corner: radius 8 gives 15.
  const Rect area = Grown(item.rect->LocalRect(), reach);
  const float glint = 0.15f + 0.15f * std::cos(Time().UnscaledNow() * 5);
  scratch_.AddRing({scratch_.Snap(area.min), scratch_.Snap(area.max)}, radius + reach, kRingWidth,
                   Lerp(ThemeColor("focus").value_or(colors::kYellow), colors::kWhite, glint));
  // The clip is widened by 8 units, so a control flush with its edge still shows the whole ring.
  Commit(item.GetObject(), colors::kWhite.WithAlpha(item.alpha),
         Grown(item.clip, (reach + 1) / Canvas::kUnitsPerWorldUnit));
}

void CanvasBatch::Commit(const Object& object, Color tint, const Rect& clip) {
  const Mat4 to_world = object.WorldMatrix();
  const Vec3 origin = to_world[3], across = to_world[0], up = to_world[1];
  const auto base = static_cast<uint32_t>(mesh.vertices.size());
  const bool premultiply = Premultiplied(scratch_.runs.back().texture);
  for (const CanvasVertex& vertex : scratch_.vertices) {
    // Clamped before tinting, so an overbright 2 under a tint of 0.5 gives 0.5, not 1.
    Color color = Clamped(vertex.color) * tint;
    // Premultiplied blending does not scale the colour by alpha, so the fade has to go into it
    // here: white at alpha 0.5 becomes 0.5 in all four channels.
    if (premultiply) color = color * Color{color.a, color.a, color.a, 1};
    Vec3 position = origin + across * vertex.position.x + up * vertex.position.y;
    if (on_screen_) position.z = 0;
    mesh.vertices.push_back({position, -kForward, vertex.uv, Rgba8::From(color)});
  }
  // On the screen the clip is cut here, so that it splits no part.
  const bool cut_here = on_screen_ && !clip_on_device;
  const Rect cut = cut_here ? PixelCut(clip) : Everywhere();
  // With no vertex beyond the cut, the indices are copied as they are and the cutting of single
  // triangles is spared.
  const bool whole =
      std::all_of(mesh.vertices.begin() + base, mesh.vertices.end(),
                  [&](const Vertex& vertex) { return Within(cut, vertex.position); });
  const Rect part_clip = on_screen_ && clip_on_device ? clip : Everywhere();
  for (size_t r = 0; r < scratch_.runs.size(); ++r) {
    const CanvasMesh::Run& run = scratch_.runs[r];
    const size_t end =
        r + 1 < scratch_.runs.size() ? scratch_.runs[r + 1].first : scratch_.indices.size();
    const size_t from = mesh.indices.size();
    if (whole) {
      for (size_t i = run.first; i < end; ++i) mesh.indices.push_back(base + scratch_.indices[i]);
    } else {
      for (size_t i = run.first; i + 2 < end; i += 3) {
        const uint32_t corners[3] = {base + scratch_.indices[i], base + scratch_.indices[i + 1],
                                     base + scratch_.indices[i + 2]};
        AddTriangle(corners, cut);
      }
    }
    const auto added = static_cast<uint32_t>(mesh.indices.size() - from);
    if (added == 0) continue;
    // Only the latest part may be extended: joining an earlier one with the same texture would
    // draw this graphic beneath what came between. `parts` and `mesh.parts` grow together, so an
    // index means the same part in both, as Paint expects.
    if (parts.empty() || parts.back().texture.Get() != run.texture.Get() ||
        parts.back().clip != part_clip) {
      parts.push_back({run.texture, part_clip});
      mesh.parts.push_back({static_cast<uint32_t>(from), 0});
    }
    mesh.parts.back().count += added;
  }
}

void CanvasBatch::AddTriangle(const uint32_t (&corners)[3], const Rect& cut) {
  struct Side {
    int axis;
    float limit;
    float outward;  // the sign of a distance beyond it
  };
  const Side sides[] = {
      {0, cut.min.x, -1}, {0, cut.max.x, 1}, {1, cut.min.y, -1}, {1, cut.max.y, 1}};
  const auto beyond = [](const Side& side, const Vertex& vertex) {
    return side.outward * (vertex.position[side.axis] - side.limit);
  };
  // A triangle cut by the four sides has at most seven corners.
  std::array<Vertex, 7> polygon, next;
  size_t count = 3;
  for (size_t i = 0; i < 3; ++i) polygon[i] = mesh.vertices[corners[i]];
  if (std::ranges::all_of(std::span(polygon).first(3),
                          [&](const Vertex& vertex) { return Within(cut, vertex.position); })) {
    mesh.indices.insert(mesh.indices.end(), std::begin(corners), std::end(corners));
    return;
  }
  for (const Side& side : sides) {
    if (std::isinf(side.limit)) continue;
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
      const Vertex& from = polygon[i];
      const Vertex& to = polygon[(i + 1) % count];
      const bool from_inside = beyond(side, from) <= 0, to_inside = beyond(side, to) <= 0;
      if (from_inside) next[kept++] = from;
      // A triangle (0, 0), (0, 10), (10, 0) cut at x = 4 keeps the first two corners and gains (4,
      // 6) and (4, 0), which makes two triangles.
      if (from_inside != to_inside) next[kept++] = Crossing(from, to, side.axis, side.limit);
    }
    std::swap(polygon, next);
    count = kept;
    if (count < 3) return;
  }
  const auto first = static_cast<uint32_t>(mesh.vertices.size());
  mesh.vertices.insert(mesh.vertices.end(), polygon.begin(), polygon.begin() + count);
  for (uint32_t k = 2; k < count; ++k)
    mesh.indices.insert(mesh.indices.end(), {first, first + k - 1, first + k});
}

void ScreenPainter::Paint(Device& device) {
  const RenderTarget& screen = *device.Target();
  batch_.Gather(ShownOnScreen(), Canvas::PixelsPerUnit() * Canvas::kUnitsPerWorldUnit, true);
  device.DrawInto(screen);  // Model views have drawn elsewhere meanwhile.

  const Vec2 size = Screen::Instance().Size();
  // The window's top right corner, so half its size in world units: 1280 by 720 pixels give 640 /
  // 72 = 8.89 by 5.
  const Vec2 half = Canvas::ScreenToWorld(size);
  device.SetView({Mat4(1), glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, -1.f, 1.f), {}, 0});
  material_.depth_test = false;
  bool clipping = false;
  for (size_t i = 0; i < batch_.parts.size(); ++i) {
    const CanvasBatch::Part& part = batch_.parts[i];
    if (part.clip != Everywhere()) {
      const glm::ivec2 corner = ClipPixel(part.clip.min);
      const glm::ivec2 extent = glm::max(ClipPixel(part.clip.max) - corner, 0);
      device.Clip(corner.x, corner.y, extent.x, extent.y);
      clipping = true;
    } else if (std::exchange(clipping, false)) {
      device.Unclip();
    }
    Prepare(material_, part.texture);
    device.Draw({&batch_.mesh, batch_.mesh.parts[i], &material_});
  }
  device.Unclip();
}

void WorldCanvasRenderer::OnCreate() { materials = {MakeShared<Material>("Unlit")}; }

Bounds WorldCanvasRenderer::WorldBounds() const {
  // Its children may stand anywhere around it.
  constexpr float kReach = 5;  // metres
  const Vec3 center = GetObject().Position();
  const float half = Length(RectOf(GetObject())->Size() * Vec2(GetObject().WorldScale())) / 2;
  return Bounds{center, center}.Grown(half + kReach);
}

const Mesh* WorldCanvasRenderer::Geometry(const Mat4& eye) {
  const Ref<Camera> camera = Camera::Main();
  const float distance = std::max(1.f, Distance(Vec3(eye[3]), GetObject().Position()));
  // The height of the view at the canvas, which sets the pixels to a world unit: 10 away at 60
  // degrees it is 2 * 10 * 0.577 = 11.5, so a window 720 high gives about 62. Counting the
  // distance as at least 1 keeps the detail bounded when the eye comes close.
  const float seen = 2 * distance * std::tan((camera ? camera->field_of_view : 60) * kDegToRad / 2);
  std::vector<Shown> items;
  Flatten(GetObject(), items);
  batch_.Gather(items, Screen::Instance().Size().y / seen, false);
  for (size_t i = 0; i < batch_.parts.size(); ++i) {
    // Part i takes material i; the list grows when a frame has more parts and is not cut back
    // afterwards.
    if (i == materials.size()) materials.push_back(MakeShared<Material>("Unlit"));
    Prepare(*materials[i], batch_.parts[i].texture);
  }
  return &batch_.mesh;
}

}  // namespace engine
