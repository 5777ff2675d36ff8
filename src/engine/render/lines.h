#pragma once

#include <vector>

#include "engine/render/renderer.h"

namespace engine {

// A ribbon through points that turns its face to the camera: <Line points="0 0 0, 0 1 0"/>.
// Its texture's u runs from the first point to the last.
class LineRenderer : public Renderer {
 public:
  std::vector<Vec3> points;
  // Off: the points are in the object's space.
  bool world_space = true;
  float start_width = 0.1f;
  float end_width = 0.1f;
  Color start_color;
  Color end_color;

  Bounds WorldBounds() const override;
  const Mesh* Geometry(const Mat4& eye) override;
  Mat4 Placement() const override { return Mat4(1); }
  void DescribeFields(FieldList& fields) override;

 private:
  Vec3 WorldPoint(size_t index) const;

  Mesh ribbon_;
};

// The line that its object leaves behind, starting at the object: <Trail seconds="0.4"/>.
class TrailRenderer : public LineRenderer {
 public:
  float seconds = 0.5f;

  void Clear();

  void DescribeFields(FieldList& fields) override;
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  std::vector<float> times_;
};

}  // namespace engine
