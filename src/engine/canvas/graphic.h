#pragma once

#include "engine/canvas/layout_rect.h"
#include "engine/math/color.h"

namespace engine {

class CanvasMesh;

// Something drawn in its object's rectangle. Its triangles are made anew for each picture, so its
// fields can simply be assigned. Switch it off with `SetEnabled`.
class Graphic : public Component {
 public:
  // Clamped when drawn.
  Color color = colors::kWhite;
  // Stops the pointer, even when clear. Controls, and graphics beside a pointer handler, always do.
  bool blocks = false;

  void SetAlpha(float alpha) { color.a = alpha; }
  LayoutRect& GetRect() const { return *RectOf(GetObject()); }

  // Adds triangles in the object's local space.
  virtual void Build(CanvasMesh& mesh) = 0;

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override { GetRect(); }
};

// A component beside a graphic that changes its triangles before they are drawn.
class MeshEffect : public Component {
 public:
  virtual void ModifyMesh(CanvasMesh& mesh) = 0;
};

}  // namespace engine
