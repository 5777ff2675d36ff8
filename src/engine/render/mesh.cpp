/*
 * Keeps triangle geometry, measures it and tells the graphics device when its copy is out of date.
 * Changed and VerticesMoved also empty the cached bounds, which LocalBounds fills again when next
 * asked. The adding methods only append and mark nothing, so a mesh already drawn or measured
 * needs Changed after them.
 */
#include "engine/render/mesh.h"

namespace engine {

void Bounds::Include(const Vec3& point) {
  min = glm::min(min, point);
  max = glm::max(max, point);
}

Bounds Bounds::Grown(float margin) const {
  return Empty() ? *this : Bounds{min - margin, max + margin};
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
  // An empty box has a size that overflows to minus infinity, so it must not reach the arithmetic
  // below.
  if (Empty()) return *this;
  const Vec3 center(matrix * Vec4(Center(), 1));
  const Vec3 half = Size() * 0.5f;
  Vec3 reach(0);
  // Absolute values add up the farthest reach along each axis: half sizes (1, 0.5, 0) turned a
  // quarter about z give (0.5, 1, 0).
  for (int axis = 0; axis < 3; ++axis) reach += glm::abs(Vec3(matrix[axis])) * half[axis];
  return {center - reach, center + reach};
}

void Mesh::Changed() {
  gpu.stale = true;
  triangles_stale = true;
  bounds_ = {};
}

void Mesh::VerticesMoved() {
  gpu.stale = true;
  bounds_ = {};
}

void Mesh::Clear() {
  vertices.clear();
  indices.clear();
  parts.clear();
  // The name and `bind_poses` stay as they were.
  skin.clear();
  Changed();
}

void Mesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  indices.insert(indices.end(), {a, b, c});
}

void Mesh::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
  const auto first = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c, d});
  indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void Mesh::ComputeNormals() {
  for (Vertex& vertex : vertices) vertex.normal = Vec3(0);
  // Written as `i + 2` because subtracting from an unsigned size of zero would wrap; one or two
  // leftover indices are ignored.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    Vertex& a = vertices.at(indices[i]);
    Vertex& b = vertices.at(indices[i + 1]);
    Vertex& c = vertices.at(indices[i + 2]);
    // The cross product is as long as twice the triangle's area, which gives the weighting by
    // area.
    const Vec3 normal = glm::cross(b.position - a.position, c.position - a.position);
    for (Vertex* corner : {&a, &b, &c}) corner->normal += normal;
  }
  for (Vertex& vertex : vertices) {
    const float length = glm::length(vertex.normal);
    // A vertex in no triangle, or only in flat ones, has no direction to normalise and points up.
    vertex.normal = length > 0 ? vertex.normal / length : Vec3(0, 1, 0);
  }
  Changed();
}

Mesh::Part Mesh::PartAt(int index) const {
  return parts.empty() ? Part{0, static_cast<std::uint32_t>(indices.size())} : parts.at(index);
}

const Bounds& Mesh::LocalBounds() const {
  if (bounds_.Empty()) {
    for (const Vertex& vertex : vertices) bounds_.Include(vertex.position);
  }
  return bounds_;
}

}  // namespace engine
