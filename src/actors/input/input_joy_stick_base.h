#pragma once

#include <map>
#include <string>
#include <vector>

#include "actors/input/input_types.h"
#include "actors/records_fwd.h"
#include "ai/team_state.h"
#include "foundation/vocabulary.h"
#include "foundation/windows/wnd_base.h"
#include "proto/enums.pb.h"

namespace soccer {

class JoyStickForPropLaunchGroup;

// The box that shows a tutorial hint beside a control. The match screens implement it.
class ButtonHintBox : public Component {
 public:
  virtual void ShowInfo(const std::string& keyText, int buttonId) = 0;
  virtual void HideInfo() = 0;
};

// Base of the in-match controls, on screen or on a keyboard and pad. Nothing listens to it: the
// action states of the user's player poll it every frame. The stick is sampled at fixed steps.
class InputJoyStickBase : public WndBase {
 public:
  using PropAbilities = std::vector<Shared<protobuf::PropAttackAbility>>;

  // The id of the local user's controls.
  static constexpr int kUserController = 1;

  // Replaces the panel registered under the id, if any.
  static void AddControllers(int controllerId, const Ref<InputJoyStickBase>& panel);
  // Empty when there is none, or it has been destroyed.
  static Ref<InputJoyStickBase> GetInputController(int controllerId);

  void DescribeFields(FieldList& fields) override;
  void OnFixedUpdate() override;
  WindowArg OnWindowMessage(WndMessaeID id, const WindowArgs& args) override;

  // The action buttons, with ids from 0.
  virtual int GetButtonCount() const { return 4; }
  // Empty for an id that the panel lacks. Using a button runs its entry of dicButtonEvent.
  virtual InputButtonState GetButtonState(int buttonId) = 0;
  // The state of a prop's launch button; Empty when there is none. A subclass keeps this overload
  // visible with a using-declaration.
  InputButtonState GetButtonState(protobuf::ENUM_ATTACK_PROP_TYPE propType);
  // Real seconds since the button's last release; 0 before the first.
  virtual float GetButtonDownDeltaTime(int buttonId) const;
  virtual void SaveButtonReleaseLastTime(int buttonId);
  float GetLastAnyButtonPressTime() const { return f_lastAnyButtonPressTime; }
  virtual void SetButtonSwichOn(bool isOn, int buttonId) {
    dic_ButtonSwitchOnOrOff[buttonId] = isOn;
  }
  virtual bool GetButtonSwitchState(int buttonId) { return dic_ButtonSwitchOnOrOff[buttonId]; }

  // A released stick keeps its last value for a tenth of a second.
  virtual Vec2 GetLeftStickValue() const { return vec2_LeftStick; }
  virtual Vec2 GetLastMoveLeftStickValue() const { return vec3_lastMoveStick; }
  virtual InputLeftStickState GetLeftStickState() const { return leftStickState; }
  // Game seconds since the stick last came to rest.
  float GetDeltaTimeLeftStickDontFromNow() const;
  // True around a quick release and push.
  bool CheckIsMultiClickLeftStick() const { return is_multiClickLeftStick; }
  // Zero inside the dead zone.
  Vec2 CaculateLeftStickValue(float x, float y) const;
  InputLeftStickState CaculateLeftStickState(float x, float y) const;

  void SetInputType(int type) { inputType = type; }
  int GetInputType() const { return inputType; }
  void SetPlayerControllerID(int id) { PlayerControllerID = id; }
  // Shows or hides the controls without closing the window.
  void SetControllerActive(bool isActive);
  // Where the shown key hints or touch controls lie, in window pixels: the names over the players
  // keep off them.
  virtual std::vector<engine::Rect> HintsOnScreen() const { return {}; }

  // Builds the launch buttons. The panel calls its InitPropButtonEvent afterwards.
  void InitForPropButton(const PropAbilities& propAbilities);
  void RefreshPropButton(const PropAbilities& propAbilities);

  // For beginners and in training: shows a hint until the button is used, or until the moment it
  // was shown for has passed (the game took the restart itself, or play moved on).
  void CheckShowPassTutorial(const std::string& textKey, int buttonId);
  void OnEventButtonTutorial(int buttonId);
  // The panel's own team changed its state, as the team AI announces to the windows.
  void OnTeamStateChanged(ENUM_TEAM_STATE state);

  Ref<Object> go_root;
  Ref<ButtonHintBox> tutorialMatch;
  Ref<JoyStickForPropLaunchGroup> stickForPropAttack;  // empty outside prop mode
  int PlayerControllerID = 0;
  int inputType = 0;  // the labels shown: 0 attacking, 1 defending

  bool b_isGetLeftStickValue = true;  // off: only the eight-way state is read
  float f_areaLess = 0.5f;            // an axis beyond this is fully pushed
  float f_areaEffect = 0.2f;          // the dead zone of an axis
  InputLeftStickState leftStickState = InputLeftStickState::NONE;
  Vec2 vec2_LeftStick{};
  Vec2 vec3_lastFrameStick{};
  Vec2 vec3_lastMoveStick{};
  JoystickDirection josyStickDirctionData;
  bool is_multiClickLeftStick = false;

  // Game time.
  float f_lastTimeLeftStickDontMove = 0;
  float f_lastLeftStickNoneTime = 0;
  float f_lastRightStickMoveTime = 0;
  float f_lastAnyButtonPressTime = 0;  // the concrete panel's to set

  std::map<int, float> dic_lastButtonDownTime;  // real time of each button's last release
  std::map<int, bool> dic_ButtonSwitchOnOrOff;
  std::map<int, InfoForMultyClick> dic_infoForMultyClick;
  std::map<int, Action<>> dicButtonEvent;  // run a copy: an entry removes itself

 protected:
  virtual InputLeftStickState UpdateLeftStickState() = 0;
  virtual Vec2 UpdateLeftStickValue() = 0;
  // Adds the launch buttons to the panel's own list.
  virtual void InitPropButtonEvent() = 0;

 private:
  void DetectFlick(bool isAtRest);

  ENUM_TEAM_STATE teamState_ = ENUM_TEAM_STATE::STOP_MATCH;
  ENUM_TEAM_STATE hintState_ = ENUM_TEAM_STATE::STOP_MATCH;  // when the hint came up
  int hintButton_ = -1;                                      // -1: no hint is up
};

}  // namespace soccer
