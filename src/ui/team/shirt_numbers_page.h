#pragma once

#include "engine/canvas/pointer.h"
#include "net/protobuf/team.h"
#include "ui/toolkit/controls/steam_items.h"
#include "ui/toolkit/page_panel_base.h"

namespace soccer {

class MainViewUIShowPlayerInfo;

// The cell of one shirt number.
class ElementPlayerNumberBGItem : public ElementElementBaseForSteamItem {
 public:
  // Also tells the card in it.
  void SetNumber(int number);
  int GetNumber() const { return i_number; }
  // Empty for a free number.
  Ref<MainViewUIShowPlayerInfo> Card() const;

  void DescribeFields(FieldList& fields) override;

  int i_number = 0;
  Ref<Text> textNumber;
  Ref<Object> rect_RootPlayer;
};

// What moves from cell to cell: a card, or the tag of a free number. A long press on any of them
// makes them all draggable.
class ElementPlayerNumberItem : public Component, public engine::PressHandler {
 public:
  void SetIsEnableDrag(bool on);

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent&) override { isStartCountTimeForDrag = false; }
  void OnUpdate() override;

  bool isHavePlayerIcon = false;
  bool IsEnableDrag = false;
  bool isStartCountTimeForDrag = false;
  float f_timeForDragBegin = 0;

 private:
  void Wobble();

  float tilt_ = 0;  // degrees
  bool isRotateCloseWise = false;
};

// All shirt numbers in a grid, among which the players are moved. They are sent as it closes.
class MainViewExchangePlayerNumber : public PagePanelBase {
 public:
  using Cell = Ref<ElementPlayerNumberBGItem>;

  static constexpr char kKey[] = "NotToBundle/UI/HomePage/HomePage_ExchangePlayerNumber";

  // From number 1 up.
  std::vector<Cell> Cells() const;

  WindowArg OnWindowMessage(WndMessaeID messageID, const WindowArgs& message) override;
  void OnSelect() override;
  void OnEscape() override;
  void ReturnToLastPage() override;
  void DescribeFields(FieldList& fields) override;
  void OnStart() override;
  void OnUpdate() override;

  Ref<Object> tranformPlayers;
  Ref<ScrollBar> scrollbar;
  Ref<Button> button_canceDragMode;
  Ref<Text> textHint;
  std::vector<Ref<ElementPlayerNumberItem>> listPlayerNumber;
  float scrollPosition = 0;  // -1 while a drag scrolls down, 1 up
  Cell swapPlayer1;          // picked on the desktop

 private:
  void ListenForDrags();
  void BuildCells();
  void AddCell(int number, const SharedPlayer& wearer, Action<> next);
  void Pick(Cell cell);
  void CancelPick();
  void ResetNavigation();
};

}  // namespace soccer
