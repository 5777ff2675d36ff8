#pragma once

#include "ui/toolkit/drag_page_panel_base.h"

namespace soccer {

// A tab of the main menu. Its template is the include Common/TabPage. A subclass that overrides
// `InitWindow` must call this one.
class MainViewDragPagePanelBase : public DragPagePanelBase {
 public:
  // Runs once, at creation.
  virtual void RegistButton() = 0;

  // Tells the main menu which tab a swipe has brought to the front.
  void SetOnCompleteChangePage(int id, Ref<WndBase> wndBase);
  // A tab has the tab bar instead.
  void RegistReturnButtonAndTitle() override;
  // Focuses the control last used, or else the first.
  void OnSelect() override;
  // On the desktop the page keys change tabs.
  void OnClickQE() override;
  // The way back from any other tab leads to the first; from there, out as the page decides.
  void OnEscape() override;
  void OnCreate() override;
};

}  // namespace soccer
