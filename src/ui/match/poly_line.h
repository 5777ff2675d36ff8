#pragma once

#include "engine/canvas/sprite.h"
#include "ui/toolkit/ui_words.h"

namespace soccer::NewPolyLine {

// Straight lines on the canvas, each a stretched and turned image. They are made at the start.
class Polyline : public Component {
 public:
  void SetSprite(Sprite picture) { sprite = std::move(picture); }
  void SetVisible(bool on);
  virtual void InitLines();
  void DrawLines();

  void DescribeFields(FieldList& fields) override;
  void OnStart() override;

  std::vector<Vec3> path;  // local
  int total = 0;           // segments
  float thickness = 2;
  Color color;
  Sprite sprite;
  std::vector<Ref<Image>> sprites;
};

// A regular polygon of `total` sides, with a corner straight up.
class Polygon : public Polyline {
 public:
  Polygon() { total = 5; }

  void InitLines() override;
  void DescribeFields(FieldList& fields) override;

  float radius = 100;
};

}  // namespace soccer::NewPolyLine
