/*
 * Lays out the shirt numbers as a grid of cells and lets the user exchange what they hold, then
 * sends the result when the page closes. There are two ways to exchange: dragging moves a card or
 * tag from one cell to another, while picking two cells moves the cells themselves and renumbers
 * them. Both leave each card inside the cell whose number it is to have, which is what
 * ReturnToLastPage reads. Drag mode is switched by a window message, so that one long press
 * reaches all the elements.
 */
#include "ui/team/shirt_numbers_page.h"

#include <algorithm>

#include "engine/canvas/layouts.h"
#include "engine/render/screen.h"
#include "gamedata/const_value.h"
#include "gamedata/user_global_info.h"
#include "net/servercalls/team_calls.h"
#include "ui/team/cards/player_card.h"
#include "ui/toolkit/controls/drag_and_drop.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

using Cell = MainViewExchangePlayerNumber::Cell;

constexpr float kLongPress = 1;       // seconds
constexpr float kMostTilt = 5;        // degrees
constexpr float kWobbleSpeed = 80;    // degrees a second
constexpr float kScrollSpeed = 0.2f;  // of the whole list, a second
constexpr float kScrollZone = 0.3f;   // of the screen's height, at its top and bottom
constexpr float kBuildingTimeout = 15;

// An element has no reference to the page, so the switch goes through the window manager and
// arrives in OnWindowMessage.
void SetDragMode(bool on) {
  ZOR_UIManager::SendMessageToWindow(MainViewExchangePlayerNumber::kKey,
                                     WndMessaeID::UIExchangePlayerNumber_激活或停止可拖动模式,
                                     {on});
}

// The first, should two share the number.
SharedPlayer WearerOf(int number) {
  for (const SharedPlayer& player : UserGlobalInfo::Instance().userTeamInfo.players) {
    if (player->playernumber() == number) return player;
  }
  // Null marks a free number, for which AddCell makes a tag in place of a card.
  return nullptr;
}

// Shows on `element` the number of the cell around `in_cell`. A tag has no card and is passed
// over.
void ShowNumberOfCell(const Ref<Object>& element, const Ref<Object>& in_cell) {
  if (const auto card = element->GetComponent<MainViewUIShowPlayerInfo>())
    card->UpdatePlayerNumber(
        std::to_string(in_cell->GetComponentInParent<ElementPlayerNumberBGItem>()->GetNumber()));
}

}  // namespace

ENGINE_COMPONENT(ElementPlayerNumberBGItem);
ENGINE_COMPONENT(ElementPlayerNumberItem);
ENGINE_COMPONENT(MainViewExchangePlayerNumber);

void ElementPlayerNumberBGItem::DescribeFields(FieldList& fields) {
  ElementElementBaseForSteamItem::DescribeFields(fields);
  ENGINE_FIELDS(fields, textNumber, rect_RootPlayer);
}

void ElementPlayerNumberBGItem::SetNumber(int number) {
  i_number = number;
  textNumber->SetText(std::to_string(number));
  GetObject().SetName(fmt::format("Number{}", number));
  // A new cell is still empty at this point; the card matters when Pick renumbers a filled one.
  if (const auto card = Card()) card->UpdatePlayerNumber(std::to_string(number));
}

// Looks among hidden objects too, since a card missed here would be left out of the numbers sent.
Ref<MainViewUIShowPlayerInfo> ElementPlayerNumberBGItem::Card() const {
  return rect_RootPlayer->GetComponentInChildren<MainViewUIShowPlayerInfo>(Hidden::kInclude);
}

// Needs the drag component on the same object, which AddCell adds first.
void ElementPlayerNumberItem::SetIsEnableDrag(bool on) {
  IsEnableDrag = on;
  // Forgets the press that led here. Were it still counted when the mode is turned off, OnUpdate
  // would find its second long past and turn the mode on again.
  isStartCountTimeForDrag = false;
  // Random starting angles keep the cards from rocking in step. Tags stay straight, and so does
  // everything once the mode is off.
  tilt_ = on && isHavePlayerIcon ? DecorRandom().Range(-kMostTilt, kMostTilt) : 0;
  GetObject().SetLocalRotation(Euler(0, 0, tilt_));
  GetObject().GetComponent<ZOR_DragAndDropBase>()->SetEnabled(on);
}

void ElementPlayerNumberItem::OnPointerDown(const PointerEvent&) {
  // Only the first press sets the time; another one before the release does not restart the wait.
  if (!std::exchange(isStartCountTimeForDrag, true)) f_timeForDragBegin = Time().Now();
}

void ElementPlayerNumberItem::OnUpdate() {
  if (IsEnableDrag) {
    if (isHavePlayerIcon) Wobble();
  } else if (isStartCountTimeForDrag && Time().Now() - f_timeForDragBegin > kLongPress) {
    SetDragMode(true);
  }
}

void ElementPlayerNumberItem::Wobble() {
  tilt_ += (isRotateCloseWise ? -kWobbleSpeed : kWobbleSpeed) * Time().Delta();
  if (std::abs(tilt_) > kMostTilt) isRotateCloseWise = tilt_ > 0;
  GetObject().SetLocalRotation(Euler(0, 0, tilt_));
}

void MainViewExchangePlayerNumber::DescribeFields(FieldList& fields) {
  PagePanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, tranformPlayers, scrollbar, button_canceDragMode, textHint);
}

void MainViewExchangePlayerNumber::OnStart() {
  textHint->SetKey(IsDesktopEdition() ? "NUMBERS_HINT_PICK" : "NUMBERS_HINT_DRAG");
  button_canceDragMode->on_click.Add(this, [] { SetDragMode(false); });
  ListenForDrags();
  BuildCells();
}

// The first listener only notes a direction, which OnUpdate turns into movement. On a screen 1000
// high, a pointer at 200 gives -1, at 500 gives 0 and at 800 gives 1.
void MainViewExchangePlayerNumber::ListenForDrags() {
  ZOR_DragAndDropBase::AddDragListener(this, [this](Vec2 pointer) {
    const float height = pointer.y / static_cast<float>(engine::Screen::Instance().Height());
    scrollPosition = height < kScrollZone ? -1.f : height > 1 - kScrollZone ? 1.f : 0.f;
  });
  ZOR_DragAndDropBase::AddDropEndListener(this, [this](Ref<Object> dragged, Ref<Object> target) {
    // Comes before the exchange of numbers: the waiting animation is stopped through the picked
    // cell, so its card must still be inside.
    CancelPick();
    // Each element takes the number of the cell the other is in at this moment: a card from 7
    // dropped on 10 shows 10, and the card there shows 7.
    ShowNumberOfCell(dragged, target);
    ShowNumberOfCell(target, dragged);
    return true;
  });
}

void MainViewExchangePlayerNumber::OnUpdate() {
  // A drag may end inside a scroll zone, and no further drag event would then clear the direction.
  if (!*ZOR_DragAndDropBase::dragAndDrop) scrollPosition = 0;
  if (scrollPosition == 0) return;
  // The bar's value runs from 0 to 1, so going through the whole list takes five seconds.
  scrollbar->SetValue(Clamp01(scrollbar->Value() + scrollPosition * kScrollSpeed * Time().Delta()));
}

void MainViewExchangePlayerNumber::BuildCells() {
  const auto grid = tranformPlayers->GetComponent<engine::GridLayout>();
  const engine::Rect area = RectOf(tranformPlayers)->ScreenRect();
  VormDebug::LogError("grid {}x{} at {},{}, cells {}x{}", area.Width(), area.Height(), area.min.x,
                      area.min.y, grid->cell.x, grid->cell.y);
  // A sorted copy, used just to log shared numbers. The team's own order stays as it is, and the
  // cells find their players through WearerOf.
  PlayerList sorted = UserGlobalInfo::Instance().userTeamInfo.players;
  std::ranges::stable_sort(sorted, {}, [](const SharedPlayer& p) { return p->playernumber(); });
  for (size_t i = 1; i < sorted.size(); ++i) {
    // He keeps his number, but has no cell to be moved from.
    if (sorted[i]->playernumber() == sorted[i - 1]->playernumber()) VormDebug::Log("*****{}", i);
  }
  const Ref<MessageBox> indicator = MessageBox::ShowIndicate(kBuildingTimeout);
  // Each cell calls `next` when it is ready, and the build goes on from there; a cell that failed
  // to call it would hold up the rest.
  BuildCardsInTurn(
      this, 1, ConstValue::Instance().soccer_player_upper_limit,
      [this](int number, Action<> next) { AddCell(number, WearerOf(number), std::move(next)); },
      [this, indicator] {
        // The indicator may already be gone by the time the last cell is ready.
        if (indicator) indicator->DestroyWindow();
        // The links need the complete set of cells, so they are made once at the end.
        ResetNavigation();
        engine::TweenDelay(this, 0.1f, [this] {
          const Ref<Button> first = Cells().front()->RowButton();
          SetFocus(first);
          if (IsDesktopEdition()) first->Select();
        });
      });
}

void MainViewExchangePlayerNumber::AddCell(int number, const SharedPlayer& wearer, Action<> next) {
  const Cell cell = engine::Spawn("NotToBundle/UI/Elements/UIPlayerNumberBG", tranformPlayers)
                        ->GetComponent<ElementPlayerNumberBGItem>();
  cell->SetNumber(number);
  cell->AddEnterEvent(Bound(this, [this, cell] { Pick(cell); }));

  Ref<Object> element;
  if (wearer) {
    // The card receives `next`, so the build waits for it.
    const auto card = MainViewUIShowPlayerInfo::CreateNewPlayInfoEX(wearer->playerid(), wearer,
                                                                    cell->rect_RootPlayer, next);
    card->SetNameAlignCenter();
    card->SetShowNumber(false);
    element = card->GetObject();
  } else {
    element = engine::Spawn("NotToBundle/UI/Elements/UIPlayerNumber", cell->rect_RootPlayer);
  }
  // Dragging stays off until a long press turns it on for all.
  element->AddComponent<ZOR_DragAndDropBase>()->SetEnabled(false);
  listPlayerNumber.push_back(element->AddComponent<ElementPlayerNumberItem>());
  listPlayerNumber.back()->isHavePlayerIcon = bool(wearer);
  // A tag has nothing to wait for. With a card, calling this as well would advance the build
  // twice.
  if (!wearer) next();
}

// Read afresh from the children of the grid. Their order is that of the numbers because Pick
// exchanges place and number together.
std::vector<Cell> MainViewExchangePlayerNumber::Cells() const {
  return tranformPlayers->GetComponentsInChildren<ElementPlayerNumberBGItem>(Hidden::kInclude);
}

// Has to run again after cells change places, since the links join particular buttons and not
// positions.
void MainViewExchangePlayerNumber::ResetNavigation() {
  std::vector<Ref<Selectable>> buttons;
  for (const Cell& cell : Cells()) buttons.push_back(cell->RowButton());
  const auto grid = tranformPlayers->GetComponent<engine::GridLayout>();
  const int columns = grid->Shape(static_cast<int>(buttons.size())).x;
  VormDebug::Log("columnElementNum:{}", columns);
  LinkGrid(buttons, columns);
}

// The first call marks a cell, the second exchanges it with the marked one. Picking the same cell
// twice moves nothing and just drops the mark.
void MainViewExchangePlayerNumber::Pick(Cell cell) {
  if (!swapPlayer1) {
    swapPlayer1 = cell;
    VormDebug::Log("swapPlayer1:{}", cell->GetNumber());
    cell->RowButton()->force_ring = true;
    if (const auto card = cell->Card()) card->ShowPlayerSwapWaitAnim();
    return;
  }
  const Cell first = swapPlayer1;
  VormDebug::Log("swapPlayer2:{}", cell->GetNumber());
  const int from = first->GetNumber(), to = cell->GetNumber();
  // Number n sits at index n - 1. For 3 and 8, the first cell goes to index 7, which shifts those
  // between down by one; moving the second to index 2 shifts them back. Both numbers are read
  // beforehand, as SetNumber changes them.
  first->GetObject().SetSiblingIndex(to - 1);
  cell->GetObject().SetSiblingIndex(from - 1);
  first->SetNumber(to);
  cell->SetNumber(from);
  ResetNavigation();
  // The selection follows the first cell to its new place.
  first->RowButton()->Select();
  CancelPick();
}

void MainViewExchangePlayerNumber::CancelPick() {
  // Clearing the pick first makes a second call do nothing.
  const Cell picked = std::exchange(swapPlayer1, nullptr);
  if (!picked) return;
  picked->RowButton()->force_ring = false;
  if (const auto card = picked->Card()) card->StopPlayerSwapWaitAnim();
}

WindowArg MainViewExchangePlayerNumber::OnWindowMessage(WndMessaeID messageID,
                                                        const WindowArgs& message) {
  if (messageID != WndMessaeID::UIExchangePlayerNumber_激活或停止可拖动模式) return {};
  const bool on = message.Get<bool>(0);
  // The list holds the cards and tags themselves, so it stays valid wherever they have been
  // dragged.
  for (const Ref<ElementPlayerNumberItem>& element : listPlayerNumber) element->SetIsEnableDrag(on);
  SetShown(button_canceDragMode, on);
  return {};
}

void MainViewExchangePlayerNumber::OnSelect() { DefaultSelect(nullptr); }

void MainViewExchangePlayerNumber::OnEscape() {
  // With a cell picked, the first press only drops the pick; the next one leaves the page.
  swapPlayer1 ? CancelPick() : PagePanelBase::OnEscape();
}

// The numbers are gathered while the cells still exist, before the base class closes the page.
// Free numbers are skipped, and the request goes out even if nothing was moved.
void MainViewExchangePlayerNumber::ReturnToLastPage() {
  OrderedMap<uint64_t, int> numbers;
  for (const Cell& cell : Cells()) {
    if (const auto card = cell->Card()) {
      numbers.Set(card->PlayerInfo->playerid(), cell->GetNumber());
      VormDebug::Log("{} {}", card->PlayerInfo->playerid(), cell->GetNumber());
    }
  }
  // The listeners refer to this page and are registered outside it, so they go before it does.
  ZOR_DragAndDropBase::RemoveDragEvent();
  ZOR_DragAndDropBase::RemoveDropEndEvent();
  PagePanelBase::ReturnToLastPage();
  // The reply may come after the page has gone, so the handler captures nothing of it. The profile
  // is updated first, for the team window to read.
  RequestChangeClothNumber(numbers).doRequest([](const protobuf::UserTeamInfo& team) {
    UserGlobalInfo::Instance().updatePlayerNumber(team);
    ZOR_UIManager::SendMessageToWindow(kMyTeamWindow, WndMessaeID::刷新编号);
  });
}

}  // namespace soccer
