#pragma once

#include "engine/canvas/graphic.h"
#include "foundation/vocabulary.h"

namespace soccer::ImageEffectByXRV {

// Within each glyph, across all that is drawn, or across the rectangle.
ENGINE_ENUM(GradientMode, Local, GlobalTextArea, GlobalFullRect);
ENGINE_ENUM(GradientDirection, Vertical, Horizontal, Radium);
ENGINE_ENUM(ColorMode, Override, Additive, Multiply);

// Recolours the vertices of the graphic beside it. A change shows in the next picture.
class GradientImage : public engine::MeshEffect {
 public:
  static Color CalculateColor(Color initial, Color added, ColorMode mode);

  void ModifyMesh(engine::CanvasMesh& mesh) override;
  void DescribeFields(FieldList& fields) override;

  GradientMode gradientMode = GradientMode::Local;
  GradientDirection gradientDirection = GradientDirection::Vertical;
  ColorMode colorMode = ColorMode::Override;
  Color firstColor = engine::colors::kWhite;
  Color secondColor = engine::colors::kBlack;
  // These two serve the local `Radium` pattern only.
  Color thirdColor = engine::colors::kWhite;
  Color fourthColor = engine::colors::kBlack;
  bool useGraphicAlpha = true;

 private:
  Color CornerColor(size_t corner) const;
};

}  // namespace soccer::ImageEffectByXRV
