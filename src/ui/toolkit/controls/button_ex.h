#pragma once

#include "engine/canvas/button.h"
#include "ui/toolkit/controls/input_button_state.h"
#include "ui/toolkit/ui_words.h"

namespace soccer {

// A button whose state its owner reads each frame: the on-screen controls of a match.
class ButtonEX : public Button {
 public:
  void SetButtonDownEvent(Action<> eventDown) { onEventButtonDown = std::move(eventDown); }
  void SetButtonUpEvent(Action<> eventUp) { onEventButtonUp = std::move(eventUp); }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnLateUpdate() override;
  void OnDisable() override;
  // After the late hooks that may still read the state.
  int UpdateOrder() const override { return 1000; }

  InputButtonState buttonState = InputButtonState::Empty;
  Action<> onEventButtonUp, onEventButtonDown;
};

// A plain button under a name that templates use.
class OtherLuaButton : public Button {};

}  // namespace soccer
