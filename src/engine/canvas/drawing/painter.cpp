#include "engine/canvas/drawing/painter.h"

#include <algorithm>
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
    for (; !controls.empty() && controls.back()->depth >= depth; controls.pop_back()) {
      if (HasRing(*controls.back()->control)) AddFocusRing(*controls.back());
    }
  };
  for (const Shown& item : items) {
    leave_controls(item.depth);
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
  if (!(scratch_.pixel_scale > 0.01f) || scale.x == 0 || scale.y == 0) return false;
  if (!on_screen_) {
    scratch_.detail_scale = Stepped(scratch_.pixel_scale);
    return true;
  }
  const float unit = Canvas::PixelsPerUnit();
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
    const Sprite own = std::exchange(swapped->sprite, control->sprites.For(control->State()));
    swapped->Build(scratch_);
    swapped->sprite = own;
  } else {
    item.graphic->Build(scratch_);
  }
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
  const Rect area = Grown(item.rect->LocalRect(), reach);
  const float glint = 0.15f + 0.15f * std::cos(Time().UnscaledNow() * 5);
  scratch_.AddRing({scratch_.Snap(area.min), scratch_.Snap(area.max)}, radius + reach, kRingWidth,
                   Lerp(ThemeColor("focus").value_or(colors::kYellow), colors::kWhite, glint));
  Commit(item.GetObject(), colors::kWhite.WithAlpha(item.alpha),
         Grown(item.clip, (reach + 1) / Canvas::kUnitsPerWorldUnit));
}

void CanvasBatch::Commit(const Object& object, Color tint, const Rect& clip) {
  const Mat4 to_world = object.WorldMatrix();
  const Vec3 origin = to_world[3], across = to_world[0], up = to_world[1];
  const auto base = static_cast<uint32_t>(mesh.vertices.size());
  const bool premultiply = Premultiplied(scratch_.runs.back().texture);
  for (const CanvasVertex& vertex : scratch_.vertices) {
    Color color = Clamped(vertex.color) * tint;
    if (premultiply) color = color * Color{color.a, color.a, color.a, 1};
    Vec3 position = origin + across * vertex.position.x + up * vertex.position.y;
    if (on_screen_) position.z = 0;
    mesh.vertices.push_back({position, -kForward, vertex.uv, Rgba8::From(color)});
  }
  for (size_t r = 0; r < scratch_.runs.size(); ++r) {
    const CanvasMesh::Run& run = scratch_.runs[r];
    const size_t end =
        r + 1 < scratch_.runs.size() ? scratch_.runs[r + 1].first : scratch_.indices.size();
    if (end == run.first) continue;
    if (parts.empty() || parts.back().texture.Get() != run.texture.Get() ||
        parts.back().clip != clip) {
      parts.push_back({run.texture, clip});
      mesh.parts.push_back({static_cast<uint32_t>(mesh.indices.size()), 0});
    }
    for (size_t i = run.first; i < end; ++i) mesh.indices.push_back(base + scratch_.indices[i]);
    mesh.parts.back().count += static_cast<uint32_t>(end - run.first);
  }
}

void ScreenPainter::Paint(Device& device) {
  const RenderTarget& screen = *device.Target();
  batch_.Gather(ShownOnScreen(), Canvas::PixelsPerUnit() * Canvas::kUnitsPerWorldUnit, true);
  device.DrawInto(screen);  // Model views have drawn elsewhere meanwhile.

  const Vec2 size = Screen::Instance().Size();
  const Vec2 half = Canvas::ScreenToWorld(size);
  device.SetView({Mat4(1), glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, -1.f, 1.f), {}, 0});
  material_.depth_test = false;
  for (size_t i = 0; i < batch_.parts.size(); ++i) {
    const CanvasBatch::Part& part = batch_.parts[i];
    const auto pixel = [&](Vec2 world) {
      return glm::ivec2(
          glm::round(glm::clamp(Canvas::WorldToScreen(Vec3(world, 0)), Vec2(0), size)));
    };
    const glm::ivec2 corner = pixel(part.clip.min);
    const glm::ivec2 extent = glm::max(pixel(part.clip.max) - corner, 0);
    device.Clip(corner.x, corner.y, extent.x, extent.y);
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
  const float seen = 2 * distance * std::tan((camera ? camera->field_of_view : 60) * kDegToRad / 2);
  std::vector<Shown> items;
  Flatten(GetObject(), items);
  batch_.Gather(items, Screen::Instance().Size().y / seen, false);
  for (size_t i = 0; i < batch_.parts.size(); ++i) {
    if (i == materials.size()) materials.push_back(MakeShared<Material>("Unlit"));
    Prepare(*materials[i], batch_.parts[i].texture);
  }
  return &batch_.mesh;
}

}  // namespace engine
