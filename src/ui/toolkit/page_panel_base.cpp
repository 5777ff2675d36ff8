/*
 * Moves between full-screen pages. Opening a page slides this one out to the left, shows the new
 * window, pushes this page on the manager's stack or destroys it, and plays the new page's entry.
 * Returning pops the stack, parks the page found there beyond the left edge, drops this one off
 * the bottom and slides the other back in. One ButtonBlock is handed through the callbacks of each
 * journey, so the buttons stay blocked until the last slide ends. Title, return button, key hints
 * and banner are set by messages to the main menu.
 */
#include "ui/toolkit/page_panel_base.h"

#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

constexpr float kSlideOutSeconds = 0.25f;
constexpr float kEntrySeconds = 0.05f;
constexpr float kReturnSeconds = 0.1f;  // each of its two slides
constexpr float kFocusDelay = 0.5f;
constexpr float kKeyHintsHeight = 60;

}  // namespace

ENGINE_COMPONENT(PagePanelBase);

void PagePanelBase::DescribeFields(FieldList& fields) {
  WndBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, titleLangeuageKey, isScaleFrameForSteam, i_buttonInfoID);
}

void PagePanelBase::OnCreate() {
  WndBase::OnCreate();
  // The size before any room is made for key hints. SetFrameSizeForSteam subtracts from this
  // value, so calling it again does not shrink the frame further.
  if (rt_AnimRoot) vec2_origSize = rt_AnimRoot->SizeDelta();
}

void PagePanelBase::ShowSubPageWithAnim(std::string_view newWndkey, Action<> onComplete,
                                        const WindowArg& param, bool popPrev) {
  VormDebug::Log("ShowSubPageWithAnim{}", GetObject().Name());
  SendToMainMenu(WndMessaeID::WndMessage_主页隐藏返回按钮和标题);
  // The callback runs after the caller has returned, so the key is copied into a string of its own
  // instead of keeping the view.
  PlayAnimMoveHorizontal(MoveUIType::CENTER_TO_LEFT, kSlideOutSeconds,
                         [=, this, key = std::string(newWndkey), block = ButtonBlock()] {
                           OpenSubPage(key, param, popPrev, block, onComplete);
                         });
}

// Runs once this page has slid out. If A opened B and B now opens C, the stack becomes A, B and C
// returns to B; with `replace` B is destroyed without being pushed, so C returns to A.
void PagePanelBase::OpenSubPage(const std::string& key, const WindowArg& param, bool replace,
                                const ButtonBlock& block, const Action<>& on_opened) {
  UnActiveAnimRoot();
  const auto page = ZOR_UIManager::ShowWindow(key, param).As<PagePanelBase>();
  // Empty also when the window is not a PagePanelBase. This page is then brought back with its
  // title and return button, and each step asks Alive again in case the one before ended the page.
  if (!page) {
    if (Alive()) TakeOverReturnButton();
    if (Alive()) SlideBackIn(block);
    return;
  }
  page->ActiveAnimRoot();
  // Starts the new page one full height below its place, from where ShowAnim lifts it to the
  // centre.
  page->go_AnimRoot->SetLocalPosition({0, -page->rt_AnimRoot->Height(), 0});
  ZOR_UIManager& manager = ZOR_UIManager::Instance();
  // A page that opens itself anew is reused, and has nowhere to return to.
  if (Alive() && page != this) replace ? DestoryItSelfNow() : manager.WndPush(this);
  // This page may be destroyed by now, so the steps from here on work on `page` and not on its own
  // fields.
  page->TakeOverReturnButton();
  if (IsDesktopEdition()) manager.RefrushCurrentActiveWindow();
  page->ShowAnim([page, block] {
    block.Lift();
    page->FinishEntry();
  });
  Call(on_opened);
}

void PagePanelBase::ShowAnim(Action<> onComplete) {
  PlayAnimPopOutAndMoveToCenter(std::move(onComplete), kEntrySeconds);
}

// Runs after the move to the centre, because the frame's shift is added to the position that the
// move ends on. OnAnimComplete may close the page, hence the Alive before the guide.
void PagePanelBase::FinishEntry() {
  ShowOrHideBanner();
  SetFramePosForSteam();
  SetFrameSizeForSteam();
  SendToMainMenu(WndMessaeID::WndMessage_更新主机按键提示信息, {i_buttonInfoID});
  OnAnimComplete();
  if (Alive() && IsDesktopEdition()) OnSteamNewbeeGuide();
}

void PagePanelBase::ReturnToLastPage() {
  SendToMainMenu(WndMessaeID::WndMessage_主页隐藏返回按钮和标题);
  ZOR_UIManager& manager = ZOR_UIManager::Instance();
  const auto previous = manager.WndPop().As<PagePanelBase>();
  if (!previous) {
    SendToMainMenu(WndMessaeID::WndMessage_主页退出登陆);
    return;
  }
  previous->ActiveAnimRoot();
  previous->GetObject().SetAsLastSibling();
  previous->AlignToLeftOutScreen();
  manager.SetCurrentWndKey(previous->GetWndKey());
  // The two slides take 0.1 seconds each. `previous` is tested again in the callback because it
  // can go away during the first one, and the return button is handed over before this page is
  // destroyed.
  PlayAnimMoveVertical(MoveUIType::CENTER_TO_BOTTOM, kReturnSeconds,
                       [this, previous, block = ButtonBlock()] {
                         UnActiveAnimRoot();
                         if (previous) previous->TakeOverReturnButton();
                         isDestoryImmediate ? DestoryItSelfNow() : DestroyWindow();
                         if (previous) previous->SlideBackIn(block);
                       });
}

// Ends a return, and also undoes a slide-out when the next page could not be opened. It leaves the
// frame's size and position as FinishEntry set them.
void PagePanelBase::SlideBackIn(const ButtonBlock& block) {
  PlayAnimMoveHorizontal(MoveUIType::LEFT_TO_CNETER, kReturnSeconds, [this, block] {
    block.Lift();
    SendToMainMenu(WndMessaeID::WndMessage_更新主机按键提示信息, {i_buttonInfoID});
    OnSelect();
    OnAnimComplete();
    if (Alive() && IsDesktopEdition()) OnSteamNewbeeGuide();
    ShowOrHideBanner();
  });
}

// Unregisters first, since the handler in place may belong to another page. Both calls are
// virtual, so a page can change what it registers.
void PagePanelBase::TakeOverReturnButton() {
  UnRegistReturnButton();
  RegistReturnButtonAndTitle();
}

void PagePanelBase::ShowOrHideBanner() {
  SendToMainMenu(showBottomBanner ? WndMessaeID::WndMessage_主页显示底部Banner
                                  : WndMessaeID::WndMessage_主页隐藏底部Banner);
}

void PagePanelBase::UnRegistReturnButton() {
  SendToMainMenu(WndMessaeID::WndMessage_主页注销返回按钮事件);
}

void PagePanelBase::RegistReturnButtonAndTitle() {
  SendToMainMenu(WndMessaeID::WndMessage_主页注册返回按钮和标题,
                 {Bound(this, &PagePanelBase::ReturnToLastPage), titleLangeuageKey});
}

void PagePanelBase::SetFocus(Ref<Selectable> control) {
  SendToMainMenu(WndMessaeID::WndMessage_主页设置进入其它界面焦点, {control});
}

void PagePanelBase::SetFocusDelay(Ref<Selectable> control) {
  engine::TweenDelay(this, kFocusDelay, [this, control] {
    // The window may have closed, or the control gone, during the delay.
    if (IsRunning() && control) SetFocus(control);
  }).Unscaled();
}

void PagePanelBase::SetFrameSizeForSteam() {
  if (isScaleFrameForSteam && IsDesktopEdition())
    rt_AnimRoot->SetSizeDelta(vec2_origSize - Vec2(0, kKeyHintsHeight));
}

void PagePanelBase::SetFramePosForSteam() {
  if (!isScaleFrameForSteam || !IsDesktopEdition()) return;
  // Added to the current position, so each call raises the frame by another 30. With a centred
  // pivot a frame 1080 high shrinks to 1020 and moves up 30: its top edge stays at 540 and its
  // bottom edge rises from -540 to -480.
  rt_AnimRoot->SetAnchoredPosition(rt_AnimRoot->AnchoredPosition() + Vec2(0, kKeyHintsHeight / 2));
}

}  // namespace soccer
