#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/shared.h"
#include "engine/math/color.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace engine {

class Material;
class RenderTarget;
class Texture;

ENGINE_ENUM(CameraClear, kColor, kDepth);

// Draws the scene as seen along its object's forward axis: <Camera field-of-view="33"/>.
// The conversions work without pictures. Screen points are pixels from the bottom left, viewport
// points run from 0 to 1, and the z of both is the distance in front of the camera.
class Camera : public Component {
 public:
  // The first running camera whose object is tagged "MainCamera"; failing that, the one whose
  // picture is on top. Empty when none runs.
  static Ref<Camera> Main();
  // The running cameras, by rising depth.
  static std::vector<Ref<Camera>> All();

  float field_of_view = 60;  // vertical
  bool orthographic = false;
  float orthographic_size = 5;  // half the height shown
  float near_clip = 0.3f;
  float far_clip = 1000;
  // Cameras of greater depth draw later.
  float depth = 0;
  uint32_t culling_mask = ~0u;
  CameraClear clear = CameraClear::kColor;
  Color background{0.04f, 0.06f, 0.14f, 1};
  // Empty: the screen.
  Shared<RenderTarget> target;

  Vec2 PixelSize() const;
  float Aspect() const;
  Mat4 WorldToView() const;
  Mat4 Projection(float aspect) const;

  Vec3 WorldToViewport(Vec3 world) const;
  Vec3 WorldToScreen(Vec3 world) const;
  Vec3 ViewportToWorld(Vec3 point) const;
  Vec3 ScreenToWorld(Vec3 point) const;
  // Starts on the near plane.
  Ray ScreenRay(Vec2 point) const;

  // Draws now, even while disabled. Nothing without pictures.
  void Render(const RenderTarget& into);
  // The same, read back.
  Shared<Texture> Photograph(int width, int height);

  void DescribeFields(FieldList& fields) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Half the width and height that the camera sees at a distance.
  Vec2 HalfExtent(float distance) const;
};

// Keeps its object's axes parallel to the main camera's, however its parent turns.
class FacesCamera : public Component {
 public:
  void OnLateUpdate() override;
  // After the cameras have moved.
  int UpdateOrder() const override { return 100; }
};

// A full-screen effect on a camera's object. Running effects apply in the order they were added.
class ImageEffect : public Component {
 public:
  // Called only with pictures; must fill `destination`.
  virtual void Apply(const RenderTarget& source, const RenderTarget& destination) = 0;
};

// Covers `destination` with `source`, through a material if one is given. Its shader finds the
// source in `_Source`, and in `_MainTex` too unless the material sets that. Nothing without
// pictures.
void Blit(const Texture& source, const RenderTarget& destination,
          const Material* material = nullptr);

// The sun, shining along its object's forward axis, with the ambient light:
// <Light rotation="50 30 0" color="#766"/>. A camera takes the last one shown on a layer that it
// sees; without one, it lights what it sees as a photographer would.
class Light : public Component {
 public:
  Color color{0.45f, 0.43f, 0.38f, 1};
  // What reaches faces that look up, and down.
  Color sky{0.72f, 0.75f, 0.84f, 1};
  Color ground{0.52f, 0.52f, 0.56f, 1};
  // The size of the box, centred on the object, in which things cast shadows. Zero: no shadows.
  Vec3 shadow_area{0};

  void DescribeFields(FieldList& fields) override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
