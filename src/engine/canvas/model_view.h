#pragma once

#include "engine/canvas/graphic.h"
#include "engine/core/shared.h"

namespace engine {

class RenderTarget;

// Shows the 3D models and particles below its object, lit and straight on, inside its rectangle.
// They stand in canvas units (at scale 300 a metre is 300 units) and are seen along +z, so a figure
// turned by 180 degrees faces the viewer. No other camera sees them.
class ModelView final : public Graphic {
 public:
  void Build(CanvasMesh& mesh) override;
  void OnCreate() override;

 private:
  Shared<RenderTarget> picture_;
};

}  // namespace engine
