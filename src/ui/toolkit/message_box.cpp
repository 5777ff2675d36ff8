/*
 * Turns one window template into questions, self-closing notices and waiting indicators by showing
 * or hiding its parts. The static makers open a box and fill it through setters that return it, so
 * calls can be chained; `OnStart` then hooks closing onto the three buttons. Button clicks, timers
 * and watched conditions all end in `DestroyWindow`. `closing_` is the shared guard: it lets the
 * box close once, keeps a closing notice from being reused and keeps `on_close` to a single call.
 */
#include "ui/toolkit/message_box.h"

#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

constexpr char kTemplate[] = "NotToBundle/Prefabs/UI/MessageBox";
constexpr float kTwoButtonSpacing = 50;
constexpr float kRise = 65;  // canvas units
constexpr float kRiseSeconds = 0.3f;
constexpr float kBareTextOutline = 2.5f;

// The first entry is looked up as a key and the rest fill its placeholders; an empty list or an
// empty key gives an empty text. If filling throws `std::invalid_argument`, the assignment never
// happens, so the box shows the translated text with its placeholders unfilled.
std::string TextOf(const MessageBox::Content& contentKey) {
  std::string text =
      contentKey.empty() || contentKey[0].empty() ? "" : Localization::GetText(contentKey[0]);
  if (contentKey.size() > 1) {
    try {
      text = engine::FillPlaceholders(text, {contentKey.begin() + 1, contentKey.end()});
    } catch (const std::invalid_argument& error) {
      VormDebug::LogError("{}: {}", contentKey[0], error.what());
    }
  }
  return text;
}

// Both parameters are taken by value because the coroutine outlives the call that started it. The
// condition is tested before the first wait, so one that already holds closes the box without
// waiting a frame. The box may have gone by other means meanwhile, hence the check at the end.
Sequence CloseOnceTrue(Ref<MessageBox> box, std::function<bool()> noLongerFits) {
  while (!noLongerFits()) co_await NextFrame();
  if (box) box->DestroyWindow();
}

}  // namespace

ENGINE_COMPONENT(MessageBox);

void MessageBox::DescribeFields(FieldList& fields) {
  WndBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, button1, button2, button3, label_Button1, label_Button2, label_Button3,
                label_Title, label_Content, image_indicator, image_indicator_right_corner, image_BG,
                image_mask);
}

Ref<MessageBox> MessageBox::Open() {
  return ZOR_UIManager::ShowWindow(kTemplate, {}, Enum_WindowType::MessageBoxWindow)
      .As<MessageBox>();
}

Ref<MessageBox> MessageBox::ShowMessageBox(const Content& contentKey, int buttonCount) {
  return Open()->InitMessageBox(contentKey, "", buttonCount);
}

Ref<MessageBox> MessageBox::ShowMessageBoxWithoutButton(const Content& contentKey,
                                                        float destorySelfTime,
                                                        bool isShowIndicate) {
  // Only a notice with a time limit and no spinner can be reused. The others get a new box, and
  // with a time of zero or less that box stays until something else closes it.
  if (!isShowIndicate && destorySelfTime > 0) return ShowNotice(contentKey, destorySelfTime, true);
  const Ref<MessageBox> box = ShowMessageBox(contentKey, 0);
  SetShown(box->image_indicator, isShowIndicate);
  box->CloseAfter(destorySelfTime);
  return box;
}

Ref<MessageBox> MessageBox::ShowTips(const Content& contentKey, float destorySelfTime) {
  if (destorySelfTime > 0) return ShowNotice(contentKey, destorySelfTime, false);
  const Ref<MessageBox> box = ShowMessageBoxWithoutButton(contentKey, destorySelfTime);
  box->HideFrame();
  SetShown(box->image_mask, false);
  return box;
}

Ref<MessageBox> MessageBox::ShowNotice(const Content& contentKey, float destorySelfTime,
                                       bool framed) {
  const std::string text = TextOf(contentKey);
  // Looks for an open notice with the same final text and the same framing. `notice_framed_` is
  // empty on boxes not made here, and an empty optional equals neither true nor false, so a
  // question with the same wording is never taken for a notice.
  for (const Ref<MessageBox>& shown :
       ZOR_UIManager::Instance().go_depthRootMessageBox->GetComponentsInChildren<MessageBox>()) {
    if (shown->closing_ || shown->notice_framed_ != framed ||
        shown->label_Content->GetText() != text)
      continue;
    // The earlier timer has to go first, or it would still close the notice at its old time. A 2
    // second notice repeated after 1.5 seconds closes 3.5 seconds after it first appeared.
    shown->CancelCalls();
    shown->CloseAfter(destorySelfTime);
    return shown;
  }
  const Ref<MessageBox> box = ShowMessageBox(contentKey, 0);
  box->notice_framed_ = framed;
  SetShown(box->image_indicator, false);
  box->CloseAfter(destorySelfTime);
  if (!framed) {
    box->HideFrame();
    SetShown(box->image_mask, false);
  }
  return box;
}

Ref<MessageBox> MessageBox::ShowIndicate(float destorySelfTime, bool showBGMask,
                                         Action<> timeoutRetry, Action<> timeoutCallBack) {
  // Goes past `InitMessageBox`, so the title, text, frame and buttons of the template have to be
  // hidden here one by one.
  const Ref<MessageBox> box = Open();
  SetShown(box->image_indicator, showBGMask);
  SetShown(box->image_mask, showBGMask);
  SetShown(box->image_indicator_right_corner, !showBGMask);
  SetShown(box->label_Title, false);
  SetShown(box->label_Content, false);
  box->HideFrame();
  box->LayOutButtons(0);
  box->timeoutCallBack = std::move(timeoutCallBack);
  box->timeoutRetry = std::move(timeoutRetry);
  if (destorySelfTime > 0) box->CallAfter(destorySelfTime, [box] { box->showTimeoutTip(); });
  return box;
}

void MessageBox::HideFrame() {
  image_BG->SetEnabled(false);
  label_Content->outline = kBareTextOutline;
}

void MessageBox::CloseAfter(float seconds) {
  if (seconds > 0) CallAfter(seconds, [this] { DestroyWindow(); });
}

// A retry is offered only if there is a time-out action; `timeoutRetry` alone just closes the
// indicator. With an action, this method leaves the indicator itself open.
void MessageBox::showTimeoutTip() {
  CancelCalls();
  if (!timeoutCallBack) return DestroyWindow();
  // Copied before the call, since the time-out action may destroy this box and its members with
  // it. Nothing after the call touches a member.
  const Action<> retry = timeoutRetry;
  Call(timeoutCallBack);
  ShowMessageBox("请求超时", 2)
      ->SetButtonName(1, "重试")
      ->SetButtonName(2, "CANCEL")
      ->SetButtonEvent(1, retry);
}

Ref<MessageBox> MessageBox::InitMessageBox(const Content& contentKey, const std::string& titleKey,
                                           int buttonCount, Action<> button1Event,
                                           Action<> button2Event, Action<> button3Event,
                                           const std::string& buttonNameKey1,
                                           const std::string& buttonNameKey2,
                                           const std::string& buttonNameKey3) {
  // An empty title hides the title line, and empty button names keep the labels of the template.
  // Actions are added to hidden buttons as well.
  SetContent(contentKey)->SetTitle(titleKey);
  LayOutButtons(buttonCount);
  SetButtonEvent(1, std::move(button1Event))->SetButtonName(1, buttonNameKey1);
  SetButtonEvent(2, std::move(button2Event))->SetButtonName(2, buttonNameKey2);
  return SetButtonEvent(3, std::move(button3Event))->SetButtonName(3, buttonNameKey3);
}

void MessageBox::LayOutButtons(int count) {
  // Counts above 3 are treated as 0, so 4 hides the whole row. Three buttons keep the spacing of
  // the template; only two get their own.
  if (count > 3) count = 0;
  const Ref<Object> row = button1->GetObject().Parent();
  row->SetActive(count > 0);
  SetShown(button1, count >= 1);
  SetShown(button2, count >= 2);
  SetShown(button3, count == 3);
  // A lone button has the whole row to itself.
  if (count == 2) row->GetComponent<engine::HorizontalLayout>()->spacing = kTwoButtonSpacing;
}

Ref<MessageBox> MessageBox::SetContent(const Content& contentKey) {
  return SetContentWithString(TextOf(contentKey));
}

Ref<MessageBox> MessageBox::SetContentWithString(std::string content) {
  label_Content->SetText(std::move(content));
  return this;
}

Ref<MessageBox> MessageBox::SetTitle(const std::string& titleKey) {
  return SetTitleWithString(titleKey.empty() ? "" : Localization::GetText(titleKey));
}

Ref<MessageBox> MessageBox::SetTitleWithString(std::string title) {
  // Must come before the next line, which moves the string away and leaves nothing reliable to
  // test.
  SetShown(label_Title, !title.empty());
  label_Title->SetText(std::move(title));
  return this;
}

Ref<MessageBox> MessageBox::SetButtonName(int buttonID, const std::string& buttonNamekey) {
  // An empty key leaves the label as it is, which `InitMessageBox` relies on for its default
  // names.
  if (!buttonNamekey.empty())
    (buttonID == 3   ? label_Button3
     : buttonID == 2 ? label_Button2
                     : label_Button1)
        ->SetKey(buttonNamekey);
  return this;
}

// Adds to the actions already there and replaces none: two calls for one button make both run.
Ref<MessageBox> MessageBox::SetButtonEvent(int buttonID, Action<> buttonEvent) {
  // Not owned by the box: an earlier action may destroy it, and the later ones must still run.
  (buttonID == 3   ? button3
   : buttonID == 2 ? button2
                   : button1)
      ->on_click.Add(Owner::Nobody(), std::move(buttonEvent));
  return this;
}

Ref<MessageBox> MessageBox::SetContentAlignment(engine::Align align) {
  label_Content->style.align = align;
  return this;
}

Ref<MessageBox> MessageBox::SetContentColor(Color color) {
  label_Content->color = color;
  return this;
}

Ref<MessageBox> MessageBox::SetContentFontSize(float fontSize) {
  label_Content->style.size = fontSize;
  return this;
}

// Conditions add up: each call starts its own watch, and the first to hold closes the box. A later
// one then finds `closing_` set and does nothing.
Ref<MessageBox> MessageBox::CloseWhen(std::function<bool()> noLongerFits) {
  Start(CloseOnceTrue(this, std::move(noLongerFits)));
  return this;
}

Ref<MessageBox> MessageBox::GoesWith(Ref<WndBase> window) {
  return CloseWhen([window] {
    // A window without an animation root is judged only by whether it exists and runs; one with a
    // root also counts as gone while that root is not showing.
    return !window || !window->IsRunning() ||
           (window->go_AnimRoot && !window->go_AnimRoot->Showing());
  });
}

void MessageBox::OnStart() {
  // A box closed before its start must not pop out, as that animation would work against the one
  // that carries it away.
  if (closing_) return;
  OnSelect();
  // Closing is added here, after the actions its maker chained on, so those run first.
  for (const Ref<Button>& button : {button1, button2, button3})
    button->on_click.Add(this, &MessageBox::DestroyWindow);
  PlayAnimPopOut();
}

void MessageBox::OnSelect() {
  // With no buttons laid out the first one is not showing, so a notice or indicator does not take
  // the selection.
  if (!closing_ && button1->GetObject().Showing()) DefaultSelect(button1);
}

void MessageBox::OnEscape() {
  if (!closing_) button2->Press();
}

void MessageBox::DestroyWindow() {
  // The order matters: `closing_` is set only on a live box, and the first call to set it is the
  // only one to get past this line.
  if (!Alive() || std::exchange(closing_, true)) return;
  VormDebug::LogError("DestroyWindow");
  PlayUiSound(ENUM_AUDIO_KEY::弹出);
  // Drops a pending automatic close or time-out, which could otherwise fire during the animation.
  CancelCalls();
  GetObject().GetOrAddComponent<CanvasGroup>()->interactable = false;
  // Moves the box up by 65 units from where it stands. Unscaled time lets it finish even while the
  // game's time is stopped.
  engine::TweenLocalPosition(go_AnimRoot, Axis::kY, kRise, kRiseSeconds)
      .Relative()
      .SetEase(Ease::kInBack)
      .Unscaled()
      .OnComplete([this, block = ButtonBlock()] {
        // The buttons stay blocked until the box is gone and the manager has settled which window
        // is active; lifting the block earlier would let a press reach a window in between.
        DestroyNow(GetObject());
        ZOR_UIManager::Instance().RefrushCurrentActiveWindow();
        block.Lift();
      });
  // Raised at once, while the box is still rising, so listeners must not take it to mean that the
  // object is gone.
  on_close();
}

void MessageBox::OnDestroy() {
  WndBase::OnDestroy();
  // Covers a box destroyed without `DestroyWindow`, for instance along with its parent. After a
  // normal close the flag is already set and the event is not raised twice.
  if (!std::exchange(closing_, true)) on_close();
}

}  // namespace soccer
