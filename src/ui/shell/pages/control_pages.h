#pragma once

#include "ui/toolkit/page_panel_base.h"

// Where the desktop's user chooses the keys and pad buttons of a match. The rows save each binding
// as it changes, and an action that loses its key gets the one that was given up.
namespace soccer {

class ElementJoystickButtonBaseItem;
class HightlightControllerButton;
class HightlightJoyStickControllerButton;

// Keyboard, or pad?
class MainViewKeyboardJoystickForSteam : public PagePanelBase {
 public:
  void InitWindow(const WindowArg& param) override;
  void OnSelect() override;
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;

  Ref<Button> btnKeyboard, btnJoystick;
};

class MainViewControlSettingsKeyBoard : public PagePanelBase {
 public:
  void ResetSetting();

  WindowArg OnWindowMessage(WndMessaeID messageID, const WindowArgs& message) override;
  void OnSelect() override;
  void OnEscape() override;
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;

  Ref<Button> buttonRest;
  // By binding index.
  std::vector<Ref<HightlightControllerButton>> listHightLightButtons;
  // While a row listens for its key.
  bool isFreezeReturnButton = false;
};

// Beside its rows it shows the pad, whose buttons and sticks follow the real ones.
class MainViewControlSettingsGameControl : public PagePanelBase {
 public:
  void ResetSetting();

  WindowArg OnWindowMessage(WndMessaeID messageID, const WindowArgs& message) override;
  void OnSelect() override;
  void OnEscape() override;
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnUpdate() override;

  Ref<Button> buttonRest;
  std::vector<Ref<HightlightJoyStickControllerButton>> listHightLightButtons;
  // By pad action. Only one with a picture can be bound.
  std::vector<Ref<ElementJoystickButtonBaseItem>> arrayButton;
  Ref<LayoutRect> rtLeftStick, rtReftStick;
  Vec2 vec2_OrigLeftStick{0}, vec2_OrigRightStick{0};
  Ref<Text> text_joystickName;

 private:
  void ShowPad();
};

}  // namespace soccer
