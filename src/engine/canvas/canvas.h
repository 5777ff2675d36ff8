#pragma once

#include <vector>

#include "engine/canvas/layout_rect.h"

namespace engine {

// The root of a tree of rectangles; later siblings are drawn on top. A screen canvas covers the
// window with at least 1280 by 720 units, and its world origin is the window's centre.
class Canvas final : public Component {
 public:
  static constexpr Vec2 kReferenceSize{1280, 720};
  static constexpr float kUnitsPerWorldUnit = 72;

  // Window pixels, counted from the bottom left, and the world of the screen canvases.
  static float PixelsPerUnit();
  static Vec3 ScreenToWorld(Vec2 pixel);
  static Vec2 WorldToScreen(Vec3 world);
  // The running screen canvases, bottom first.
  static std::vector<Ref<Canvas>> OnScreen();

  // Stays where its object stands in the 3D scene, is seen by the cameras and takes no input.
  bool world_space = false;
  // Higher screen canvases are drawn on top.
  int order = 0;

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class CanvasSystem;
  void FitScreen();
};

// Settings for a whole branch of a canvas.
class CanvasGroup final : public Component {
 public:
  float alpha = 1;
  // Off: its controls keep their look but answer nothing.
  bool interactable = true;
  // Off: the pointer passes through.
  bool blocks_pointer = true;

  void DescribeFields(FieldList& fields) override;
};

}  // namespace engine
