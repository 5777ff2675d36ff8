#pragma once

#include "engine/canvas/selectable.h"

namespace engine {

class Button : public Selectable, public ClickHandler {
 public:
  // `btnBuy->on_click.Add(this, &Shop::Buy)`. Not copied by cloning.
  Event<> on_click;
  // Methods that the template wires to the click; they run first, and `on_click.Clear()` spares
  // them.
  std::string click;

  // Runs the click's actions, even when hidden or not interactable.
  void Press();

  void OnPointerClick(const PointerEvent& event) override;
  void OnSubmit() override { Press(); }
  void DescribeFields(FieldList& fields) override;
};

}  // namespace engine
