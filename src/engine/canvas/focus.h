#pragma once

#include <optional>
#include <vector>

#include "engine/canvas/selectable.h"

namespace engine {

// The one selected control, and its moving by keys and pad. Controls under something that stops
// the pointer all over the screen, such as a dialog's backdrop, are out of reach.
class Focus {
 public:
  static Focus& Instance();

  Ref<Selectable> Selected() const { return selected_; }
  // Empty clears the selection. A hidden control can be selected ahead of its showing.
  void Select(Ref<Selectable> control);
  // Whether a confirm press in this frame is meant for `control`: it has had the focus since an
  // earlier frame, is interactable and within reach.
  bool TakesConfirm(const Selectable& control) const;
  // The interactable controls within reach, in drawing order.
  static std::vector<Ref<Selectable>> Reachable();

 private:
  friend class CanvasSystem;
  void Update();
  std::optional<Direction> PollDirection();
  void Move(Direction direction);
  void Recover(bool asked);
  void NextField();

  Ref<Selectable> selected_;
  int selected_frame_ = -1;
  std::optional<Direction> held_;
  float next_repeat_ = 0;
};

// Marks a window. A direction pressed without a selection goes to the topmost one's controls.
class FocusScope final : public Component {
 public:
  // Takes the focus by itself whenever a keyboard or pad user would be left without it.
  bool autofocus = false;
  // The controls to start with, best first: a window that shows one panel at a time names the main
  // control of each. The first of them within reach is taken, or else the window's first control.
  std::vector<Ref<Selectable>> focus;
  // The control in it that last had the focus, taken again while it is within reach.
  Ref<Selectable> last;

  void DescribeFields(FieldList& fields) override;
};

}  // namespace engine
