/*
 * Keeps a press as a state that can be polled: the pointer handlers set Down and Up, and the late
 * hook moves them on to Stay and Empty.
 */
#include "ui/toolkit/controls/button_ex.h"

namespace soccer {

ENGINE_COMPONENT(ButtonEX);
ENGINE_COMPONENT(OtherLuaButton);

void ButtonEX::OnPointerDown(const PointerEvent& event) {
  if (!IsInteractable()) return;
  Button::OnPointerDown(event);
  buttonState = InputButtonState::Down;
  Call(onEventButtonDown);
}

void ButtonEX::OnPointerUp(const PointerEvent& event) {
  Button::OnPointerUp(event);
  if (!IsInteractable()) return;
  buttonState = InputButtonState::Up;
  Call(onEventButtonUp);
}

void ButtonEX::OnLateUpdate() {
  // A press and release before the same late hook leave only Up to be read.
  if (buttonState == InputButtonState::Down) buttonState = InputButtonState::Stay;
  if (buttonState == InputButtonState::Up) buttonState = InputButtonState::Empty;
}

void ButtonEX::OnDisable() {
  // Hidden under the finger, it would never hear of the release.
  buttonState = InputButtonState::Empty;
  Button::OnDisable();
}

}  // namespace soccer
