#pragma once

#include <array>

#include "actors/input/input_joy_stick_base.h"
#include "ai/team_state.h"
#include "engine/canvas/stick.h"
#include "engine/input/input.h"
#include "ui/toolkit/ui_words.h"

namespace engine {
class Animator;
class Camera;
}  // namespace engine

namespace soccer {

class ButtonEX;
class ElementJoystickButtonEXItem;
class ZOR_ActorControllerEX;

// What the two editions' controls share: labels that follow the play, and the prop buttons.
class InputPanel : public InputJoyStickBase {
 public:
  using InputJoyStickBase::GetButtonState;

  // Labels the buttons for attack or defence, and offers the power shot when it is charged.
  virtual void SetButtonTexts(ENUM_TEAM_STATE state);

  WindowArg OnWindowMessage(WndMessaeID id, const WindowArgs& args) override;
  void OnEscape() override {}

  std::vector<Ref<Text>> localizationButton;  // by button id

 protected:
  virtual const char* JumpLabel() const = 0;
  // The states in which a charged power shot is on offer.
  virtual bool OffersPowerShotIn(ENUM_TEAM_STATE state) const = 0;
  virtual void ShowPowerShot(bool isShown) = 0;
  virtual void ShowOnly(const std::vector<int>& buttonIds) = 0;
  // Does the bookkeeping of a button's use, and hands its state back.
  InputButtonState Report(int buttonId, InputButtonState state);

 private:
  void LogPress(int buttonId) const;
};

// The desktop's controls: reads the keyboard and the pad, and shows which key does what.
class InputKeyBoard : public InputPanel {
 public:
  using InputPanel::GetButtonState;

  InputButtonState GetButtonState(int buttonId) override;
  // Logs the state too.
  void SetButtonTexts(ENUM_TEAM_STATE state) override;

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnUpdate() override;
  WindowArg OnWindowMessage(WndMessaeID id, const WindowArgs& args) override;
  std::vector<engine::Rect> HintsOnScreen() const override;

  // The hints, by button id; those of the props join when they are set up.
  std::vector<Ref<ElementJoystickButtonEXItem>> buttonImageArray;
  // How to run: the keys up, left, down and right, or the pad's stick in the first of them.
  Ref<Object> goMoveHint;
  std::vector<Ref<ElementJoystickButtonEXItem>> moveHints;
  Ref<Object> go_rootArrow;
  Ref<LayoutRect> rtLeftStick;
  Ref<engine::Animator> animFinger;

  // The template's bindings, replaced by the saved ones at creation.
  engine::Key UP{}, DOWN{}, LEFT{}, RIGHT{};
  std::vector<engine::Key> buttonArray;
  std::vector<int> buttonForJoyStick1;

 private:
  InputLeftStickState UpdateLeftStickState() override;
  Vec2 UpdateLeftStickValue() override;
  void InitPropButtonEvent() override;
  const char* JumpLabel() const override { return "突破"; }
  // The key's hint is up from the kick-off; the phone's button waits for open play.
  bool OffersPowerShotIn(ENUM_TEAM_STATE state) const override {
    return state == ENUM_TEAM_STATE::KICK_OFF || state == ENUM_TEAM_STATE::OFFENCE;
  }
  void ShowPowerShot(bool isShown) override;
  void ShowOnly(const std::vector<int>& buttonIds) override;

  void LoadBindings();
  void ShowBindings();
  InputButtonState ReadButton(int buttonId) const;
  void ShowHints();
  void ShowMoving();

  bool isCovered_ = false;       // a menu has the keys
  bool isAnyHintWanted_ = true;  // the controlled player has a button to offer
  // The pad's confirm button also plays, so the press that closes a menu must not reach the pitch.
  bool isConfirmForMenu_ = false;
};

// A stick that centres itself under the finger.
class JoystickFloat : public engine::Stick {
 public:
  JoystickFloat() { follows_finger = true; }
};

// The phone's controls: a floating stick and a cluster of buttons, laid out for phone or tablet.
class InputVirtualJoyStick : public InputPanel {
 public:
  using InputPanel::GetButtonState;

  InputButtonState GetButtonState(int buttonId) override;
  void SetButtonTexts(ENUM_TEAM_STATE state) override;
  void ResetButtonState();
  void ResetButtonStateByID(int buttonId);
  void SetTeamStateChangeEvent(Action<ENUM_TEAM_STATE> action) {
    onActionTeamState = std::move(action);
  }
  // Show all buttons but these, or only these.
  void SetDisableButtonByID(const std::vector<int>& ids) { ShowListed(ids, false); }
  void SetEnableButtonByID(const std::vector<int>& ids) { ShowListed(ids, true); }

  // The tutorial's lesson in sprinting: time passes only while the button is held.
  void GetMainCameraValue();
  void SetPlayHighlight();
  void PressAddShootPower(Ref<ZOR_ActorControllerEX> shooter);

  void DescribeFields(FieldList& fields) override;
  void InitWindow(const WindowArg& param) override;
  void OnStart() override;
  WindowArg OnWindowMessage(WndMessaeID id, const WindowArgs& args) override;
  // The shown buttons, the props' among them, and the stick.
  std::vector<engine::Rect> HintsOnScreen() const override;

  std::vector<Ref<ButtonEX>> buttonArray;  // the chosen layout's, by button id
  std::vector<Ref<ButtonEX>> buttonArrayForPad, buttonArrayForPhone;
  std::vector<Ref<Text>> localizationButtonForPad, localizationButtonForPhone;
  // Each sits on its layout's root.
  Ref<ButtonHintBox> tutorialMatchpad, tutorialMatchPhone;
  Ref<JoystickFloat> goLeftStick;
  Ref<engine::Camera> camera_Tutorial;
  Ref<ZOR_ActorControllerEX> player;
  Action<ENUM_TEAM_STATE> onActionTeamState;

 private:
  InputLeftStickState UpdateLeftStickState() override { return InputLeftStickState::NONE; }
  Vec2 UpdateLeftStickValue() override;
  void InitPropButtonEvent() override;
  const char* JumpLabel() const override { return "跳"; }
  bool OffersPowerShotIn(ENUM_TEAM_STATE state) const override {
    return state == ENUM_TEAM_STATE::OFFENCE;
  }
  void ShowPowerShot(bool isShown) override;
  void ShowOnly(const std::vector<int>& buttonIds) override { SetEnableButtonByID(buttonIds); }

  void ShowListed(const std::vector<int>& ids, bool isShown);
  void ShowPanel(bool isShown);
};

}  // namespace soccer
