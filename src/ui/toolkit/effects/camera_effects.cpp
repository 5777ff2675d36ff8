/*
 * Two effects that redraw a camera's finished picture through a material. The grid hands its
 * settings to the shader on each draw. The blur measures the camera's speed in `OnUpdate`, and
 * `Apply` then uses it to mix the new picture with an accumulated one kept from the draw before.
 */
#include "ui/toolkit/effects/camera_effects.h"

#include "engine/scene/fields.h"

namespace soccer {

ENGINE_COMPONENT(GridEffect);
ENGINE_COMPONENT(MotionBlurEdge);

void GridEffect::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, material, amount, gridtype, gridcolor, xstep, ystep, xoffset, yoffset, xmin,
                xmax, ymin, ymax, flashing);
}

void GridEffect::OnUpdate() {
  // Alternates between 0 and 1; once flashing is off it stays at the value it had.
  if (flashing == 1) flashcount = 1 - flashcount;
}

void GridEffect::Apply(const engine::RenderTarget& source,
                       const engine::RenderTarget& destination) {
  const std::pair<const char*, float> values[] = {
      {"_Amount", amount}, {"_GridType", gridtype}, {"_Xstep", xstep},
      {"_Ystep", ystep},   {"_Xoffset", xoffset},   {"_Yoffset", yoffset},
      {"_Xmin", xmin},     {"_Xmax", xmax},         {"_Ymin", ymin},
      {"_Ymax", ymax},     {"_Flasing", flashing},  {"_Flashcount", flashcount}};
  for (const auto& [name, value] : values) material->SetFloat(name, value);
  material->SetColor("_GridColor", gridcolor);
  engine::Blit(source, destination, material.Get());
}

void MotionBlurEdge::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, blurAmount, startRadius, endRadius, minSpeed, maxSpeed, centerOffsetX,
                centerOffsetY, transitionCurve);
}

void MotionBlurEdge::OnUpdate() {
  const Vec3 moved = GetObject().Position() - std::exchange(lastPos, GetObject().Position());
  // Only movement along the line of sight counts, forwards or backwards. With the default limits,
  // 0.05 units in 0.02 seconds is a speed of 2.5 and a factor of 0.5.
  speed = Time().Delta() > 0 ? std::abs(Dot(GetObject().Forward(), moved)) / Time().Delta() : 0;
  speedFactor = engine::InverseLerp(minSpeed, maxSpeed, speed);
}

void MotionBlurEdge::OnDisable() {
  // Drops the old picture, so that the effect does not smear it in when it is enabled again.
  accumTexture = nullptr;
  material = nullptr;
}

void MotionBlurEdge::Apply(const engine::RenderTarget& source,
                           const engine::RenderTarget& destination) {
  if (!accumTexture || accumTexture->Width() != source.Width() ||
      accumTexture->Height() != source.Height()) {
    // Starts from the current picture, since a new target has nothing to blend with yet. A change
    // of size starts over too.
    accumTexture = MakeShared<engine::RenderTarget>(source.Width(), source.Height());
    engine::Blit(source, *accumTexture);
  }
  if (!material) material = MakeShared<engine::Material>("MotionBlurEdge");
  blurAmount = Clamp(blurAmount, 0, 0.92f);
  startRadius = Clamp(startRadius, 0.01f, 10);
  endRadius = Clamp(endRadius, 0.01f, 10);
  const Vec2 size(source.Width(), source.Height());
  const float sharp = startRadius * size.y / 2;
  // Makes distance * slope - sharp * slope run from 0 to 1 between the two radii. At a height of
  // 1080 the defaults give 108 and 270 pixels, so the slope is 1/162.
  const float slope = 1 / (endRadius * size.y / 2 - sharp);
  material->SetMainTexture(accumTexture);
  material->SetFloat("_AccumOrig", 1 - speedFactor * blurAmount);
  material->SetVector(
      "_CenterPos", Vec4((Vec2(centerOffsetX, centerOffsetY) + 0.5f) * size, slope, sharp * slope));
  material->SetFloat("_TransitionCurve", transitionCurve);
  // A picture cannot be read while it is drawn into, so the blend goes out first and is then kept.
  engine::Blit(source, destination, material.Get());
  engine::Blit(destination, *accumTexture);
}

}  // namespace soccer
