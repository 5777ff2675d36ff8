/*
 * Runs settings rows that give a button a new key or step a value left and right. A RebindingRow
 * is either idle or listening: SetUpdateInfoState freezes the return button and selects the
 * prompt, Listen waits for a usable press, and FinishChange restores the row and thaws the button
 * a little later. The keyboard and pad rows supply the reading and the picture, save the accepted
 * code in the preferences and tell the windows about it. HightlightGroup listens for nothing; it
 * turns sideways pushes into steps of whichever controls it has.
 */
#include "ui/match/controls/rebinding.h"

#include <algorithm>

#include "engine/platform/preferences.h"
#include "foundation/tools/scene_objects.h"
#include "ui/toolkit/controls/key_icons.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

using engine::Input;
using engine::Key;

// Keeps the press that ended the listening from also leaving the page.
constexpr float kThawSeconds = 0.3f;
constexpr float kDeflection = 0.5f;
// A push held for 31 frames steps at counts 0, 15 and 30. The count is in frames, so the pace
// follows the frame rate.
constexpr int kRepeatFrames = 15;
constexpr float kSliderSteps = 10;

void FreezeReturnButton(bool isFrozen) {
  ZOR_UIManager::SendMessageToAllWindow(WndMessaeID::WndMessage_主页是否冻结返回按钮调用,
                                        {isFrozen});
}

}  // namespace

ENGINE_COMPONENT(HightlightControllerButton);
ENGINE_COMPONENT(HightlightJoyStickControllerButton);
ENGINE_COMPONENT(HightlightGroup);

void RebindingRow::DescribeFields(FieldList& fields) {
  HightLightBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, go_update);
}

void RebindingRow::OnCreate() {
  HightLightBase::OnCreate();
  imgBG = GetObject().GetComponent<Image>();
  colorOldBG = imgBG->color;
}

// Has to be called before a code is saved, as the two parts form the preference's name: "keyboard"
// and 4 give keyboard4, which InputKeyBoard loads into buttonArray[0].
void RebindingRow::SetIndexButton(std::string head, int index) {
  keyHead = std::move(head);
  indexButton = index;
}

void RebindingRow::Save(int code) const {
  engine::Preferences::Current().SetInt(fmt::format("{}{}", keyHead, indexButton), code);
}

void RebindingRow::OnPointerClick(const PointerEvent&) {
  if (IsInteractable() && !isInChange) SetUpdateInfoState();
}

void RebindingRow::OnUpdate() {
  if (!isInChange) {
    if (IsConfirmed()) SetUpdateInfoState();
  } else if (!go_update->GetComponent<Selectable>()->IsSelected()) {
    // The mouse has taken the focus elsewhere.
    const Ref<Selectable> elsewhere = engine::Focus::Instance().Selected();
    // The new focus was read beforehand because FinishChange selects this row; it is then given
    // back.
    FinishChange();
    if (elsewhere) elsewhere->Select();
  } else if (Time().Frame() > listeningSince_) {
    // Listening starts a frame late, so the press that opened the prompt isn't taken as the new
    // binding.
    Listen();
  }
}

// The prompt must end up selected, since OnUpdate takes an unselected prompt as a sign to stop
// listening.
void RebindingRow::SetUpdateInfoState() {
  FreezeReturnButton(true);
  isInChange = true;
  listeningSince_ = Time().Frame();
  BeginListening();
  go_update->SetActive(true);
  go_update->GetComponent<Selectable>()->Select();
  imgBG->color = engine::colors::kBlack;
}

void RebindingRow::FinishChange() {
  isInChange = false;
  go_update->SetActive(false);
  imgBG->color = colorOldBG;
  ShowBinding();
  Select();
  // The timer belongs to the UI manager and captures nothing of the row, so it still works if the
  // row has gone. It looks up the focused row because another may have begun listening within the
  // 0.3 seconds, and then the button must stay frozen. Unscaled time lets it finish while the
  // match is paused.
  engine::TweenDelay(&ZOR_UIManager::Instance(), kThawSeconds, [] {
    const Ref<Selectable> prompt = engine::Focus::Instance().Selected();
    const auto row = prompt ? prompt->GetObject().GetComponentInParent<RebindingRow>() : nullptr;
    if (!row || !row->isInChange) FreezeReturnButton(false);
  }).Unscaled();
}

void HightlightControllerButton::DescribeFields(FieldList& fields) {
  RebindingRow::DescribeFields(fields);
  ENGINE_FIELDS(fields, img_button);
}

void HightlightControllerButton::SetCurrentKeyCode(Key code) {
  lastKeyCode = std::exchange(currentKeyCode, code);
  Save(static_cast<int>(code));
  ShowBinding();
}

bool HightlightControllerButton::IsConfirmed() const {
  return Input::Instance().Pressed(Key::Return) && engine::Focus::Instance().TakesConfirm(*this);
}

void HightlightControllerButton::BeginListening() {
  lastKeyCode = currentKeyCode;
  SetShown(img_button, false);
}

void HightlightControllerButton::Listen() {
  const std::vector<Key>& pressed = Input::Instance().PressedKeys();
  if (pressed.empty()) return;
  // Of several keys pressed in one frame, the lowest code wins.
  const Key key = std::ranges::min(pressed);
  VormDebug::Log("Current Key is : {}", EnumName(key));
  // Return, Escape and the key already bound close the prompt without saving or telling anyone, so
  // neither Return nor Escape can be bound here.
  if (key == Key::Return || key == Key::Escape || key == lastKeyCode) return FinishChange();
  SetCurrentKeyCode(key);
  FinishChange();
  // SetCurrentKeyCode has moved the former key into lastKeyCode, so the message carries the
  // button's index, the old key and the new one.
  ZOR_UIManager::SendMessageToAllWindow(WndMessaeID::WndMessage_键盘修改按键修改,
                                        {indexButton, lastKeyCode, key});
}

void HightlightControllerButton::ShowBinding() {
  img_button->sprite = UIKeyBoardControllerIcon::Instance().GetSprite(currentKeyCode).sprite_normal;
  SetShown(img_button, true);
}

void HightlightJoyStickControllerButton::DescribeFields(FieldList& fields) {
  RebindingRow::DescribeFields(fields);
  ENGINE_FIELDS(fields, text_DesKey, pictureSlot_);
}

// Only an action with a picture can be bound; a negative, too large or pictureless one is refused,
// and SetCurrentKeyCode then changes nothing.
bool HightlightJoyStickControllerButton::CheckCanChangeButton(int actionId) const {
  return actionId >= 0 && actionId < std::ssize(pictures_) && pictures_[actionId];
}

void HightlightJoyStickControllerButton::SetCurrentKeyCode(int code) {
  if (!CheckCanChangeButton(code)) return;
  lastKeyCode = std::exchange(currentKeyCode, code);
  Save(code);

  DestroyNow(go_buttonImg);
  go_buttonImg = Instantiate(pictures_[code]->GetObject(), pictureSlot_);
  go_buttonImg->SetActive(true);
  const auto picture = go_buttonImg->GetComponent<ElementJoystickButtonBaseItem>();
  picture->startsHidden = false;
  picture->childButton = nullptr;
  picture->ButtonUp();
  LayoutRect& rect = *RectOf(go_buttonImg);
  // With anchors and pivot all at the middle, position (0, 0) centres the copy in its slot
  // wherever the original stood.
  rect.SetAnchors(Vec2(0.5f), Vec2(0.5f));
  rect.SetPivot(Vec2(0.5f));
  rect.SetAnchoredPosition({0, 0});
}

void HightlightJoyStickControllerButton::BeginListening() {
  lastKeyCode = currentKeyCode;
  pictureSlot_->SetActive(false);
}

void HightlightJoyStickControllerButton::Listen() {
  // The lowest action number wins when several go down together. No pad button cancels, so
  // pressing the current one again is saved and announced with old and new equal.
  for (int action = 0; action < PadAction::kCount; ++action) {
    if (!CheckCanChangeButton(action) || !CrossPlatformJoyStick::GetButtonDown(action)) continue;
    SetCurrentKeyCode(action);
    FinishChange();
    return ZOR_UIManager::SendMessageToAllWindow(WndMessaeID::WndMessage_手柄修改按键修改,
                                                 {indexButton, lastKeyCode, action});
  }
}

// The picture was already built by SetCurrentKeyCode, so the slot hidden for listening only has to
// come back.
void HightlightJoyStickControllerButton::ShowBinding() { pictureSlot_->SetActive(true); }

void HightlightGroup::DescribeFields(FieldList& fields) {
  HightLightBase::DescribeFields(fields);
  ENGINE_OPTIONAL_FIELDS(fields, slider, buttonLeft, buttonRight, toggleLeft, toggleRight,
                         toggleList);
}

// Left and right are the row's own, and must not move the focus.
bool HightlightGroup::OnMove(engine::Direction direction) {
  return direction == engine::Direction::kLeft || direction == engine::Direction::kRight;
}

void HightlightGroup::OnSubmit() {
  // Left is tried first, so with both off it wins; with left on and right off, right is turned on.
  if (toggleLeft && !toggleLeft->IsOn()) return toggleLeft->SetOn(true);
  if (toggleRight && !toggleRight->IsOn()) toggleRight->SetOn(true);
}

void HightlightGroup::OnUpdate() {
  // Without the focus the push counts as 0, which also resets the repeat count.
  const float push =
      engine::Focus::Instance().TakesConfirm(*this) ? Input::Instance().Horizontal() : 0;
  // Counted from the press, or a short one would mostly be missed.
  if (std::abs(push) <= kDeflection) {
    heldFrames_ = 0;
  } else if (heldFrames_++ % kRepeatFrames == 0) {
    Step(push < 0 ? -1 : 1);
  }
  // Step may have pressed a button whose handler closed the page, so the row is checked before it
  // is used again.
  if (Alive() && PadConfirmed()) OnSubmit();
}

void HightlightGroup::Step(int way) {
  if (const Ref<Toggle> toggle = way < 0 ? toggleLeft : toggleRight) toggle->SetOn(true);
  if (const Ref<Button> button = way < 0 ? buttonLeft : buttonRight) button->Press();
  // A step is a tenth of the maximum: 0.1 when max_value is 1, and 2 when it is 20.
  if (slider) slider->SetValue(slider->Value() + way * slider->max_value / kSliderSteps);
  StepToggleList(way);
}

void HightlightGroup::StepToggleList(int way) {
  std::vector<Ref<Toggle>> offered = toggleList;
  std::erase_if(offered, [](const Ref<Toggle>& toggle) { return !toggle->GetObject().Active(); });
  if (offered.empty()) return;
  const auto on = std::ranges::find_if(offered, [](const auto& toggle) { return toggle->IsOn(); });
  const int count = std::ssize(offered);
  const int from = on == offered.end() ? 0 : on - offered.begin();
  // Adding count keeps the sum from going negative: among three toggles, a step left from 0 gives
  // (0 - 1 + 3) % 3 = 2. With none on, the step counts from 0 too.
  const Ref<Toggle> chosen = offered[(from + way + count) % count];
  chosen->SetOn(true);
  PlayUiSound(ENUM_AUDIO_KEY::toggleButton1);
  // This goes over the full list, so a toggle that is on but hidden is turned off as well.
  for (const Ref<Toggle>& toggle : toggleList) {
    if (toggle != chosen) toggle->SetOn(false);
  }
}

}  // namespace soccer
