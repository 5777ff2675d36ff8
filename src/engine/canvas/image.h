#pragma once

#include <vector>

#include "engine/canvas/graphic.h"
#include "engine/canvas/layouts.h"
#include "engine/canvas/sprite.h"

namespace engine {

// The direction in which an image fills. The round ones start at the top.
ENGINE_ENUM(FillMode, kRight, kLeft, kUp, kDown, kClockwise, kAnticlockwise);

// A sprite or, without one, a panel: a rounded rectangle that stays sharp at any size.
class Image : public Graphic, public Measurable {
 public:
  Sprite sprite;
  // Off: a sprite keeps its proportions inside the rectangle.
  bool stretch = false;
  // Draws nothing while there is no sprite, instead of a panel.
  bool sprite_only = false;
  float fill_amount = 1;
  FillMode fill_mode = FillMode::kRight;

  // Of the corners; at most half the shorter side is used.
  float radius = 0;
  // Two colours that `color` tints, from the top down, turned anticlockwise by the angle.
  std::vector<Color> gradient;
  float gradient_angle = 0;
  // Drawn inside the edge. It fades with `color` unless `hollow`, where it is all there is and
  // takes `color` itself.
  float border = 0;
  Color border_color = colors::kWhite;
  bool hollow = false;
  // Width of the fade inside the edge: makes a glow.
  float softness = 0;
  Color shadow = colors::kClear;
  Vec2 shadow_offset{0, -4};
  float shadow_blur = 0;
  // Opacity of slanted white stripes on the right.
  float stripes = 0;

  // What a sprite needs to keep its proportions at the other side's present length.
  float PreferredWidth() const override;
  float PreferredHeight(float width) const override;
  void Build(CanvasMesh& mesh) override;
  void DescribeFields(FieldList& fields) override;
};

// A texture made at run time: a photo, or what a camera sees. Draws nothing without one.
class TextureImage : public Graphic {
 public:
  Shared<Texture> texture;
  // The part shown, in texture coordinates.
  Rect uv{{0, 0}, {1, 1}};
  float radius = 0;

  void Build(CanvasMesh& mesh) override;
  void DescribeFields(FieldList& fields) override;
};

}  // namespace engine
