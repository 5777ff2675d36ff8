#pragma once

#include "foundation/windows/wnd_base.h"
#include "ui/toolkit/ui_words.h"

namespace soccer {

class ButtonBlock;

// A full-screen menu page. Pages form a stack, and the main menu draws their title, return button
// and key hints for them.
class PagePanelBase : public WndBase {
 public:
  // Slides this page out and opens another. `onComplete` runs as soon as that page's entry has
  // started. With `popPrev` it replaces this page, which is destroyed.
  void ShowSubPageWithAnim(std::string_view newWndkey, Action<> onComplete = {},
                           const WindowArg& param = {}, bool popPrev = false);
  // With no page to return to, asks the main menu to log out.
  virtual void ReturnToLastPage();
  virtual void UnRegistReturnButton();
  virtual void RegistReturnButtonAndTitle();
  // The entry of a page.
  void ShowAnim(Action<> onComplete);

  // Links the main menu's top bar to a control of this page, now or half a real second later.
  void SetFocus(Ref<Selectable> control);
  void SetFocusDelay(Ref<Selectable> control);
  void SetFrameSizeForSteam();
  void SetFramePosForSteam();

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;

  std::string titleLangeuageKey;
  // Makes room for the key hints on the desktop. The page include already leaves that room.
  bool isScaleFrameForSteam = false;
  int i_buttonInfoID = 0;
  Vec2 vec2_origSize{0};

 private:
  void OpenSubPage(const std::string& key, const WindowArg& param, bool replace,
                   const ButtonBlock& block, const Action<>& on_opened);
  void FinishEntry();
  void SlideBackIn(const ButtonBlock& block);
  void TakeOverReturnButton();
  void ShowOrHideBanner();
};

}  // namespace soccer
