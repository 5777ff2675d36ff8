/*
 * Opens dialogs and plays their opening and closing. The opening stores the point it grows from,
 * and the closing shrinks back to that point before the dialog is destroyed. The backdrop, the
 * cancel key and the named methods all lead to ShowDestroyAnim, where `closing_` lets only the
 * first request through.
 */
#include "ui/toolkit/pop_panel_base.h"

#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

constexpr float kSeconds = 0.2f;
constexpr Color kBackdrop{0, 0, 0, 0.58f};

}  // namespace

ENGINE_COMPONENT(PopPanelBase);

void PopPanelBase::DescribeFields(FieldList& fields) {
  WndBase::DescribeFields(fields);
  ENGINE_OPTIONAL_FIELDS(fields, buttonCloseWindow);
  // Goes by way of the backdrop, so it does nothing in a dialog without one, while the next method
  // closes either kind.
  fields.Method("Dismiss", [this] { OnEscape(); });
  fields.Method("ShowDestroyAnim", [this] { ShowDestroyAnim(); });
}

void PopPanelBase::OnCreate() {
  WndBase::OnCreate();
  if (!buttonCloseWindow) return;
  if (const auto image = buttonCloseWindow->GetObject().GetComponent<Image>())
    image->color = kBackdrop;
  buttonCloseWindow->on_click.Add(this, [this] { ShowDestroyAnim(); });
}

Ref<PopPanelBase> PopPanelBase::OpenDialog(std::string_view key, Vec3 worldFrom,
                                           const WindowArg& param, Action<> callBack) {
  const auto dialog =
      ZOR_UIManager::ShowWindow(key, param, Enum_WindowType::PopWindow).As<PopPanelBase>();
  if (dialog) dialog->ShowPopOutAnim(worldFrom, std::move(callBack));
  return dialog;
}

void PopPanelBase::OnEscape() {
  // Pressing the button, instead of closing directly, also runs whatever else listens to its
  // click.
  if (buttonCloseWindow && !closing_) buttonCloseWindow->Press();
}

void PopPanelBase::BeginOpening() {
  closing_ = false;
  if (const auto group = GetObject().GetComponent<CanvasGroup>()) group->interactable = true;
  // Killed, not completed: completing a closing that is under way would run its callback and
  // destroy the dialog that is being opened.
  if (go_AnimRoot) engine::KillTweens(go_AnimRoot);
}

bool PopPanelBase::BeginClosing() {
  // Without an animation root `closing_` stays as it was. Otherwise the exchange sets it and turns
  // away a second call.
  if (!go_AnimRoot || std::exchange(closing_, true)) return false;
  GetObject().GetOrAddComponent<CanvasGroup>()->interactable = false;
  engine::CompleteTweens(go_AnimRoot);
  // Ending the opening early can run its callbacks, and these may destroy the dialog, so the root
  // is tested again.
  return bool(go_AnimRoot);
}

void PopPanelBase::ShowPopOutAnim(Vec3 worldFrom, Action<> callBack) {
  BeginOpening();
  vec3_worldFrom = worldFrom;
  if (go_AnimRoot) go_AnimRoot->SetPosition(worldFrom);
  OnSelect();
  PlayAnimPopOutAndMoveToCenter(
      [this, callBack] {
        Call(callBack);
        if (Alive()) OnAnimComplete();
      },
      kSeconds);
}

void PopPanelBase::ShowDestroyAnim() {
  if (!BeginClosing()) return;
  PlayUiSound(ENUM_AUDIO_KEY::弹出);
  go_AnimRoot->SetLocalScale(kOne);
  engine::TweenPosition(go_AnimRoot, vec3_worldFrom, kSeconds).Unscaled();
  // Both tweens last equally long, so the dialog has reached its point when this one destroys it.
  engine::TweenScale(go_AnimRoot, kZero, kSeconds).Unscaled().OnComplete([this] {
    DestoryItSelfNow();
  });
}

}  // namespace soccer
