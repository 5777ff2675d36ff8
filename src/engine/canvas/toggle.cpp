/*
 * Switches between two states, shows them by marks and a label colour, and keeps the toggles of a
 * group exclusive. A click or a submit goes through `Flip`, which applies the group's rule, and
 * then `SetOn`, which code may also call directly.
 */
#include "engine/canvas/toggle.h"

#include "engine/canvas/text.h"
#include "engine/scene/fields.h"

namespace engine {

ENGINE_COMPONENT(Toggle);
ENGINE_COMPONENT(ToggleGroup);

void ToggleGroup::DescribeFields(FieldList& fields) { ENGINE_FIELDS(fields, allow_none); }

void Toggle::DescribeFields(FieldList& fields) {
  Selectable::DescribeFields(fields);
  ENGINE_OPTIONAL_FIELDS(fields, on_, click, on_mark, off_mark, on_color, off_color);
  fields.Add("toggle_group", group, false);
  fields.Add("toggle_label", label, false);
}

void Toggle::OnCreate() {
  Selectable::OnCreate();
  if (!on_mark) on_mark = GetObject().Find("On");
  if (!off_mark) off_mark = GetObject().Find("Off");
  if (const auto text = GetObject().FindDeep("Text"); text && !label)
    label = text->GetComponent<Text>();
  // Must come before `ShowState`, which overwrites the label's colour.
  if (label && on_color && !off_color) off_color = label->color;
  ShowState();
}

Ref<ToggleGroup> Toggle::Group() const {
  const Ref<Object> parent = GetObject().Parent();
  return group || !parent ? group : parent->GetComponent<ToggleGroup>();
}

void Toggle::SetOn(bool on, Notify notify) {
  // Also ends the recursion through the group.
  if (on == on_) return;
  on_ = on;
  ShowState();
  if (const Ref<ToggleGroup> own = Group(); own && on) {
    for (const auto& other : own->GetObject().GetComponentsInChildren<Toggle>(Hidden::kInclude)) {
      // Toggles that belong to another group nested below are left alone.
      if (other && other != this && other->Group() == own) other->SetOn(false, notify);
    }
  }
  if (notify == Notify::kYes) on_change(on);
}

void Toggle::Flip() {
  // Clicking the one that is on does nothing here; even the wired methods stay silent.
  if (const Ref<ToggleGroup> own = Group(); on_ && own && !own->allow_none) return;
  // Runs while `IsOn` still gives the old state.
  CallWired(click);
  SetOn(!on_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) Flip();
}

void Toggle::ShowState() {
  if (on_mark) on_mark->SetActive(on_);
  if (off_mark) off_mark->SetActive(!on_);
  if (label && on_color && off_color) label->color = on_ ? *on_color : *off_color;
}

}  // namespace engine
