/*
 * Turns the raw stick samples of a concrete panel into a held value, an eight-way state and a
 * flick flag, and keeps a registry of panels by id. Each fixed step takes one sample, and the
 * getters hand out what that step stored. Prop buttons are found through the launch group, which
 * exists only after InitForPropButton. A tutorial hint puts a callback in dicButtonEvent and ends
 * when that button is used or the team state changes.
 */
#include "actors/input/input_joy_stick_base.h"

#include <cmath>

#include "actors/input/prop_launch_group.h"
#include "engine/canvas/layout_rect.h"
#include "engine/scene/template.h"
#include "gamedata/match_datas.h"
#include "gamedata/user_global_info.h"

namespace soccer {
namespace {

constexpr float kStickHold = 0.1f;  // seconds
constexpr float kFlickTime = 0.2f;  // seconds
constexpr int kBeginnerMatches = 5;

// The bits of InputLeftStickState along one axis.
struct AxisBits {
  int negative, slightlyNegative, centred, slightlyPositive, positive;
};
constexpr AxisBits kHorizontal{4, 64, 1, 128, 8};
constexpr AxisBits kVertical{32, 512, 2, 256, 16};

// The full range is tested before the slight one on each side, because a full push would also pass
// the slight test. With limits 0.2 and 0.5, a horizontal -0.6 gives 4 and -0.3 gives 64.
int BitFor(float value, const AxisBits& bits, float deadZone, float full) {
  if (value < -full) return bits.negative;
  if (value <= -deadZone) return bits.slightlyNegative;
  if (value >= full) return bits.positive;
  return value >= deadZone ? bits.slightlyPositive : bits.centred;
}

PerRuntime<std::map<int, Ref<InputJoyStickBase>>> dicAllControllers;

}  // namespace

void InputJoyStickBase::AddControllers(int controllerId, const Ref<InputJoyStickBase>& panel) {
  panel->SetPlayerControllerID(controllerId);
  dicAllControllers->insert_or_assign(controllerId, panel);
}

Ref<InputJoyStickBase> InputJoyStickBase::GetInputController(int controllerId) {
  const auto found = dicAllControllers->find(controllerId);
  return found == dicAllControllers->end() ? nullptr : found->second;
}

void InputJoyStickBase::DescribeFields(FieldList& fields) {
  WndBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, go_root, b_isGetLeftStickValue, f_areaLess, f_areaEffect);
  ENGINE_OPTIONAL_FIELDS(fields, tutorialMatch);
}

WindowArg InputJoyStickBase::OnWindowMessage(WndMessaeID id, const WindowArgs&) {
  if (id == WndMessaeID::删除比赛摇杆) DestoryItSelfNow();
  return {};
}

void InputJoyStickBase::OnFixedUpdate() {
  if (!b_isGetLeftStickValue) {
    leftStickState = UpdateLeftStickState();
    return;
  }
  const Vec2 stick = UpdateLeftStickValue();
  const bool isAtRest = Near(stick, Vec2());
  // The stored samples change only after they have been compared: the step in which the stick
  // comes to rest still finds the last push in vec3_lastFrameStick and saves it for the hold.
  DetectFlick(isAtRest);
  if (isAtRest && !Near(vec3_lastFrameStick, Vec2())) {
    f_lastTimeLeftStickDontMove = Time().Now();
    vec3_lastMoveStick = vec3_lastFrameStick;
  }
  vec3_lastFrameStick = stick;
  vec2_LeftStick = GetDeltaTimeLeftStickDontFromNow() < kStickHold ? vec3_lastMoveStick : stick;
}

// A release raises the flag for 0.2 s. A push within that time keeps it up until 0.2 s after the
// last sample at rest. Released at 10.0 and pushed from 10.1, it drops soon after 10.3; a first
// push after a long rest never raises it.
void InputJoyStickBase::DetectFlick(bool isAtRest) {
  const float now = Time().Now();
  if (isAtRest) {
    is_multiClickLeftStick = now - f_lastRightStickMoveTime <= kFlickTime;
    f_lastLeftStickNoneTime = now;
  } else {
    if (now - f_lastLeftStickNoneTime > kFlickTime) is_multiClickLeftStick = false;
    f_lastRightStickMoveTime = now;
  }
}

float InputJoyStickBase::GetDeltaTimeLeftStickDontFromNow() const {
  return Time().Now() - f_lastTimeLeftStickDontMove;
}

// One axis beyond the dead zone lets both through unscaled: with 0.2, (0.3, 0.1) comes back whole,
// while (0.2, 0.2) gives zero.
Vec2 InputJoyStickBase::CaculateLeftStickValue(float x, float y) const {
  return std::abs(x) > f_areaEffect || std::abs(y) > f_areaEffect ? Vec2(x, y) : Vec2();
}

InputLeftStickState InputJoyStickBase::CaculateLeftStickState(float x, float y) const {
  if (CaculateLeftStickValue(x, y) == Vec2()) return InputLeftStickState::NONE;

  // A full push on one axis turns a medium one on the other into a full diagonal.
  const auto isFull = [this](float axis) { return std::abs(axis) > f_areaLess; };
  // With the default limits, (0.8, 0.3) becomes (1, 1) and gives 8 | 16 = 24, RIGHTUP. Unsnapped
  // it would be 8 | 256 = 264, which has no name.
  if (isFull(x) && std::abs(y) > f_areaEffect) y = Sign(y);
  if (isFull(y) && std::abs(x) > f_areaEffect) x = Sign(x);
  return static_cast<InputLeftStickState>(BitFor(x, kHorizontal, f_areaEffect, f_areaLess) |
                                          BitFor(y, kVertical, f_areaEffect, f_areaLess));
}

InputButtonState InputJoyStickBase::GetButtonState(protobuf::ENUM_ATTACK_PROP_TYPE propType) {
  if (!stickForPropAttack) return InputButtonState::Empty;
  const auto& buttons = stickForPropAttack->dicButtonForProp;
  const auto found = buttons.find(propType);
  return found == buttons.end() ? InputButtonState::Empty
                                : GetButtonState(found->second->i_buttonID);
}

float InputJoyStickBase::GetButtonDownDeltaTime(int buttonId) const {
  const auto found = dic_lastButtonDownTime.find(buttonId);
  // Uses the same clock as SaveButtonReleaseLastTime, not the game time of the stick; the two
  // can't be subtracted from each other.
  return found == dic_lastButtonDownTime.end() ? 0 : Time().SinceStartup() - found->second;
}

void InputJoyStickBase::SaveButtonReleaseLastTime(int buttonId) {
  dic_lastButtonDownTime[buttonId] = Time().SinceStartup();
}

void InputJoyStickBase::SetControllerActive(bool isActive) { go_root->SetActive(isActive); }

void InputJoyStickBase::InitForPropButton(const PropAbilities& propAbilities) {
  const Ref<Object> group = engine::Spawn("NotToBundle/UI/Common/PropButtonGroup", go_root);
  group->SetAsFirstSibling();
  engine::RectOf(group)->Fill();
  stickForPropAttack = group->GetComponent<JoyStickForPropLaunchGroup>();
  stickForPropAttack->InitButtons(propAbilities);
}

void InputJoyStickBase::RefreshPropButton(const PropAbilities& propAbilities) {
  if (stickForPropAttack) stickForPropAttack->RefreshButtons(propAbilities);
}

void InputJoyStickBase::CheckShowPassTutorial(const std::string& textKey, int buttonId) {
  const bool isLearning = MatchDatas::Instance().matchType == protobuf::TRANNING ||
                          UserGlobalInfo::Instance().totalCount < kBeginnerMatches;
  if (!isLearning || !tutorialMatch) return;
  // The earlier button's callback has to go, or using that button would hide the new hint. For the
  // same button the entry is simply overwritten below.
  if (hintButton_ >= 0 && hintButton_ != buttonId) dicButtonEvent.erase(hintButton_);
  tutorialMatch->ShowInfo(textKey, buttonId);
  dicButtonEvent[buttonId] = [this, buttonId] { OnEventButtonTutorial(buttonId); };
  hintButton_ = buttonId;
  hintState_ = teamState_;
}

// Ends the hint from either side, the button's callback or a state change. The id is passed by
// value, so it outlives the erased callback and the reset of hintButton_.
void InputJoyStickBase::OnEventButtonTutorial(int buttonId) {
  if (tutorialMatch) tutorialMatch->HideInfo();
  dicButtonEvent.erase(buttonId);
  if (hintButton_ == buttonId) hintButton_ = -1;
}

void InputJoyStickBase::OnTeamStateChanged(ENUM_TEAM_STATE state) {
  teamState_ = state;
  // The state is announced before the players act on it, so a hint shown for a restart comes
  // after its own state: the next one means the restart has been taken, by whoever took it.
  if (hintButton_ >= 0 && state != hintState_) OnEventButtonTutorial(hintButton_);
}

}  // namespace soccer
