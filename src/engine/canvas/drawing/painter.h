#pragma once

#include <span>
#include <vector>

#include "engine/canvas/drawing/canvas_mesh.h"
#include "engine/canvas/shown.h"
#include "engine/render/renderer.h"

namespace engine {

class Device;

// Gathers graphics into one mesh in world space, with a part for each texture in turn.
//
// On the screen a clip is cut on whole pixels from the triangles themselves, as the device's clip
// would cut them, so that clips split no part. A world canvas draws its graphics whole.
class CanvasBatch {
 public:
  struct Part {
    Shared<Texture> texture;
    Rect clip;  // for the device to cut, when `clip_on_device`; everywhere otherwise
  };

  // On: clips are left to the device, with a part for each clip in turn. The picture is the same;
  // it is there to compare with.
  bool clip_on_device = false;

  // `pixels_per_world_unit` sets the detail; on the screen, edges also keep to the pixel grid.
  void Gather(std::span<const Shown> items, float pixels_per_world_unit, bool on_screen);

  Mesh mesh;
  std::vector<Part> parts;

 private:
  bool Begin(const Object& object);
  void AddGraphic(const Shown& item, const Selectable* control);
  void AddFocusRing(const Shown& item);
  void Commit(const Object& object, Color tint, const Rect& clip);
  // Adds the triangle of the mesh's vertices `corners`, or what of it lies within `cut`.
  void AddTriangle(const uint32_t (&corners)[3], const Rect& cut);

  CanvasMesh scratch_;
  float pixels_per_world_unit_ = 1;
  bool on_screen_ = true;
};

// Draws the screen canvases over the cameras' picture.
class ScreenPainter {
 public:
  void Paint(Device& device);
  CanvasBatch& Batch() { return batch_; }

 private:
  CanvasBatch batch_;
  Material material_{"Unlit"};
};

// Hands a world canvas to the cameras.
class WorldCanvasRenderer final : public Renderer {
 public:
  void OnCreate() override;
  Bounds WorldBounds() const override;
  const Mesh* Geometry(const Mat4& eye) override;
  Mat4 Placement() const override { return Mat4(1); }

 private:
  CanvasBatch batch_;
};

}  // namespace engine
