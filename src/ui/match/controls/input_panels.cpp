/*
 * Turns keys, pad or touch into button states and a running direction for a match, and keeps the
 * labels and hints on screen in step with the play. Window messages reach an edition's
 * OnWindowMessage first; what it doesn't keep goes to InputPanel, which calls back through virtual
 * hooks such as ShowPowerShot and ShowOnly. Readings flow the other way: GetButtonState fetches a
 * state and passes it through Report, which keeps the records and runs the button's event.
 * Buttons, labels and bindings are parallel arrays indexed by button id, with the props added from
 * kFirstPropButton on.
 */
#include "ui/match/controls/input_panels.h"

#include <algorithm>

#include "actors/actor_controller_ex.h"
#include "actors/hud/hud_player_cursor.h"
#include "ai/ai_team_base.h"
#include "engine/animation/animator.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "foundation/game_preferences.h"
#include "foundation/tools/scene_objects.h"
#include "foundation/vorm_debug.h"
#include "gamedata/match_datas.h"
#include "match/match_manager.h"
#include "ui/match/controls/control_widgets.h"
#include "ui/toolkit/controls/button_ex.h"
#include "ui/toolkit/controls/key_icons.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

using engine::Key;

// The values of `inputType`.
constexpr int kAttacking = 0;
constexpr int kDefending = 1;

constexpr float kAxisDeadZone = 0.1f;
constexpr float kArrowCrossReach = 50;
constexpr int kTutorialLayer = 12;
// Both the sprint button's press and PressAddShootPower set this speed, so one real second plays
// half a second of the match.
constexpr float kLessonTimeScale = 0.5f;

// Both editions show the attack labels whenever the user's side has the ball, its own free kicks
// and its keeper's throw included: a keeper about to throw, or a keyboard player taking a corner,
// would otherwise read "tackle" on the button that plays the ball.
bool HasTheBall(ENUM_TEAM_STATE state) {
  using enum ENUM_TEAM_STATE;
  // A state left out of this list gets the defence labels and kDefending, so a new state with the
  // ball has to be added here.
  constexpr ENUM_TEAM_STATE kStates[] = {READY_KICK_OFF,    KICK_OFF,         OFFENCE,
                                         OFFENCE_GOAL_KICK, OFFENCE_THROW_IN, OFFENCE_CORNER_KICK,
                                         OFFENCE_FREE_KICK, 本方守门员手抛球};
  return std::ranges::find(kStates, state) != std::end(kStates);
}

// With no match, or no AI for the user's side, the answer is false, so the labels can be set
// before either exists.
bool IsPowerShotCharged() {
  const Ref<MatchManager> match = MatchManager::Existing();
  const Ref<AITeamBase> team = match ? match->GetOurAIT_(match->IsMeRedTeam) : nullptr;
  return team && team->is_canShootMagicBall;
}

// The order decides when several flags are true in one frame: a press outranks a release, and both
// outrank holding. A tap that starts and ends within one frame therefore reads as Down.
InputButtonState StateOf(bool isPressed, bool isReleased, bool isHeld) {
  if (isPressed) return InputButtonState::Down;
  if (isReleased) return InputButtonState::Up;
  return isHeld ? InputButtonState::Stay : InputButtonState::Empty;
}

InputButtonState StateOfPad(int action) {
  return StateOf(CrossPlatformJoyStick::GetButtonDown(action),
                 CrossPlatformJoyStick::GetButtonUp(action),
                 CrossPlatformJoyStick::GetButtonStay(action));
}

// Keys override the pad, and the positive key the negative one.
float ReadAxis(int padAxis, Key positive, Key positiveArrow, Key negative, Key negativeArrow) {
  const engine::Input& input = engine::Input::Instance();
  if (input.Held(positive) || input.Held(positiveArrow)) return 1;
  if (input.Held(negative) || input.Held(negativeArrow)) return -1;
  const float value = CrossPlatformJoyStick::GetStickAxis(padAxis);
  // A reading of 0.08 becomes 0, while 0.1 and more pass through unscaled, so the first value past
  // the dead zone is about 0.1 and not a fresh start from zero.
  return std::abs(value) < kAxisDeadZone ? 0 : value;
}

}  // namespace

ENGINE_COMPONENT(InputKeyBoard);
ENGINE_COMPONENT(JoystickFloat);
ENGINE_COMPONENT(InputVirtualJoyStick);

void InputPanel::SetButtonTexts(ENUM_TEAM_STATE state) {
  // Facing a free kick changes the shoot label alone. inputType, the other labels and the power
  // shot stay as the previous state left them.
  if (state == ENUM_TEAM_STATE::DEFENCE_FREE_KICK) {
    return localizationButton.at(kButtonShoot)->SetKey("扑球");
  }
  const bool isAttacking = HasTheBall(state);
  inputType = isAttacking ? kAttacking : kDefending;
  // An entry's place in these lists is its button id, so both lists need the same length and
  // order, and localizationButton needs at least five entries for the at() below.
  const auto labels = isAttacking ? std::array{"冲刺", "传球", "射门", JumpLabel(), "怒射"}
                                  : std::array{"冲刺", "撞击", "铲球", "切换", "怒射"};
  for (size_t id = 0; id < labels.size(); ++id) {
    Text& label = *localizationButton.at(id);
    // A label that reads the same in both lists, such as the first, is not set again when the ball
    // changes sides.
    if (label.Key() != labels[id]) label.SetKey(labels[id]);
  }
  // Both conditions have to hold, so losing the ball in open play hides the button even while the
  // shot stays charged.
  ShowPowerShot(OffersPowerShotIn(state) && IsPowerShotCharged());
}

// Messages handled here return an empty result and the others go on to InputJoyStickBase. Both
// editions fall back on this method, so a case added here serves them both.
WindowArg InputPanel::OnWindowMessage(WndMessaeID id, const WindowArgs& args) {
  switch (id) {
    case WndMessaeID::UIMatch_动画显示隐藏数据和按键:
      SetControllerActive(args.Get<bool>(0));
      break;
    case WndMessaeID::Joystick设置摇杆按钮文字:
      // The labels come first, so inputType is settled by the time OnTeamStateChanged runs.
      SetButtonTexts(args.Get<ENUM_TEAM_STATE>(0));
      OnTeamStateChanged(args.Get<ENUM_TEAM_STATE>(0));
      break;
    case WndMessaeID::Joystick打开或显示暴力射门按钮:
      // inputType dates from the last labelling, so news of a charged shot shows nothing while the
      // side is defending.
      ShowPowerShot(inputType == kAttacking && args.Get<bool>(0));
      break;
    case WndMessaeID::JoyStick根据ID设置显示按钮: {
      // Arguments after the fourth are ignored. A message with none gives an empty list, which
      // ShowOnly takes as a request to hide the buttons.
      constexpr size_t kMostIds = 4;
      std::vector<int> ids;
      for (size_t i = 0; i < std::min(args.size(), kMostIds); ++i) ids.push_back(args.Get<int>(i));
      ShowOnly(ids);
      break;
    }
    case WndMessaeID::Joystick初始化道具使用按钮:
      // InitPropButtonEvent walks the buttons of stickForPropAttack, so the props have to be set
      // up before it runs.
      InitForPropButton(args.Get<PropAbilities>(0));
      InitPropButtonEvent();
      break;
    case WndMessaeID::Joystick刷新比赛道具按钮:
      RefreshPropButton(args.Get<PropAbilities>(0));
      break;
    case WndMessaeID::Joystick道具使用按钮动画:
      // A match without a prop stick ignores the message, and so does a prop type that has no
      // button.
      if (stickForPropAttack) {
        const auto& buttons = stickForPropAttack->dicButtonForProp;
        const auto used = buttons.find(args.Get<protobuf::ENUM_ATTACK_PROP_TYPE>(0));
        if (used != buttons.end()) used->second.As<ButtonForPropAttack>()->PlayAnimReduceOneItem();
      }
      break;
    case WndMessaeID::Joystick冻结或解开冻结道具按钮:
      if (stickForPropAttack) stickForPropAttack->SetButtonFreeze(args.Get<bool>(0));
      break;
    default:
      return InputJoyStickBase::OnWindowMessage(id, args);
  }
  return {};
}

// Asking for a button's state has side effects unless it is Empty, so callers should poll once a
// frame. Over one Down, eight Stay and one Up, the button's event runs ten times, while the press
// is logged once and the release time saved once.
InputButtonState InputPanel::Report(int buttonId, InputButtonState state) {
  if (state == InputButtonState::Empty) return state;
  f_lastAnyButtonPressTime = Time().Now();
  if (state == InputButtonState::Up) SaveButtonReleaseLastTime(buttonId);
  if (state == InputButtonState::Down) LogPress(buttonId);
  if (const auto hint = dicButtonEvent.find(buttonId); hint != dicButtonEvent.end()) {
    Call(hint->second);
  }
  return state;
}

// Tells the log who the user had in hand, so that a press can be followed to what the player did.
void InputPanel::LogPress(int buttonId) const {
  const Ref<MatchManager> match = MatchManager::Existing();
  const uint64_t player =
      match && match->controlPlayerByUser ? match->controlPlayerByUser->playerID : 0;
  VormDebug::Log("按键{} {} 控制球员{}", buttonId, inputType == kAttacking ? "进攻" : "防守",
                 player);
}

void InputKeyBoard::DescribeFields(FieldList& fields) {
  InputPanel::DescribeFields(fields);
  ENGINE_FIELDS(fields, buttonImageArray, goMoveHint, moveHints, localizationButton, go_rootArrow,
                rtLeftStick, animFinger, UP, DOWN, LEFT, RIGHT, buttonArray, buttonForJoyStick1);
}

// LoadBindings has to come before ShowBindings, which draws icons from the loaded codes. Labelling
// for DEFENCE gives inputType its starting value and hides the power shot, which this edition
// offers only at the kick-off and in OFFENCE.
void InputKeyBoard::OnCreate() {
  InputPanel::OnCreate();
  go_rootArrow->SetActive(GamePreferences::Instance().isShowKeyBoardArrow);
  for (int id = 0; id < std::ssize(buttonArray); ++id) dic_infoForMultyClick[id] = {};
  SetButtonTexts(ENUM_TEAM_STATE::DEFENCE);
  LoadBindings();
  ShowBindings();
}

void InputKeyBoard::SetButtonTexts(ENUM_TEAM_STATE state) {
  VormDebug::Log("SetButtonTexts {}", EnumName(state));
  InputPanel::SetButtonTexts(state);
}

// The saved names are numbered in one run: keyboard0 to keyboard3 are up, down, left and right,
// and keyboard4 is buttonArray[0]. Changing the order here would load saved keys into the wrong
// actions. A name with nothing saved keeps the template's key.
void InputKeyBoard::LoadBindings() {
  engine::Preferences& saved = engine::Preferences::Current();
  int index = 0;
  const auto load = [&](Key& key) {
    key = Key(saved.GetInt(fmt::format("keyboard{}", index++), static_cast<int>(key)));
  };
  for (Key* direction : {&UP, &DOWN, &LEFT, &RIGHT}) load(*direction);
  for (Key& key : buttonArray) load(key);

  for (size_t id = 0; id < buttonForJoyStick1.size(); ++id) {
    const std::string name = fmt::format("joystick{}", id);
    // A missing pad binding is written out as well as used, unlike the keys above, so a later
    // change to the template doesn't reach a player whose bindings are already stored.
    if (!saved.Has(name)) saved.SetInt(name, buttonForJoyStick1[id]);
    buttonForJoyStick1[id] = saved.GetInt(name);
  }
}

void InputKeyBoard::ShowBindings() {
  // Each hint takes its pad code and its key by the same id, so both arrays need an entry for
  // every hint, the props included.
  for (size_t id = 0; id < buttonImageArray.size(); ++id) {
    buttonImageArray[id]->SetCode(buttonForJoyStick1.at(id), buttonArray.at(id));
  }
  const bool hasPad = CrossPlatformJoyStick::GetJoystickCount() > 0;
  // This order matches moveHints and differs from the up, down, left, right in which the keys are
  // saved. With a pad, only the first hint stays on screen.
  const std::array keys{UP, LEFT, DOWN, RIGHT};
  for (size_t i = 0; i < moveHints.size(); ++i) {
    moveHints[i]->SetCode(PadAction::kStickX, keys.at(i));
    SetShown(moveHints[i], i == 0 || !hasPad);
  }
}

// Each key lights while it is held, or an arrow key of the same way; the stick while it is pushed.
void InputKeyBoard::ShowMoving() {
  const engine::Input& input = engine::Input::Instance();
  const bool hasPad = CrossPlatformJoyStick::GetJoystickCount() > 0;
  const std::array keys{UP, LEFT, DOWN, RIGHT};
  constexpr std::array arrows{Key::UpArrow, Key::LeftArrow, Key::DownArrow, Key::RightArrow};
  for (size_t i = 0; i < moveHints.size(); ++i) {
    const bool isKeyHeld = input.Held(keys.at(i)) || input.Held(arrows.at(i));
    // With a pad only the first hint can light, as ShowBindings has hidden the others; without
    // one, each follows its own pair of keys.
    const bool isPushed = hasPad ? i == 0 && vec2_LeftStick != Vec2(0) : isKeyHeld;
    !isCovered_&& isPushed ? moveHints[i]->ButtonDown() : moveHints[i]->ButtonUp();
  }
}

void InputKeyBoard::InitPropButtonEvent() {
  // Cutting the list back to the fixed buttons drops the props of an earlier setup, so a second
  // setup doesn't double them. ShowBindings then gives the new hints their icons.
  buttonImageArray.resize(kFirstPropButton);
  for (const Ref<PropLaunchButton>& button : stickForPropAttack->arrayButtonProps) {
    buttonImageArray.push_back(button.As<ButtonForPropAttack>()->joystickButton);
  }
  ShowBindings();
}

void InputKeyBoard::ShowPowerShot(bool isShown) {
  SetShown(buttonImageArray.at(kButtonPowerShot), isShown);
}

// Only the fixed buttons are switched, and the prop hints are left as they are. An empty list also
// takes down the running hint, through ShowHints.
void InputKeyBoard::ShowOnly(const std::vector<int>& buttonIds) {
  for (int id = 0; id < kFirstPropButton; ++id) {
    SetShown(buttonImageArray.at(id), std::ranges::find(buttonIds, id) != buttonIds.end());
  }
  isAnyHintWanted_ = !buttonIds.empty();
  ShowHints();
}

// The hints offer only keys that play: none while the stick is taken away, as when the other side
// builds its wall or the match is over.
void InputKeyBoard::ShowHints() {
  SetShown(buttonImageArray[kButtonShoot]->GetObject().Parent(), isAnyHintWanted_ && !isCovered_);
  SetShown(goMoveHint, isAnyHintWanted_ && !isCovered_);
}

std::vector<engine::Rect> InputKeyBoard::HintsOnScreen() const {
  std::vector<engine::Rect> boxes;
  std::vector<Ref<ElementJoystickButtonEXItem>> hints = buttonImageArray;
  hints.insert(hints.end(), moveHints.begin(), moveHints.end());
  for (const Ref<ElementJoystickButtonEXItem>& hint : hints) {
    if (!hint || !hint->GetObject().Showing()) continue;
    if (const auto rect = hint->GetObject().GetComponent<engine::LayoutRect>()) {
      boxes.push_back(rect->ScreenRect());
    }
  }
  return boxes;
}

WindowArg InputKeyBoard::OnWindowMessage(WndMessaeID id, const WindowArgs& args) {
  const Ref<InputKeyBoard> self = this;
  switch (id) {
    case WndMessaeID::WndMessage_刷新切换键盘或者手柄图标:
      ShowBindings();
      break;
    case WndMessaeID::UIMatch_隐藏:
    case WndMessaeID::UIMatch_显示:
      // Hiding the match UI blocks input through isCovered_ and switches the controller off as
      // well. The stick message below sets the same flag but only takes the hints away.
      isCovered_ = id == WndMessaeID::UIMatch_隐藏;
      SetControllerActive(!isCovered_);
      break;
    case WndMessaeID::JoyStick是否隐藏摇杆:
      isCovered_ = args.Get<bool>(0);
      ShowHints();
      break;
    default:
      InputPanel::OnWindowMessage(id, args);
  }
  // The sender gets the panel itself back whatever the message was; the base class's result is
  // dropped.
  return self;
}

void InputKeyBoard::OnUpdate() {
  // The flag rises while the panel is covered or time stands still, and falls only when the
  // confirm button reads Empty. A press that closes a menu thus has its Down, its Stay frames and
  // its Up ignored, and the next press plays.
  if (isCovered_ || Time().Scale() == 0) {
    isConfirmForMenu_ = true;
  } else if (StateOfPad(PadAction::kSouth) == InputButtonState::Empty) {
    isConfirmForMenu_ = false;
  }

  ShowMoving();
  // The hints follow the devices, because the players ask only for the buttons they can use.
  for (int id = 0; id < std::ssize(buttonImageArray); ++id) {
    ElementJoystickButtonEXItem& hint = *buttonImageArray[id];
    // ReadButton is used here and not GetButtonState, because drawing the hints must not run
    // Report's records and events.
    const InputButtonState state = ReadButton(id);
    const bool isHeld = state == InputButtonState::Down || state == InputButtonState::Stay;
    isHeld ? hint.ButtonDown() : hint.ButtonUp();
    if (state == InputButtonState::Down && hint.IsRunning()) {
      animFinger->GetObject().SetPosition(hint.img_normal->GetRect().WorldCenter());
      animFinger->SetTrigger("Click");
    }
  }
}

InputButtonState InputKeyBoard::ReadButton(int buttonId) const {
  if (isCovered_ || buttonId < 0) return InputButtonState::Empty;
  // The pad is asked first and wins with anything but Empty. An idle pad button, or a confirm
  // press that belongs to a menu, falls through to the key. An id beyond one array skips that
  // device, and beyond both it reads Empty.
  if (buttonId < std::ssize(buttonForJoyStick1)) {
    const int action = buttonForJoyStick1[buttonId];
    const InputButtonState state = StateOfPad(action);
    const bool isForMenu = isConfirmForMenu_ && action == PadAction::kSouth;
    if (state != InputButtonState::Empty && !isForMenu) return state;
  }
  if (buttonId >= std::ssize(buttonArray)) return InputButtonState::Empty;
  const engine::Input& input = engine::Input::Instance();
  const Key key = buttonArray[buttonId];
  return StateOf(input.Pressed(key), input.Released(key), input.Held(key));
}

InputButtonState InputKeyBoard::GetButtonState(int buttonId) {
  return Report(buttonId, ReadButton(buttonId));
}

Vec2 InputKeyBoard::UpdateLeftStickValue() {
  if (isCovered_) return {};
  // The axes are read apart, so right and up held together give (1, 1), which is longer than 1,
  // and put the arrow cross's stick at (50, 50).
  const Vec2 value(ReadAxis(PadAction::kStickX, RIGHT, Key::RightArrow, LEFT, Key::LeftArrow),
                   ReadAxis(PadAction::kStickY, UP, Key::UpArrow, DOWN, Key::DownArrow));
  if (go_rootArrow->Active()) rtLeftStick->SetAnchoredPosition(value * kArrowCrossReach);
  return value;
}

InputLeftStickState InputKeyBoard::UpdateLeftStickState() {
  const Vec2 value = UpdateLeftStickValue();
  return CaculateLeftStickState(value.x, value.y);
}

void InputVirtualJoyStick::DescribeFields(FieldList& fields) {
  InputPanel::DescribeFields(fields);
  ENGINE_FIELDS(fields, buttonArrayForPad, buttonArrayForPhone, localizationButtonForPad,
                localizationButtonForPhone, tutorialMatchpad, tutorialMatchPhone, goLeftStick,
                camera_Tutorial);
}

// Copies the chosen layout's lists into the members that the other methods use, so it has to run
// before OnStart indexes them. Because they are copies, a button added later must go into the
// layout's own list too, as InitPropButtonEvent does.
void InputVirtualJoyStick::InitWindow(const WindowArg&) {
  const bool isTablet = CommonTool::isLargeScreen();
  buttonArray = isTablet ? buttonArrayForPad : buttonArrayForPhone;
  localizationButton = isTablet ? localizationButtonForPad : localizationButtonForPhone;
  tutorialMatch = isTablet ? tutorialMatchpad : tutorialMatchPhone;
  SetShown(tutorialMatchpad, isTablet);
  SetShown(tutorialMatchPhone, !isTablet);
}

void InputVirtualJoyStick::OnStart() {
  // With automatic sprinting the shoot button takes over the sprint button's place and size. The
  // sprint button is hidden but stays in the array, so the ids after it don't shift.
  if (const Ref<MatchManager> match = MatchManager::Existing(); match && match->IsOpenAutoSprint) {
    const LayoutRect& sprint = buttonArray.at(kButtonSprint)->GetRect();
    LayoutRect& shoot = buttonArray.at(kButtonShoot)->GetRect();
    shoot.SetAnchoredPosition(sprint.AnchoredPosition());
    shoot.SetSize(sprint.Size());
    SetShown(buttonArray[kButtonSprint], false);
  }
  for (int id = 0; id < std::ssize(buttonArray); ++id) dic_infoForMultyClick[id] = {};
  // The kick-off brings the attack labels, but this edition offers the power shot only in OFFENCE,
  // so that button starts hidden.
  SetButtonTexts(ENUM_TEAM_STATE::KICK_OFF);
}

WindowArg InputVirtualJoyStick::OnWindowMessage(WndMessaeID id, const WindowArgs& args) {
  switch (id) {
    case WndMessaeID::UIMatch_隐藏:
    case WndMessaeID::UIMatch_显示:
      // A finger may be down when the panel goes, and the state it left could otherwise be
      // reported as a held button once the panel is back.
      ResetButtonState();
      ShowPanel(id == WndMessaeID::UIMatch_显示);
      break;
    case WndMessaeID::JoyStick是否隐藏摇杆:
      ShowPanel(!args.Get<bool>(0));
      break;
    case WndMessaeID::Joystick设置摇杆按钮文字:
      InputPanel::OnWindowMessage(id, args);
      // The listener is called after the base has relabelled the buttons, so it finds the new
      // texts in place.
      Call(onActionTeamState, args.Get<ENUM_TEAM_STATE>(0));
      break;
    case WndMessaeID::Joystick打开或显示暴力射门按钮:
      // A press left on this button is cleared before InputPanel shows or hides it.
      ResetButtonStateByID(kButtonPowerShot);
      [[fallthrough]];
    default:
      InputPanel::OnWindowMessage(id, args);
  }
  return {};
}

std::vector<engine::Rect> InputVirtualJoyStick::HintsOnScreen() const {
  std::vector<engine::Rect> boxes;
  for (const Ref<ButtonEX>& button : buttonArray) {
    if (button && button->GetObject().Showing()) boxes.push_back(button->GetRect().ScreenRect());
  }
  if (goLeftStick && goLeftStick->GetObject().Showing()) {
    boxes.push_back(goLeftStick->background->ScreenRect());
  }
  return boxes;
}

void InputVirtualJoyStick::ShowPanel(bool isShown) {
  // In a replay the panel stays hidden even when a message asks for it.
  go_AnimRoot->SetActive(isShown && MatchDatas::Instance().matchType != protobuf::GameReplay);
}

void InputVirtualJoyStick::SetButtonTexts(ENUM_TEAM_STATE state) {
  SetButtonSwichOn(false, kButtonJump);
  InputPanel::SetButtonTexts(state);
}

void InputVirtualJoyStick::ShowPowerShot(bool isShown) {
  SetShown(buttonArray.at(kButtonPowerShot), isShown);
}

InputButtonState InputVirtualJoyStick::GetButtonState(int buttonId) {
  if (buttonId < 0 || buttonId >= std::ssize(buttonArray)) return InputButtonState::Empty;
  return Report(buttonId, buttonArray[buttonId]->buttonState);
}

Vec2 InputVirtualJoyStick::UpdateLeftStickValue() {
  return goLeftStick->IsRunning() ? goLeftStick->Direction() : Vec2();
}

void InputVirtualJoyStick::InitPropButtonEvent() {
  // The layouts' own lists get the props along with the copy in use. Each is cut back to the fixed
  // buttons first, so a repeat doesn't double them.
  for (auto* buttons : {&buttonArray, &buttonArrayForPad, &buttonArrayForPhone}) {
    buttons->resize(kFirstPropButton);
    for (const Ref<PropLaunchButton>& prop : stickForPropAttack->arrayButtonProps) {
      buttons->push_back(prop->GetObject().GetComponent<ButtonEX>());
    }
  }
}

void InputVirtualJoyStick::ResetButtonState() {
  for (const Ref<ButtonEX>& button : buttonArray) button->buttonState = InputButtonState::Empty;
}

void InputVirtualJoyStick::ResetButtonStateByID(int buttonId) {
  buttonArray.at(buttonId)->buttonState = InputButtonState::Empty;
}

// One comparison serves both requests. With ids {2}, isShown true shows button 2 and hides the
// others, while false hides button 2 and shows the others. Props in buttonArray are switched too,
// unlike in the keyboard's ShowOnly.
void InputVirtualJoyStick::ShowListed(const std::vector<int>& ids, bool isShown) {
  for (int id = 0; id < std::ssize(buttonArray); ++id) {
    const bool isListed = std::ranges::find(ids, id) != ids.end();
    SetShown(buttonArray[id], isListed == isShown);
  }
}

// Takes a snapshot of the main camera's pose and lens, so the two views line up at that moment.
// Once the main camera moves, this has to be called again.
void InputVirtualJoyStick::GetMainCameraValue() {
  const engine::Camera& main = *engine::Camera::Main();
  camera_Tutorial->GetObject().SetPosition(main.GetObject().Position());
  camera_Tutorial->GetObject().SetRotation(main.GetObject().Rotation());
  camera_Tutorial->field_of_view = main.field_of_view;
  camera_Tutorial->near_clip = main.near_clip;
  camera_Tutorial->far_clip = main.far_clip;
}

// Somebody must have the ball when this is called, since playerKeepBall is used at once.
void InputVirtualJoyStick::SetPlayHighlight() {
  player = MatchManager::Instance().playerKeepBall;
  player->GetObject().SetLayerOfTree(kTutorialLayer);
  player->playerCursor->GetObject().SetLayerOfTree(kTutorialLayer);
  // The time scale is global, so the whole match runs at half speed during the press and stops on
  // release. Neither handler sets it back to 1.
  buttonArray.at(kButtonSprint)->SetButtonDownEvent([] { Time().SetScale(kLessonTimeScale); });
  buttonArray.at(kButtonSprint)->SetButtonUpEvent([] {
    Time().SetScale(0);
    VormDebug::Log("设置timeScale：0");
  });
}

void InputVirtualJoyStick::PressAddShootPower(Ref<ZOR_ActorControllerEX>) {
  Time().SetScale(kLessonTimeScale);
}

}  // namespace soccer
