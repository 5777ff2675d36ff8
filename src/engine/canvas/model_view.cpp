#include "engine/canvas/model_view.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/canvas/canvas.h"
#include "engine/canvas/drawing/canvas_mesh.h"
#include "engine/render/drawing.h"
#include "engine/render/screen.h"

namespace engine {

ENGINE_COMPONENT(ModelView);

void ModelView::OnCreate() {
  Graphic::OnCreate();
  Screen::Instance().HideFromCameras(GetObject());
}

void ModelView::Build(CanvasMesh& mesh) {
  constexpr float kDistance = 60;  // world units: far enough for the light to fall evenly
  constexpr int kLargestSide = 4096;
  const Rect local = GetRect().LocalRect();
  const glm::ivec2 pixels = glm::round(local.Size() * Canvas::PixelsPerUnit());
  if (std::min(pixels.x, pixels.y) < 1 || std::max(pixels.x, pixels.y) > kLargestSide) return;
  if (!picture_ || picture_->Width() != pixels.x || picture_->Height() != pixels.y) {
    picture_ = MakeShared<RenderTarget>(pixels.x, pixels.y);
  }
  const Rect world = GetRect().WorldRect();
  const Vec2 half = world.Size() / 2.f;
  const View view{glm::translate(Mat4(1), Vec3(-world.Center(), kDistance)),
                  glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, 0.f, 2 * kDistance),
                  StudioLighting(Mat4(1)), Time().Now()};
  DrawTreeInto(GetObject(), view, *picture_);
  const Vec2 corner = mesh.Snap(local.min);
  mesh.Use(picture_);
  mesh.AddQuad({corner, corner + local.Size()}, color, {{0, 0}, {1, 1}});
}

}  // namespace engine
