/*
 * Ties canvases into the frame: creating one brings up the single system that adds a pointer step,
 * a layout step and a screen overlay. Screen canvases are fitted to the window again before each
 * layout. Fitting and both coordinate conversions use the same PixelsPerUnit, so what is drawn and
 * what the pointer hits agree.
 */
#include "engine/canvas/canvas.h"

#include <algorithm>

#include "engine/canvas/drawing/painter.h"
#include "engine/canvas/focus.h"
#include "engine/canvas/layouts.h"
#include "engine/canvas/pointer_router.h"
#include "engine/render/drawing.h"
#include "engine/render/screen.h"
#include "engine/scene/fields.h"

namespace engine {

ENGINE_COMPONENT(Canvas);
ENGINE_COMPONENT(CanvasGroup);

// Ties the canvases into the runtime's frame.
class CanvasSystem {
 public:
  CanvasSystem() {
    Runtime::Current().AddStep(Phase::kPointer, [this] {
      if (Canvas::OnScreen().empty()) return;
      pointer_.Update();
      Focus::Instance().Update();
    });
    Runtime::Current().AddStep(Phase::kLayout, LayOutAll);
    Screen::Instance().AddOverlay(0, [](Device& device) { Single<ScreenPainter>().Paint(device); });
  }

 private:
  static void LayOutAll() {
    // Walks a list of its own, so laying out one canvas may start or end others; a reference that
    // is empty by its turn is skipped.
    for (const auto canvases = Running<Canvas>::List(); const Ref<Canvas>& canvas : canvases) {
      if (!canvas) continue;
      if (!canvas->world_space) canvas->FitScreen();
      // Nothing but the picture depends on a world canvas.
      if (!canvas->world_space || Screen::Instance().HasPictures()) LayOutNow(canvas->GetObject());
    }
  }

  PointerRouter pointer_;
};

float Canvas::PixelsPerUnit() {
  // The tighter axis decides, so the reference size fits whole: 1920 by 1200 pixels give min(1.5,
  // 1.67) = 1.5, a canvas of 1280 by 800 units.
  const Vec2 scale = Screen::Instance().Size() / kReferenceSize;
  return std::min(scale.x, scale.y);
}

Vec3 Canvas::ScreenToWorld(Vec2 pixel) {
  return {(pixel - Screen::Instance().Size() / 2.f) / (PixelsPerUnit() * kUnitsPerWorldUnit), 0};
}

Vec2 Canvas::WorldToScreen(Vec3 world) {
  return Vec2(world) * (PixelsPerUnit() * kUnitsPerWorldUnit) + Screen::Instance().Size() / 2.f;
}

std::vector<Ref<Canvas>> Canvas::OnScreen() {
  std::vector<Ref<Canvas>> canvases;
  for (const Ref<Canvas>& canvas : Running<Canvas>::List()) {
    if (canvas && !canvas->world_space) canvases.push_back(canvas);
  }
  // Stable, so canvases of equal order stay as they were listed.
  std::ranges::stable_sort(canvases, {}, [](const Ref<Canvas>& canvas) { return canvas->order; });
  return canvases;
}

void Canvas::DescribeFields(FieldList& fields) { ENGINE_FIELDS(fields, world_space, order); }

void Canvas::OnCreate() {
  Single<CanvasSystem>();
  if (world_space) {
    GetObject().GetOrAddComponent<WorldCanvasRenderer>();
  } else {
    FitScreen();
  }
}

void Canvas::OnEnable() { Running<Canvas>::Add(this); }

void Canvas::OnDisable() { Running<Canvas>::Remove(this); }

void Canvas::FitScreen() {
  Object& object = GetObject();
  RectOf(object)->SetSize(Screen::Instance().Size() / PixelsPerUnit());
  const Vec3 scale(1 / kUnitsPerWorldUnit);
  // Put back at each layout, so anything else that moves or scales a screen canvas is undone.
  if (object.LocalScale() != scale) object.SetLocalScale(scale);
  if (object.Position() != kZero) object.SetPosition(kZero);
}

void CanvasGroup::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, alpha, blocks_pointer);
  fields.Add("group_interactable", interactable);
}

}  // namespace engine
