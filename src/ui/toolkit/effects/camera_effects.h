#pragma once

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "foundation/vocabulary.h"

namespace soccer {

// Lays a grid over a camera's picture.
class GridEffect : public engine::ImageEffect {
 public:
  void Apply(const engine::RenderTarget& source, const engine::RenderTarget& destination) override;
  void DescribeFields(FieldList& fields) override;
  void OnUpdate() override;

  Shared<engine::Material> material = MakeShared<engine::Material>("GridEffect");
  float amount = 1;
  // 1 lines both ways, 2 level lines, 3 upright lines, 4 dots where they cross.
  int gridtype = 1;
  Color gridcolor = engine::colors::kBlack;
  // In pixels.
  int xstep = 2, ystep = 2, xoffset = 0, yoffset = 0;
  // The part of the picture covered.
  float xmin = 0, xmax = 1, ymin = 0, ymax = 1;
  // 1 shifts the grid by a pixel in every other frame.
  int flashing = 0;
  int flashcount = 0;
};

// Smears the edges of the picture while the camera rushes along its line of sight.
class MotionBlurEdge : public engine::ImageEffect {
 public:
  void Apply(const engine::RenderTarget& source, const engine::RenderTarget& destination) override;
  void DescribeFields(FieldList& fields) override;
  void OnEnable() override { lastPos = GetObject().Position(); }
  void OnUpdate() override;
  void OnDisable() override;

  float blurAmount = 0.8f;
  // In half heights of the picture: sharp within the first, fully blurred beyond the second.
  float startRadius = 0.2f, endRadius = 0.5f;
  // No blur up to the first speed, all of it from the second.
  float minSpeed = 1, maxSpeed = 4;
  float centerOffsetX = 0, centerOffsetY = 0;
  float transitionCurve = 1;

  float speed = 0;
  float speedFactor = 0;
  Vec3 lastPos = kZero;
  Shared<engine::Material> material;
  Shared<engine::RenderTarget> accumTexture;
};

}  // namespace soccer
