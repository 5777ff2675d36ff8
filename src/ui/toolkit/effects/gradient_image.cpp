/*
 * Tints a canvas mesh with a gradient by rewriting its vertex colours. Each face vertex gets a
 * shade, either from its corner within a quad or from its place along the whole area.
 * `CalculateColor` then combines that shade with the colour already there. Vertices before
 * `first_face_vertex` keep their colours.
 */
#include "ui/toolkit/effects/gradient_image.h"

#include "engine/canvas/drawing/canvas_mesh.h"
#include "engine/canvas/image.h"
#include "engine/scene/fields.h"

namespace soccer::ImageEffectByXRV {

ENGINE_COMPONENT(GradientImage);

void GradientImage::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, gradientMode, gradientDirection, colorMode, firstColor, secondColor,
                thirdColor, fourthColor, useGraphicAlpha);
}

Color GradientImage::CalculateColor(Color initial, Color added, ColorMode mode) {
  if (mode == ColorMode::Additive)
    return {initial.r + added.r, initial.g + added.g, initial.b + added.b, initial.a + added.a};
  return mode == ColorMode::Multiply ? initial * added : added;
}

// Clockwise from the top left.
Color GradientImage::CornerColor(size_t corner) const {
  if (gradientDirection == GradientDirection::Vertical)
    return corner < 2 ? firstColor : secondColor;
  if (gradientDirection == GradientDirection::Horizontal)
    return corner == 0 || corner == 3 ? firstColor : secondColor;
  // The `Radium` pattern gives each corner a colour of its own.
  return std::array{thirdColor, firstColor, secondColor, fourthColor}[corner];
}

void GradientImage::ModifyMesh(engine::CanvasMesh& mesh) {
  const std::span face = std::span(mesh.vertices).subspan(mesh.first_face_vertex);
  if (face.empty()) return;
  // A rounded panel is one shape, however many vertices it takes.
  const bool by_quad = gradientMode == GradientMode::Local &&
                       (face.size() == 4 || !GetObject().FindComponent<engine::Image>());

  const Vec2 first = face.front().position, last = mesh.vertices[mesh.indices.back()].position;
  engine::Rect area = engine::RectOf(GetObject())->LocalRect();
  Vec2 reference(area.Width() / 2, -area.Height() / 2);
  if (gradientMode == GradientMode::GlobalTextArea) {
    reference = (last - first) / 2.f;
    // Starts as a point on the first vertex and grows to hold them all; starting at zero would
    // wrongly take in the origin.
    area = {first, first};
    for (const engine::CanvasVertex& vertex : face)
      area = {glm::min(area.min, vertex.position), glm::max(area.max, vertex.position)};
  }
  const auto progress = [&](Vec2 at) {
    // Runs from the top down: in an area from y = -50 to 50, a vertex at 25 is a quarter of the
    // way to the second colour.
    if (gradientDirection == GradientDirection::Vertical)
      return engine::InverseLerp(area.max.y, area.min.y, at.y);
    if (gradientDirection == GradientDirection::Horizontal)
      return engine::InverseLerp(area.min.x, area.max.x, at.x);
    return engine::InverseLerp(0, Distance(first, last), Distance(reference, at));
  };
  for (size_t i = 0; i < face.size(); ++i) {
    const Color before = face[i].color;
    const Color shade =
        by_quad ? CornerColor(i % 4) : Lerp(firstColor, secondColor, progress(face[i].position));
    const Color after = CalculateColor(before, shade, colorMode);
    // Alpha is clamped before it is scaled: adding 1 to 0.5 gives 1.5, which becomes 1 and then
    // 0.5. Unclamped, it would end at 0.75.
    face[i].color = after.WithAlpha(Clamp01(after.a) * (useGraphicAlpha ? before.a : 1));
  }
}

}  // namespace soccer::ImageEffectByXRV
