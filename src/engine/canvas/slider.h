#pragma once

#include "engine/canvas/toggle.h"

namespace engine {

// A value set by dragging, or by left and right while it has the focus.
class Slider : public Selectable, public DragHandler {
 public:
  float Value() const { return value_; }
  // Clamped, and rounded if `whole_numbers`.
  void SetValue(float value, Notify notify = Notify::kYes);

  float min_value = 0;
  float max_value = 1;
  bool whole_numbers = false;
  Event<float> on_change;
  // By default the descendants "Fill" and "Handle"; both move across their parent.
  Ref<LayoutRect> fill, handle;

  bool OnMove(Direction direction) override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnLateUpdate() override;

 private:
  float value_ = 0;
};

}  // namespace engine
