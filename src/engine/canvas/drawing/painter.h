#pragma once

#include <span>
#include <vector>

#include "engine/canvas/drawing/canvas_mesh.h"
#include "engine/canvas/shown.h"
#include "engine/render/renderer.h"

namespace engine {

class Device;

// Gathers graphics into one mesh in world space, with a part for each texture and clip in turn.
class CanvasBatch {
 public:
  struct Part {
    Shared<Texture> texture;
    Rect clip;
  };

  // `pixels_per_world_unit` sets the detail; on the screen, edges also keep to the pixel grid.
  void Gather(std::span<const Shown> items, float pixels_per_world_unit, bool on_screen);

  Mesh mesh;
  std::vector<Part> parts;

 private:
  bool Begin(const Object& object);
  void AddGraphic(const Shown& item, const Selectable* control);
  void AddFocusRing(const Shown& item);
  void Commit(const Object& object, Color tint, const Rect& clip);

  CanvasMesh scratch_;
  float pixels_per_world_unit_ = 1;
  bool on_screen_ = true;
};

// Draws the screen canvases over the cameras' picture.
class ScreenPainter {
 public:
  void Paint(Device& device);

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
