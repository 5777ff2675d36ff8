/*
 * Gives canvas controls a focus highlight, a sound, confirmation by pad and scrolling that follows
 * the selection. OnCreate prepares a paused, looping tween; OnSelect announces the control, plays
 * the tween and, in controls with scroll markers, shifts the content, while OnDeselect pauses it
 * and restores the look. OnStart finds the markers and the content to move, so following works
 * only after it has run. Button, toggle, dropdown and text input poll the pad in OnUpdate, whereas
 * HightLightBase leaves that to callers of PadConfirmed. Edition checks decide which of this
 * happens on phones, where pulse tweens are mostly left empty.
 */
#include "ui/toolkit/controls/steam_controls.h"

#include "gamedata/const_value.h"
#include "ui/toolkit/cross_platform_joy_stick.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

constexpr float kQuickPulse = 0.3f;  // seconds each way
constexpr float kSlowPulse = 0.5f;
constexpr float kSwollen = 1.1f;
constexpr float kFadedFrame = 0.1f;
constexpr float kScrollSeconds = 0.05f;

Color HighlightColor() { return ConstValue::Instance().colorHighlightForSteam; }

// Endless, back and forth, and paused until the control is selected. Unscaled time keeps it
// running while the game's time scale is zero.
Tween AsPulse(const Tween& tween) {
  return tween.SetEase(Ease::kLinear).SetLoops(-1, LoopMode::kYoyo).Unscaled().Pause();
}

// The ring needs no tween, and a row as wide as the screen would swell out of it.
Tween SwellingOf(Selectable& control) {
  if (control.focus_ring) return {};
  return AsPulse(engine::TweenScale(control.GetObject(), Vec3(kSwollen), kQuickPulse));
}

void StopSwelling(Selectable& control, const Tween& pulse) {
  pulse.Pause();
  // Only a control that has a tween is put back to scale one, so a control shown by the ring keeps
  // whatever scale it has. A swelling control must therefore rest at one.
  if (pulse.Active()) control.GetObject().SetLocalScale(kOne);
}

// The frame takes the place of the ring and stays hidden until the control is selected.
Tween FramePulse(Selectable& control, const Ref<Image>& frame, float seconds) {
  control.focus_ring = false;
  SetShown(frame, false);
  return AsPulse(engine::TweenAlpha(frame, kFadedFrame, seconds));
}

// Makes the pulse of a control without a frame; on phones it has none, and no ring.
Tween DesktopPulse(Selectable& control) {
  if (IsDesktopEdition()) return SwellingOf(control);
  control.focus_ring = false;
  return {};
}

// Tells the nearest window above the control, if there is one, which control is now highlighted.
void Announce(Selectable& control, ENUM_AUDIO_KEY sound) {
  PlayUiSound(sound);
  if (const auto window = control.GetObject().GetComponentInParent<WndBase>())
    window->SetHightLight(control);
}

// The confirm button is shared by all controls, so the press counts only for the one the focus
// grants it to.
bool ConfirmedByPad(const Selectable& control) {
  return CrossPlatformJoyStick::GetButtonDownSure() &&
         engine::Focus::Instance().TakesConfirm(control);
}

}  // namespace

ENGINE_COMPONENT(ButtonForSteam);
ENGINE_COMPONENT(ToggleForSteam);
ENGINE_COMPONENT(DropdownForSteam);
ENGINE_COMPONENT(InputFieldForSteam);
ENGINE_COMPONENT(ColorForSteam);
ENGINE_COMPONENT(HightLightBase);
ENGINE_COMPONENT(UIElementBase);

void ScrollMarkers::FindMarkers(const Ref<Object>& holder) {
  if (!holder) return;
  upThreshold = holder->Find("upThreshold");
  downThreshold = holder->Find("downThreshold");
  leftThreshold = holder->Find("leftThreshold");
  rightThreshold = holder->Find("rightThreshold");
}

// Needs transformScroll to lie inside the scroll view already, since the search goes upwards from
// it. Without a scroll view nothing changes, and the Follow methods do nothing while markers are
// absent.
void ScrollMarkers::FindMarkersOfScrollView() {
  const Ref<ScrollView> view =
      transformScroll ? transformScroll->GetComponentInParent<ScrollView>() : nullptr;
  if (!view) return;
  FindMarkers(view->GetObject());
  // A button inside a row must move the list, not the row.
  if (view->content) transformScroll = view->content->GetObject();
}

// Moves the content against the side the control left by. A control at y = 10 under a lower marker
// at 40 gives side -1, so with a step of 100 the content rises by 100 and -1 is returned. It takes
// one step per call, however far out the control is, and needs both markers.
int ScrollMarkers::FollowVertically(const Object& control, float step, float seconds) const {
  if (!upThreshold || !downThreshold) return 0;
  const float y = control.Position().y;
  const int side = y < downThreshold->Position().y ? -1 : y > upThreshold->Position().y ? 1 : 0;
  const Vec3 shift(0, static_cast<float>(-side) * step, 0);
  if (side != 0 && seconds > 0) {
    // Relative, because shift is a distance and not a destination. Zero seconds takes the other
    // branch and moves at once.
    engine::TweenLocalPosition(transformScroll, shift, seconds)
        .Relative()
        .SetEase(Ease::kLinear)
        .Unscaled();
  } else if (side != 0) {
    transformScroll->SetLocalPosition(transformScroll->LocalPosition() + shift);
  }
  return side;
}

int ScrollMarkers::FollowHorizontally(const Object& control, float step) const {
  if (!leftThreshold || !rightThreshold) return 0;
  const float x = control.Position().x;
  const int side = x < leftThreshold->Position().x ? -1 : x > rightThreshold->Position().x ? 1 : 0;
  // Beyond the right marker the content goes left by one step; with side 0 the shift is zero.
  transformScroll->SetLocalPosition(transformScroll->LocalPosition() -
                                    kRight * (static_cast<float>(side) * step));
  return side;
}

void ButtonForSteam::DescribeFields(FieldList& fields) {
  Button::DescribeFields(fields);
  ENGINE_OPTIONAL_FIELDS(fields, isCanActiveAnyPlatform, isChangeButtonImg, isChageButtonAlpha,
                         isUseOrigButtonColor, btnFrame, transformScroll, stepLength);
}

bool ButtonForSteam::Highlights() const { return isCanActiveAnyPlatform || IsDesktopEdition(); }

void ButtonForSteam::OnCreate() {
  Button::OnCreate();
  // Only the desktop edition pulses: a phone button that highlights sounds and shows its frame.
  if (!IsDesktopEdition()) {
    focus_ring = false;
    // Returns before a tween is made, so pulse_ stays empty on phones even for a button that
    // highlights there.
    return SetShown(btnFrame, false);
  }
  if (const Ref<Image> face = target_graphic.As<Image>();
      face && isChangeButtonImg && IsDesktopEdition()) {
    VormDebug::LogError("isChangeButtonImg{}", GetObject().Name());
    face->sprite = Sprite::Named("button_normal");
    face->stretch = true;
    // The sprites replace the tint as the sign of the button's state; OnSelect undoes such a swap
    // on phones.
    transition = engine::Transition::kSpriteSwap;
    sprites = {.pressed = Sprite::Named("button_pressed"),
               .selected = Sprite::Named("button_highlight")};
  }
  if (isChageButtonAlpha) {
    const Ref<Graphic> pulsing = btnFrame ? Ref<Graphic>(btnFrame) : target_graphic;
    pulse_ = AsPulse(engine::TweenAlpha(pulsing, 0.5f, kQuickPulse));
  } else if (btnFrame) {
    if (!isUseOrigButtonColor) btnFrame->color = HighlightColor();
    pulse_ = FramePulse(*this, btnFrame, kQuickPulse);
  } else {
    pulse_ = SwellingOf(*this);
  }
  // A button selected before this point had no tween to play, so it catches up here.
  if (IsSelected()) {
    SetShown(btnFrame, true);
    pulse_.Play();
  }
}

void ButtonForSteam::OnStart() {
  // The parent is only a starting point for the search; inside a scroll view the content replaces
  // it.
  if (!transformScroll) transformScroll = GetObject().Parent();
  FindMarkersOfScrollView();
}

void ButtonForSteam::OnUpdate() {
  if (ConfirmedByPad(*this)) Press();
}

void ButtonForSteam::OnSelect() {
  // Runs before the Highlights test, so phone buttons that do not highlight also lose their sprite
  // swap.
  if (!IsDesktopEdition() && transition == engine::Transition::kSpriteSwap) {
    sprites = {};
    transition = engine::Transition::kTint;
  }
  if (!Highlights()) return;
  Call(onSelectEvent);
  // The select action may have destroyed the button.
  if (!Alive()) return;
  Announce(*this, ENUM_AUDIO_KEY::HighlightMove);
  SetShown(btnFrame, true);
  pulse_.Play();
  // The side is measured before the content moves. Only a vertical step is reported as a page; the
  // horizontal result is dropped.
  const int side = FollowVertically(GetObject(), stepLength != 0 ? stepLength : GetRect().Height(),
                                    kScrollSeconds);
  FollowHorizontally(GetObject(), GetRect().Width());
  if (side < 0) OnSelectPageDown();
  if (side > 0) OnSelectPageUp();
}

void ButtonForSteam::OnDeselect() {
  if (!Highlights()) return;
  if (btnFrame || isChageButtonAlpha) {
    // The pulse can stop at any alpha, so full alpha is restored on whichever graphic it was
    // fading.
    pulse_.Pause();
    (btnFrame ? Ref<Graphic>(btnFrame) : target_graphic)->SetAlpha(1);
    SetShown(btnFrame, false);
  } else {
    StopSwelling(*this, pulse_);
  }
  Call(onDeselectEvent);
}

// Uses the frame if there is one and the ring otherwise, never both. The pulse is not started.
void ButtonForSteam::ForceSetIsShowHighlight(bool isShow) {
  SetShown(btnFrame, isShow);
  force_ring = isShow && !btnFrame;
}

void ButtonForSteam::OnSelectPageDown() {
  VormDebug::Log("OnSelectPageDown");
  ZOR_UIManager::SendMessageToAllWindow(WndMessaeID::WndMessage_向下翻页);
}

void ButtonForSteam::OnSelectPageUp() {
  VormDebug::Log("OnSelectPageUp");
  ZOR_UIManager::SendMessageToAllWindow(WndMessaeID::WndMessage_向上翻页);
}

void ToggleForSteam::DescribeFields(FieldList& fields) {
  Toggle::DescribeFields(fields);
  ENGINE_OPTIONAL_FIELDS(fields, btnFrame);
}

void ToggleForSteam::OnCreate() {
  Toggle::OnCreate();
  if (btnFrame) btnFrame->color = HighlightColor();
  // With a frame the tween is made on phones too, but OnSelect returns there before playing it.
  pulse_ = btnFrame ? FramePulse(*this, btnFrame, kSlowPulse) : DesktopPulse(*this);
}

// Expects the toggle directly in the content, and the markers under the content's parent. Unlike
// the button, it does not look for a scroll view.
void ToggleForSteam::OnStart() {
  transformScroll = GetObject().Parent();
  if (transformScroll) FindMarkers(transformScroll->Parent());
}

void ToggleForSteam::OnUpdate() {
  if (ConfirmedByPad(*this)) Flip();
}

void ToggleForSteam::OnSelect() {
  if (!IsDesktopEdition()) return;
  Announce(*this, ENUM_AUDIO_KEY::button1);
  SetShown(btnFrame, true);
  pulse_.Play();
  // Zero seconds: the list jumps instead of gliding, and no page message is sent.
  FollowVertically(GetObject(), GetRect().Height(), 0);
}

void ToggleForSteam::OnDeselect() {
  SetShown(btnFrame, false);
  // The hidden frame may keep its faded alpha, since the pulse resumes from there. A swollen
  // toggle stays visible and must return to its size.
  btnFrame ? void(pulse_.Pause()) : StopSwelling(*this, pulse_);
}

void DropdownForSteam::OnCreate() {
  Dropdown::OnCreate();
  pulse_ = DesktopPulse(*this);
}

void DropdownForSteam::OnUpdate() {
  Dropdown::OnUpdate();
  if (ConfirmedByPad(*this)) Open();
}

void DropdownForSteam::OnSelect() {
  if (IsDesktopEdition()) Announce(*this, ENUM_AUDIO_KEY::button1);
  // Needs no edition test, because DesktopPulse leaves the tween empty on phones.
  pulse_.Play();
}

void DropdownForSteam::OnDeselect() { StopSwelling(*this, pulse_); }

void InputFieldForSteam::OnCreate() {
  TextInput::OnCreate();
  pulse_ = DesktopPulse(*this);
}

void InputFieldForSteam::OnUpdate() {
  // The same button starts and ends editing. It is handled before the base update, and the Alive()
  // test covers an edit that destroys the field.
  if (ConfirmedByPad(*this)) IsEditing() ? EndEditing() : BeginEditing();
  if (Alive()) TextInput::OnUpdate();
}

void InputFieldForSteam::OnSelect() {
  TextInput::OnSelect();
  if (!IsDesktopEdition()) return;
  Announce(*this, ENUM_AUDIO_KEY::HighlightMove);
  pulse_.Play();
  PlayUiSound(ENUM_AUDIO_KEY::button1);
}

void InputFieldForSteam::OnDeselect() {
  StopSwelling(*this, pulse_);
  TextInput::OnDeselect();
}

void ColorForSteam::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, color_normal, color_highlighte);
}

// Needs a Selectable on the same object. The configured colour is read here, at creation, and used
// only if color_highlighte is unset.
void ColorForSteam::OnCreate() {
  if (!IsDesktopEdition()) return;
  GetObject().GetComponent<Selectable>()->tints = {
      color_normal, color_normal, engine::colors::kClear,
      color_highlighte.value_or(HighlightColor()), engine::colors::kClear};
}

void HightLightBase::DescribeFields(FieldList& fields) {
  Selectable::DescribeFields(fields);
  ENGINE_OPTIONAL_FIELDS(fields, imgSelectBG, transformScroll, isColorFromOrig, isUseOrigBG);
}

void HightLightBase::OnCreate() {
  Selectable::OnCreate();
  if (IsDesktopEdition()) {
    // The fallback applies to the desktop edition only. Without any image twImg stays empty, and
    // OnSelect then skips the background.
    if (!imgSelectBG) imgSelectBG = target_graphic.As<Image>();
    if (!imgSelectBG) return;
    constexpr float kPulseAlpha = 0.55f;
    // Kept as the resting colour, to which OnSelect and OnDeselect return after the tween has
    // changed it.
    color_highlight = isColorFromOrig ? imgSelectBG->color : HighlightColor();
    twImg =
        AsPulse(engine::TweenColor(imgSelectBG, color_highlight.WithAlpha(kPulseAlpha), kSlowPulse))
            .Unscaled(false);
  } else {
    focus_ring = false;
  }
  if (imgSelectBG && !isUseOrigBG) imgSelectBG->SetEnabled(false);
}

// A grid anywhere above wins over a vertical layout, even a nearer one, and other layouts come
// last. Without a layout the assigned transformScroll is kept.
void HightLightBase::OnStart() {
  Ref<Component> layout = GetObject().GetComponentInParent<engine::GridLayout>();
  if (!layout) layout = GetObject().GetComponentInParent<engine::VerticalLayout>();
  if (!layout) layout = GetObject().GetComponentInParent<engine::Layout>();
  if (layout) transformScroll = layout->GetObject();
  FindMarkersOfScrollView();
}

bool HightLightBase::PadConfirmed() const { return ConfirmedByPad(*this); }

void HightLightBase::OnSelect() {
  if (!IsDesktopEdition()) return;
  Announce(*this, ENUM_AUDIO_KEY::HighlightMove);
  if (twImg.Active()) {
    // The last pulse may have stopped halfway, so the background starts again from the full
    // colour.
    imgSelectBG->color = color_highlight;
    imgSelectBG->SetEnabled(true);
    twImg.Play();
  }
  const int vertical = FollowVertically(GetObject(), GetRect().Height(), kScrollSeconds);
  // Called only if the control was past a marker, after the step has begun.
  if (vertical != 0) vertical < 0 ? OnSelectPageDown() : OnSelectPageUp();
  const int horizontal = FollowHorizontally(GetObject(), GetRect().Width());
  if (horizontal != 0) horizontal < 0 ? OnSelectPageLeft() : OnSelectPageRight();
}

void HightLightBase::OnDeselect() {
  // An inactive tween also covers phones, where OnCreate makes none.
  if (!twImg.Active() || !imgSelectBG) return;
  twImg.Pause();
  imgSelectBG->color = color_highlight;
  if (!isUseOrigBG) imgSelectBG->SetEnabled(false);
}

// The four page callbacks only log here; derived rows override them to react to a step.
void HightLightBase::OnSelectPageDown() { VormDebug::Log("OnSelectPageDown"); }
void HightLightBase::OnSelectPageUp() { VormDebug::Log("OnSelectPageUp"); }
void HightLightBase::OnSelectPageLeft() { VormDebug::Log("OnSelectPageLeft"); }
void HightLightBase::OnSelectPageRight() { VormDebug::Log("OnSelectPageRight"); }

void UIElementBase::PlayButtonSound() { PlayUiSound(ENUM_AUDIO_KEY::button1); }

void UIElementBase::DescribeFields(FieldList& fields) {
  HightLightBase::DescribeFields(fields);
  fields.Method("PlayButtonSound", [this] { PlayButtonSound(); });
}

}  // namespace soccer
