/*
 * Builds a camera-facing strip of triangles from a list of points, anew at each call of Geometry
 * and already in world space. The trail feeds the same strip: its late update puts the object's
 * position at the front of `points` and drops old ones from the back. `points` and `times_`
 * therefore run in parallel, newest first, and must change together.
 */
#include "engine/render/lines.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/scene/fields.h"

namespace engine {

ENGINE_COMPONENT(LineRenderer);
ENGINE_COMPONENT(TrailRenderer);

void LineRenderer::DescribeFields(FieldList& fields) {
  Renderer::DescribeFields(fields);
  ENGINE_FIELDS(fields, points, world_space, start_width, end_width, start_color, end_color);
}

Vec3 LineRenderer::WorldPoint(size_t index) const {
  return world_space ? points[index] : GetObject().TransformPoint(points[index]);
}

Bounds LineRenderer::WorldBounds() const {
  Bounds bounds;
  for (size_t i = 0; i < points.size(); ++i) bounds.Include(WorldPoint(i));
  return bounds.Grown(std::max(start_width, end_width));
}

const Mesh* LineRenderer::Geometry(const Mat4& eye) {
  ribbon_.Clear();
  if (points.size() < 2) return nullptr;
  // At least 1 here, so the division for `along` is never by zero.
  const auto last = static_cast<uint32_t>(points.size() - 1);
  for (uint32_t i = 0; i <= last; ++i) {
    const float along = 1.f * i / last;
    const Vec3 point = WorldPoint(i);
    // The direction runs from the previous point to the next; an end point stands in for its
    // missing neighbour.
    const Vec3 heading = WorldPoint(std::min(i + 1, last)) - WorldPoint(i > 0 ? i - 1 : 0);
    const Vec3 sight = Normalized(point - Vec3(eye[3]));
    const Vec3 side = Normalized(Cross(sight, heading)) * (Lerp(start_width, end_width, along) / 2);
    const Rgba8 color = Rgba8::From(Lerp(start_color, end_color, along));
    ribbon_.vertices.push_back({point - side, -sight, {along, 0}, color});
    ribbon_.vertices.push_back({point + side, -sight, {along, 1}, color});
    if (i == last) break;
    // Point i owns vertices 2i and 2i + 1, so the first stretch is 0, 1, 3 and 0, 3, 2.
    ribbon_.AddTriangle(2 * i, 2 * i + 1, 2 * i + 3);
    ribbon_.AddTriangle(2 * i, 2 * i + 3, 2 * i + 2);
  }
  return &ribbon_;
}

void TrailRenderer::DescribeFields(FieldList& fields) {
  LineRenderer::DescribeFields(fields);
  ENGINE_FIELDS(fields, seconds);
}

void TrailRenderer::Clear() {
  points.clear();
  times_.clear();
}

void TrailRenderer::OnDisable() {
  LineRenderer::OnDisable();
  Clear();
}

void TrailRenderer::OnLateUpdate() {
  const float now = Time().Now();
  points.resize(times_.size());  // A copy of a live trail has its points but not their times.
  // An object that stays put adds no points, so its trail shrinks away.
  if (points.empty() || !Near(points.front(), GetObject().Position())) {
    points.insert(points.begin(), GetObject().Position());
    times_.insert(times_.begin(), now);
  }
  // The oldest time is last, so the loop can stop at the first one young enough.
  while (!times_.empty() && times_.back() < now - seconds) {
    points.pop_back();
    times_.pop_back();
  }
}

}  // namespace engine
