/*
 * Pointer and left/right input become a number here. Both handlers work out a candidate and hand
 * it to `SetValue`, which rounds, clamps, stores and reports it. The graphics do not move at that
 * point: the late update reads the stored value and sets the anchors.
 */
#include "engine/canvas/slider.h"

#include "engine/scene/fields.h"

namespace engine {

ENGINE_COMPONENT(Slider);

void Slider::DescribeFields(FieldList& fields) {
  Selectable::DescribeFields(fields);
  ENGINE_OPTIONAL_FIELDS(fields, value_, min_value, max_value, whole_numbers);
  fields.Add("slider_fill", fill, false);
  fields.Add("slider_handle", handle, false);
}

void Slider::OnCreate() {
  if (!fill) fill = RectOf(GetObject().FindDeep("Fill"));
  if (!handle) handle = RectOf(GetObject().FindDeep("Handle"));
  if (handle && !target_graphic) target_graphic = handle->GetObject().GetComponent<Graphic>();
  Selectable::OnCreate();
}

void Slider::SetValue(float value, Notify notify) {
  value = Clamp(whole_numbers ? Round(value) : value, min_value, max_value);
  // The exchange stores the new value before the comparison, so a listener reads the new
  // `Value()`, and setting the same value again stays silent.
  if (std::exchange(value_, value) != value && notify == Notify::kYes) on_change(value);
}

bool Slider::OnMove(Direction direction) {
  if (direction != Direction::kLeft && direction != Direction::kRight) return false;
  // With limits of 0 and 10, one move is worth 1.
  const float step = whole_numbers ? 1 : (max_value - min_value) / 10;
  SetValue(value_ + (direction == Direction::kRight ? step : -step));
  return true;
}

void Slider::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
  if (!IsInteractable()) return;
  // The anchors are fractions of the handle's parent, so the pointer must be measured against that
  // same rectangle.
  const Rect track = RectOf(handle ? handle->GetObject().Parent() : GetObject())->ScreenRect();
  SetValue(Lerp(min_value, max_value, InverseLerp(track.min.x, track.max.x, event.position.x)));
}

void Slider::OnLateUpdate() {
  const float share = InverseLerp(min_value, max_value, value_);
  if (fill) fill->SetAnchors(fill->AnchorMin(), {share, fill->AnchorMax().y});
  if (handle) handle->SetAnchors({share, handle->AnchorMin().y}, {share, handle->AnchorMax().y});
}

}  // namespace engine
