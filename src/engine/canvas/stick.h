#pragma once

#include "engine/canvas/layout_rect.h"
#include "engine/canvas/pointer.h"

namespace engine {

// An on-screen stick, worked by one finger anywhere in its object's graphic.
class Stick : public Component, public PressHandler, public DragHandler {
 public:
  // No longer than 1; zero at rest.
  Vec2 Direction() const { return direction_; }
  bool IsHeld() const { return held_; }

  // The handle is a child of the background, centred in it.
  Ref<LayoutRect> background, handle;
  // The background jumps to where the finger lands, and goes home afterwards.
  bool follows_finger = false;
  float dead_zone = 0.1f;

  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void DescribeFields(FieldList& fields) override;
  void OnDisable() override { Release(); }

 private:
  void Grab(const PointerEvent& event);
  void Release();

  Vec2 direction_{0};
  Vec2 home_{0};
  bool held_ = false;
  int finger_ = 0;
};

}  // namespace engine
