#pragma once

#include <optional>
#include <vector>

#include "engine/canvas/selectable.h"

namespace engine {

class Text;
class ToggleGroup;

// Whether a change made by code raises the control's event.
enum class Notify { kYes, kNo };

class Toggle : public Selectable, public ClickHandler {
 public:
  bool IsOn() const { return on_; }
  // In a group, the one that goes off is told first.
  void SetOn(bool on, Notify notify = Notify::kYes);
  // As a click does.
  void Flip();

  Event<bool> on_change;
  // Methods that the template wires to a flip by the user.
  std::string click;
  // By default the group on the parent object.
  Ref<ToggleGroup> group;
  // Shown only while it is on, and off; by default the children "On" and "Off".
  Ref<Object> on_mark, off_mark;
  // A label that takes one of two colours.
  Ref<Text> label;
  std::optional<Color> on_color, off_color;

  void OnPointerClick(const PointerEvent& event) override;
  void OnSubmit() override { Flip(); }
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;

 private:
  Ref<ToggleGroup> Group() const;
  void ShowState();

  bool on_ = false;
};

// Keeps at most one of the toggles below it on.
class ToggleGroup final : public Component {
 public:
  // Whether the user can switch the last one off.
  bool allow_none = false;

  void DescribeFields(FieldList& fields) override;
};

}  // namespace engine
