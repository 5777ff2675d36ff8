#pragma once

#include "engine/canvas/pointer.h"
#include "ui/toolkit/page_panel_base.h"

namespace soccer {

// One page of a ring of tabs. `Id` is its position in the list, in decimal.
struct DragPanelItem {
  void DescribeFields(FieldList& fields);

  std::string Id;
  std::string TitleKEY;
  std::string WndKey;
  std::string LeftWndKey;
  std::string RightWndKey;
};

// The page that a swipe has made current.
struct NewDragPanel {
  int id = 0;
  Ref<WndBase> wndBase;
};

// A page that can be swiped sideways to its neighbours. Its window parameter is the ring, a
// `std::vector<DragPanelItem>`. A swipe must start on something of the page that stops the pointer.
class DragPagePanelBase : public PagePanelBase, public engine::DragHandler {
 public:
  void InitWindow(const WindowArg& param) override;
  void DescribeFields(FieldList& fields) override;

  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  virtual void DragMove(const PointerEvent& event);

  // The three ends of a swipe.
  void MoveToLeftPage();
  void MoveToRightPage();
  void MoveToCenterPage();

  // Replaces the listeners of `OnCompleteChangePage`.
  void SetCompleteEvent(Action<int, Ref<WndBase>> onComplete);
  // A clear sheet over the page that catches clicks.
  void ActiveBlock();
  void UnActiveBlock();

  bool isCanDrag = false;
  std::vector<DragPanelItem> listMainMenuItem;
  int panelItemID = 0;
  // The neighbour being carried along, and its offset from this page.
  Ref<DragPagePanelBase> newWnd;
  float f_deltaXfromNewWnd = 0;
  // With the new page's number.
  Event<int, Ref<WndBase>> OnCompleteChangePage;
  Ref<Object> go_BlockButton;

 private:
  void Uncover(bool right_neighbour);
  void CarryNeighbour();
  void Settle(float x, Action<> done);
  void ChangePage(float x);
};

}  // namespace soccer
