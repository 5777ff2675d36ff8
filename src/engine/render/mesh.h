#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/shared.h"
#include "engine/math/math.h"
#include "engine/render/bitmap.h"
#include "engine/render/gpu_copy.h"

namespace engine {

// A box along the axes; empty until it holds a point.
struct Bounds {
  Vec3 min{std::numeric_limits<float>::max()};
  Vec3 max{std::numeric_limits<float>::lowest()};

  bool Empty() const { return min.x > max.x; }
  Vec3 Center() const { return (min + max) * 0.5f; }
  Vec3 Size() const { return max - min; }
  void Include(const Vec3& point);
  Bounds Grown(float margin) const;
  Bounds Transformed(const Mat4& matrix) const;
};

struct Vertex {
  Vec3 position{0};
  Vec3 normal{0, 1, 0};
  Vec2 uv{0};  // (0, 0) is a texture's bottom left
  Rgba8 color{255, 255, 255, 255};
};

// Up to four bones that move a vertex; the weights sum to one.
struct BoneWeights {
  std::array<std::uint16_t, 4> bones{};
  std::array<float, 4> weights{1, 0, 0, 0};
};

// Triangles, clockwise when seen from the front.
class Mesh {
 public:
  // A run of indices drawn with one material.
  struct Part {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
  };

  // The first mesh of a model, shared by all who load it. A missing one is reported.
  // "Meshes/Cube", "Sphere", "Cylinder", "Quad" (facing -z) and "Ground" are one metre across.
  static Shared<Mesh> Load(std::string_view asset_path);

  std::string name;
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  // Empty when the whole mesh is one part.
  std::vector<Part> parts;
  // For a skinned mesh: one entry a vertex, and for each bone the way from the mesh's space to its.
  std::vector<BoneWeights> skin;
  std::vector<Mat4> bind_poses;

  // Call after editing a mesh that has been drawn or measured.
  void Changed();
  // Cheaper, after moving vertices alone: their number, the triangles and the parts stay as they
  // were, so the device refreshes only the vertices.
  void VerticesMoved();
  void Clear();
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  // Corners in clockwise order.
  void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
  // Each vertex gets the mean of its triangles' normals, weighted by their areas.
  void ComputeNormals();

  int PartCount() const { return parts.empty() ? 1 : static_cast<int>(parts.size()); }
  Part PartAt(int index) const;
  const Bounds& LocalBounds() const;

  GpuCopy gpu;
  // The triangles changed since the device last took them; for the device.
  mutable bool triangles_stale = true;

 private:
  mutable Bounds bounds_;
};

// One copy of an instanced mesh.
struct MeshInstance {
  Mat4 placement{1};
  Rgba8 tint{255, 255, 255, 255};
};

}  // namespace engine
