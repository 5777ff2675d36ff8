/*
 * Builds new triangle meshes out of existing ones. Apart from `+=`, the methods leave their shape
 * alone and return a changed copy, mostly by way of `Edited`. They rely on two rules: indices come
 * in threes, and the skin is either empty or has one entry for each vertex, in the same order.
 * Code that adds or drops vertices has to treat the skin alike.
 */
#include "bake/kit/shape.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <stdexcept>

namespace bake {

using engine::Normalized;

Shape& Shape::operator+=(const Shape& other) {
  // An empty shape can be added to anything, and anything to an empty one, so loops can start from
  // `Shape()`.
  if (other.mesh.vertices.empty()) return *this;
  if (!mesh.vertices.empty() && mesh.skin.empty() != other.mesh.skin.empty()) {
    throw std::invalid_argument("a skinned shape and a rigid one cannot be added");
  }
  const auto first = static_cast<uint32_t>(mesh.vertices.size());
  const engine::Mesh added = other.mesh;  // It may be this very shape.
  mesh.vertices.insert(mesh.vertices.end(), added.vertices.begin(), added.vertices.end());
  mesh.skin.insert(mesh.skin.end(), added.skin.begin(), added.skin.end());
  // The added indices move past the vertices already here: after 24 vertices, index 0 becomes 24.
  for (const uint32_t index : added.indices) mesh.indices.push_back(first + index);
  mesh.Changed();
  return *this;
}

// Skin weights are carried over as they are, so a moved or mirrored copy of a skinned shape
// follows the same bones.
Shape Shape::Edited(const std::function<void(Vertex&)>& edit) const {
  Shape result = *this;
  for (Vertex& vertex : result.mesh.vertices) edit(vertex);
  result.mesh.Changed();
  return result;
}

Shape Shape::Transformed(const Mat4& matrix) const {
  // The inverse transpose keeps normals square to the surface under uneven scaling. The matrix
  // must have an inverse, so no scale factor may be zero.
  const glm::mat3 for_normals = glm::transpose(glm::inverse(glm::mat3(matrix)));
  const bool mirrors = glm::determinant(glm::mat3(matrix)) < 0;
  const Shape result = Edited([&](Vertex& vertex) {
    vertex.position = matrix * engine::Vec4(vertex.position, 1);
    // For a mirroring matrix `InsideOut` negates the normals again, which cancels this sign. What
    // remains of it is the reversed corner order that a reflection needs.
    vertex.normal = Normalized(for_normals * vertex.normal) * (mirrors ? -1.f : 1.f);
  });
  return mirrors ? result.InsideOut() : result;
}

Shape Shape::Moved(Vec3 offset) const {
  return Edited([&](Vertex& vertex) { vertex.position += offset; });
}

Shape Shape::Turned(Vec3 degrees) const {
  return Transformed(glm::mat4_cast(engine::Euler(degrees)));
}

Shape Shape::Scaled(Vec3 factors) const { return Transformed(glm::scale(Mat4(1), factors)); }

Shape Shape::Around(int count) const {
  Shape all;
  // Dividing by `count` leaves out the full turn, which would repeat the first copy: three copies
  // stand at 0, 120 and 240 degrees.
  for (int i = 0; i < count; ++i) all += Turned({0, 360.f * i / count, 0});
  return all;
}

Shape Shape::Repeated(int count, Vec3 step) const {
  Shape all;
  for (int i = 0; i < count; ++i) all += Moved(step * static_cast<float>(i));
  return all;
}

Shape Shape::Deformed(const std::function<Vec3(Vec3)>& move) const {
  // Smoothing uses the default crease, so hard edges are lost; call `Faceted` or `Smoothed`
  // afterwards to get them back.
  return Edited([&](Vertex& vertex) { vertex.position = move(vertex.position); }).Smoothed();
}

Shape Shape::Where(const std::function<bool(Vec3)>& keep) const {
  Shape result;
  std::map<uint32_t, uint32_t> kept;
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    Vec3 sum(0);
    for (size_t k = i; k < i + 3; ++k) sum += mesh.vertices[mesh.indices[k]].position;
    if (!keep(sum / 3.f)) continue;
    for (size_t k = i; k < i + 3; ++k) {
      // Maps old vertex numbers to new ones. The map's size before insertion is the next free
      // number, so corners that triangles share stay shared, and vertices that no kept triangle
      // uses are dropped.
      const auto [place, added] = kept.emplace(mesh.indices[k], kept.size());
      result.mesh.indices.push_back(place->second);
      if (added) result.mesh.vertices.push_back(mesh.vertices[place->first]);
      if (added && !mesh.skin.empty()) result.mesh.skin.push_back(mesh.skin[place->first]);
    }
  }
  return result;
}

Shape Shape::Painted(Color color) const {
  return Edited([bytes = engine::Rgba8::From(color)](Vertex& vertex) { vertex.color = bytes; });
}

Shape Shape::Painted(const std::function<Color(const Vertex&)>& color) const {
  return Edited([&](Vertex& vertex) { vertex.color = engine::Rgba8::From(color(vertex)); });
}

Shape Shape::Mapped(Rect area) const {
  return Edited([&](Vertex& vertex) { vertex.uv = area.min + vertex.uv * area.Size(); });
}

Shape Shape::Mapped(const std::function<Vec2(const Vertex&)>& uv) const {
  return Edited([&](Vertex& vertex) { vertex.uv = uv(vertex); });
}

// Sums the face directions at each vertex, groups vertices by position, then gives each the sum
// over those in its group that point within `crease` of it. Only normals change; vertices that
// meet are not merged, so seams in texture or colour survive.
Shape Shape::Smoothed(float crease) const {
  std::vector<Vec3> own(mesh.vertices.size());
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const auto at = [&](size_t k) { return mesh.vertices[mesh.indices[i + k % 3]].position; };
    // The factor changes neither directions nor angles, but keeps the product of short edges from
    // becoming tiny: square millimetre edges give 0.01 instead of 0.000001.
    const Vec3 face = engine::Cross((at(1) - at(0)) * 100.f, (at(2) - at(0)) * 100.f);
    // Weighted by the corner's angle, so that how a surface is cut up does not bend its normals.
    for (size_t k = 0; k < 3; ++k) {
      const float corner = engine::Angle((at(k + 1) - at(k)) * 100.f, (at(k + 2) - at(k)) * 100.f);
      own[mesh.indices[i + k]] += Normalized(face) * corner;
    }
  }

  constexpr float kWeldDistance = 1e-4f;
  std::map<std::array<int, 3>, std::vector<size_t>> meeting;
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    // The offset keeps round coordinates away from the cells' borders.
    const glm::ivec3 cell = glm::floor(mesh.vertices[i].position / kWeldDistance + 0.37f);
    meeting[{cell.x, cell.y, cell.z}].push_back(i);
  }
  Shape result = *this;
  for (const auto& [cell, group] : meeting) {
    for (const size_t i : group) {
      Vec3 sum(0);
      for (const size_t other : group) {
        if (engine::Angle(own[i], own[other]) <= crease) sum += own[other];
      }
      // Directions that cancel out, as on the two sides of a thin sheet at 180 degrees, leave no
      // normal to use, so the vertex points up.
      result.mesh.vertices[i].normal = engine::Near(sum, Vec3(0)) ? engine::kUp : Normalized(sum);
    }
  }
  return result;
}

// Gives every triangle three vertices of its own, so the computed normals cannot be blended with a
// neighbour's.
Shape Shape::Faceted() const {
  Shape result;
  for (const uint32_t index : mesh.indices) {
    result.mesh.indices.push_back(result.mesh.vertices.size());
    result.mesh.vertices.push_back(mesh.vertices[index]);
    if (!mesh.skin.empty()) result.mesh.skin.push_back(mesh.skin[index]);
  }
  result.mesh.ComputeNormals();
  return result;
}

Shape Shape::InsideOut() const {
  // The normals and the corner order must flip together, or the lighting and the visible side
  // would disagree.
  Shape result = Edited([](Vertex& vertex) { vertex.normal = -vertex.normal; });
  std::vector<uint32_t>& indices = result.mesh.indices;
  for (size_t i = 0; i < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
  return result;
}

Shape Shape::BoundTo(int bone) const {
  return Weighted([bone](Vec3) { return std::vector<Influence>{{bone, 1}}; });
}

// Replaces any earlier skin. The function is asked at each vertex's position as it is now, so the
// shape should already be in place around the bones.
Shape Shape::Weighted(const std::function<std::vector<Influence>(Vec3)>& influences) const {
  Shape result = *this;
  result.mesh.skin.clear();
  for (const Vertex& vertex : mesh.vertices) {
    std::vector<Influence> strongest = influences(vertex.position);
    // Written this way round, the test also removes weights that are not a number.
    std::erase_if(strongest, [](const Influence& influence) { return !(influence.weight > 0); });
    if (strongest.empty()) throw std::invalid_argument("a vertex follows no bone");
    std::ranges::stable_sort(strongest, std::greater(), &Influence::weight);
    // Cuts the list to four or fills it with the strongest bone at no weight, so that each slot
    // names a real bone. Weights of 4, 3, 2, 1 and 1 lose the last and become 0.4, 0.3, 0.2 and
    // 0.1.
    strongest.resize(4, {strongest[0].bone, 0});
    float total = 0;
    for (const Influence& influence : strongest) total += influence.weight;
    engine::BoneWeights& skin = result.mesh.skin.emplace_back();
    for (int slot = 0; slot < 4; ++slot) {
      skin.bones[slot] = static_cast<uint16_t>(strongest[slot].bone);
      skin.weights[slot] = strongest[slot].weight / total;
    }
  }
  return result;
}

float SmoothStep(float from, float to, float value) {
  const float t = engine::InverseLerp(from, to, value);
  // The slope is zero at both ends. A quarter of the way gives 0.0625 * 2.5, about 0.16, and
  // halfway gives 0.5.
  return t * t * (3 - 2 * t);
}

}  // namespace bake
