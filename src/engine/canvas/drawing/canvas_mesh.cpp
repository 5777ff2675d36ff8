/*
 * Builds smooth-edged shapes from plain triangles. Panels and rings are lists of contours, each an
 * inset from the edge with an opacity, which AddContours joins into strips; the fade between two
 * contours is what smooths an edge. Shapes are appended to what is already there and belong to the
 * run begun last, so Use must come before the shapes that need its texture.
 */
#include "engine/canvas/drawing/canvas_mesh.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

CanvasVertex Between(const CanvasVertex& a, const CanvasVertex& b, float t) {
  return {Lerp(a.position, b.position, t), Lerp(a.uv, b.uv, t), Lerp(a.color, b.color, t)};
}

std::vector<CanvasVertex> Clipped(const std::vector<CanvasVertex>& polygon,
                                  const HalfPlane& plane) {
  std::vector<CanvasVertex> kept;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const CanvasVertex& from = polygon[i];
    const CanvasVertex& to = polygon[(i + 1) % polygon.size()];
    const float from_beyond = Dot(plane.normal, from.position) - plane.limit;
    const float to_beyond = Dot(plane.normal, to.position) - plane.limit;
    if (from_beyond <= 0) kept.push_back(from);
    // An edge that crosses the line adds the crossing point: ends 1 beyond and 3 inside give 1 /
    // (1 + 3), a quarter of the way.
    if ((from_beyond <= 0) != (to_beyond <= 0))
      kept.push_back(Between(from, to, from_beyond / (from_beyond - to_beyond)));
  }
  return kept;
}

}  // namespace

void CanvasMesh::Clear() {
  vertices.clear();
  indices.clear();
  runs.assign(1, Run{nullptr, 0});
  first_face_vertex = 0;
}

void CanvasMesh::Use(const Shared<Texture>& texture) {
  // Clear leaves an untextured run at 0, so using a texture first makes that run empty; readers of
  // `runs` must allow for a length of zero.
  if (runs.empty() || runs.back().texture.Get() != texture.Get())
    runs.push_back({texture, indices.size()});
}

Vec2 CanvasMesh::Snap(Vec2 point) const {
  if (!on_pixel_grid) return point;
  // The nudge keeps a point that lies between two pixels from flickering.
  return (glm::round(origin_pixel + point * detail_scale + 0.01f) - origin_pixel) / detail_scale;
}

void CanvasMesh::AddQuad(const Rect& area, Color color, const Rect& uv) {
  const auto first = static_cast<uint32_t>(vertices.size());
  vertices.push_back({{area.min.x, area.max.y}, {uv.min.x, uv.max.y}, color});
  vertices.push_back({area.max, uv.max, color});
  vertices.push_back({{area.max.x, area.min.y}, {uv.max.x, uv.min.y}, color});
  vertices.push_back({area.min, uv.min, color});
  for (const uint32_t corner : {0, 1, 2, 2, 3, 0}) indices.push_back(first + corner);
}

void CanvasMesh::AddRounded(const Rect& area, float radius, Color color, float softness) {
  const float rim = 0.5f / pixel_scale;
  if (softness > 0) {
    constexpr int kSteps = 8;
    std::array<Contour, kSteps + 1> fade;
    for (int i = 0; i <= kSteps; ++i) {
      const float t = static_cast<float>(i) / kSteps;
      // An S-shaped fade, flat at both ends: t = 0.25 gives 0.156 and t = 0.5 gives 0.5.
      fade[i] = {softness * t, t * t * (3 - 2 * t)};
    }
    AddContours(area, std::max(radius, softness), color, fade, true);
  } else if (radius <= 0 && on_pixel_grid) {
    AddQuad(area, color);
  } else {
    AddContours(area, radius, color, std::array<Contour, 2>{{{-rim, 0}, {rim, 1}}}, true);
  }
}

void CanvasMesh::AddRing(const Rect& area, float radius, float width, Color color) {
  const float rim = 0.5f / pixel_scale;
  // Never below `rim`, so that a ring thinner than a pixel keeps its contours in order. At one
  // pixel a unit, width 4 gives insets -0.5, 0.5, 3.5 and 4.5.
  const float inner = std::max(rim, width - rim);
  AddContours(area, radius, color,
              std::array<Contour, 4>{{{-rim, 0}, {rim, 1}, {inner, 1}, {inner + 2 * rim, 0}}},
              false);
}

void CanvasMesh::AddContours(const Rect& area, float radius, Color color,
                             std::span<const Contour> contours, bool filled) {
  const float largest = std::min(area.Width(), area.Height()) / 2;
  if (!(largest > 0)) return;
  radius = Clamp(radius, 0, largest);
  // Enough steps a corner to stay within a fifth of a pixel of the true curve.
  const int steps =
      radius > 0 ? Clamp(CeilToInt(1.3f * std::sqrt(radius * pixel_scale)), 2, 24) : 1;
  const auto around = static_cast<uint32_t>(4 * (steps + 1));
  const auto first = static_cast<uint32_t>(vertices.size());
  std::array<Vec2, 25> arc;
  for (int i = 0; i <= steps; ++i) {
    const float angle = kPi / 2 * static_cast<float>(i) / static_cast<float>(steps);
    arc[i] = {std::cos(angle), std::sin(angle)};
  }
  for (const Contour& contour : contours) {
    // Insets stop at the middle, where the contour shrinks to a line instead of turning inside
    // out. An area of 100 by 40 with radius 10 and inset 4 has curve 6 and reach (40, 10).
    const float inset = std::min(contour.inset, largest);
    const float curve = std::max(radius - inset, 0.f);
    const Vec2 reach = area.Size() / 2.f - inset - curve;
    for (const Vec2& side : {Vec2(1, 1), Vec2(-1, 1), Vec2(-1, -1), Vec2(1, -1)}) {
      for (int i = 0; i <= steps; ++i) {
        // Every other corner walks the arc backwards, so the contour runs on anticlockwise from
        // corner to corner without crossing itself.
        const Vec2 out = arc[side.x == side.y ? i : steps - i];
        vertices.push_back({area.Center() + side * (reach + out * curve),
                            {},
                            color.WithAlpha(color.a * contour.opacity)});
      }
    }
  }
  const auto last = static_cast<uint32_t>(first + (contours.size() - 1) * around);
  for (uint32_t outer = first; outer < last; outer += around) {
    for (uint32_t i = 0; i < around; ++i) {
      const uint32_t a = outer + i, b = outer + (i + 1) % around;
      indices.insert(indices.end(), {a, b, b + around, b + around, a + around, a});
    }
  }
  if (!filled) return;
  // Small fans at the corners and one octagon between them: few long, thin triangles.
  const auto span = static_cast<uint32_t>(steps);
  for (uint32_t corner = last; corner < last + around; corner += span + 1) {
    for (uint32_t i = 1; i < span; ++i)
      indices.insert(indices.end(), {corner, corner + i, corner + i + 1});
    // The octagon is fanned from the first corner's first vertex, so that corner adds nothing and
    // the other three add two triangles each, six for eight vertices.
    if (corner == last) continue;
    indices.insert(indices.end(), {last, corner - 1, corner, last, corner, corner + span});
  }
}

// The runs of `shape` are not taken over: everything lands in the run in use here. Each triangle
// gets vertices of its own, and one that lies wholly outside adds none.
void CanvasMesh::AddClipped(const CanvasMesh& shape, std::span<const HalfPlane> planes) {
  for (size_t i = 0; i < shape.indices.size(); i += 3) {
    std::vector polygon{shape.vertices[shape.indices[i]], shape.vertices[shape.indices[i + 1]],
                        shape.vertices[shape.indices[i + 2]]};
    for (const HalfPlane& plane : planes) polygon = Clipped(polygon, plane);
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), polygon.begin(), polygon.end());
    for (uint32_t k = 2; k < polygon.size(); ++k)
      indices.insert(indices.end(), {first, first + k - 1, first + k});
  }
}

}  // namespace engine
