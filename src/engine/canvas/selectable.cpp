#include "engine/canvas/selectable.h"

#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/focus.h"
#include "engine/scene/fields.h"

namespace engine {

ENGINE_COMPONENT(Selectable);
ENGINE_COMPONENT(Button);

void Selectable::DescribeFields(FieldList& fields) {
  ENGINE_OPTIONAL_FIELDS(fields, interactable, target_graphic, transition, focus_ring, navigation);
  fields.Add("nav_up", up, false);
  fields.Add("nav_down", down, false);
  fields.Add("nav_left", left, false);
  fields.Add("nav_right", right, false);
  fields.Add("normal_tint", tints.normal);
  fields.Add("hovered_tint", tints.hovered);
  fields.Add("pressed_tint", tints.pressed);
  fields.Add("selected_tint", tints.selected);
  fields.Add("disabled_tint", tints.disabled);
  fields.Add("hovered_sprite", sprites.hovered);
  fields.Add("pressed_sprite", sprites.pressed);
  fields.Add("selected_sprite", sprites.selected);
  fields.Add("disabled_sprite", sprites.disabled);
}

void Selectable::OnCreate() {
  GetRect();
  if (!target_graphic) target_graphic = GetObject().GetComponent<Graphic>();
}

void Selectable::OnDisable() {
  hovered_ = pressed_ = false;
  if (IsSelected()) Focus::Instance().Select(nullptr);
}

void Selectable::SetLinks(Ref<Selectable> to_up, Ref<Selectable> to_down, Ref<Selectable> to_left,
                          Ref<Selectable> to_right) {
  navigation = Navigation::kExplicit;
  up = to_up;
  down = to_down;
  left = to_left;
  right = to_right;
}

void Selectable::Select() { Focus::Instance().Select(this); }

bool Selectable::IsSelected() const { return Focus::Instance().Selected() == this; }

bool Selectable::IsInteractable() const {
  if (!interactable || !IsRunning()) return false;
  for (Ref<Object> object = GetObject(); object; object = object->Parent()) {
    const auto* group = object->FindComponent<CanvasGroup>();
    if (group && !group->interactable) return false;
  }
  return true;
}

ControlState Selectable::State() const {
  if (!interactable) return ControlState::kDisabled;
  if (pressed_) return ControlState::kPressed;
  if (IsSelected()) return ControlState::kSelected;
  return hovered_ ? ControlState::kHovered : ControlState::kNormal;
}

void Selectable::OnPointerDown(const PointerEvent&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  if (navigation != Navigation::kNone) Select();
}

void Selectable::OnPointerUp(const PointerEvent&) { pressed_ = false; }

void Selectable::OnPointerEnter(const PointerEvent&) { hovered_ = true; }

void Selectable::OnPointerExit(const PointerEvent&) { hovered_ = false; }

void Selectable::CallWired(const std::string& methods) {
  for (const std::string& method : Words(methods)) {
    if (!Alive()) return;
    // A copy lifted out of its window, as by a tutorial, has nobody to call.
    CallMethodUpwards(GetObject(), method);
  }
}

void Button::DescribeFields(FieldList& fields) {
  Selectable::DescribeFields(fields);
  ENGINE_FIELDS(fields, click);
}

void Button::Press() {
  CallWired(click);
  on_click();
}

void Button::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) Press();
}

}  // namespace engine
