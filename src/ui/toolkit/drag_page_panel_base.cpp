/*
 * Turns a sideways drag into a change between neighbouring pages of a ring. While the finger
 * moves, this page follows it, the neighbour on the uncovered side is opened, and that neighbour
 * is kept one page width away. Letting go picks one of three ends, and a short slide brings either
 * the neighbour or this page to the centre. After a change the listeners get the new page and this
 * one is destroyed; after a return the neighbour is destroyed instead. Nothing can be dragged
 * until `InitWindow` has supplied the ring.
 */
#include "ui/toolkit/drag_page_panel_base.h"

#include <algorithm>

#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

constexpr float kSettleSeconds = 0.25f;
constexpr float kFlick = 0.1f;  // pixels in the last frame

}  // namespace

ENGINE_COMPONENT(DragPagePanelBase);

void DragPanelItem::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, Id, TitleKEY, WndKey, LeftWndKey, RightWndKey);
}

void DragPagePanelBase::DescribeFields(FieldList& fields) {
  PagePanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, isCanDrag);
}

void DragPagePanelBase::InitWindow(const WindowArg& param) {
  if (!param.Is<std::vector<DragPanelItem>>()) return;
  listMainMenuItem = param.As<std::vector<DragPanelItem>>();
  const auto own = std::ranges::find(listMainMenuItem, wndKey, [](const DragPanelItem& item) {
    return engine::AssetKey(item.WndKey);
  });
  // A page that is not in the ring keeps the number it had.
  if (own != listMainMenuItem.end()) panelItemID = engine::ParseNumber<int>(own->Id).value();
}

void DragPagePanelBase::SetCompleteEvent(Action<int, Ref<WndBase>> onComplete) {
  OnCompleteChangePage.Set(this, std::move(onComplete));
}

void DragPagePanelBase::OnDrag(const PointerEvent& event) {
  if (isCanDrag && !listMainMenuItem.empty()) DragMove(event);
}

void DragPagePanelBase::DragMove(const PointerEvent& event) {
  // A second finger stops the page, while no touch at all, as with a mouse, still moves it.
  if (engine::Input::Instance().Touches().size() <= 1) {
    // From screen pixels to the page's units: on a screen 1080 pixels wide, a page 1920 units wide
    // moves 96 units for a drag of 54 pixels.
    const float step = event.delta.x * rt_AnimRoot->Width() / engine::Screen::Instance().Size().x;
    rt_AnimRoot->SetAnchoredPosition(rt_AnimRoot->AnchoredPosition() + Vec2(step, 0));
    const float x = go_AnimRoot->LocalPosition().x;
    if (step < 0 && x <= 0) Uncover(true);
    if (step > 0 && x >= 0) Uncover(false);
  }
  CarryNeighbour();
}

void DragPagePanelBase::Uncover(bool right_neighbour) {
  // Set before the early return below: in a ring of two pages both sides have the same key, and
  // then only the side changes.
  f_deltaXfromNewWnd = right_neighbour ? rt_AnimRoot->Width() : -rt_AnimRoot->Width();
  const DragPanelItem& own = listMainMenuItem.at(panelItemID);
  const std::string key = engine::AssetKey(right_neighbour ? own.RightWndKey : own.LeftWndKey);
  if (newWnd && newWnd->GetObject().Active()) {
    if (newWnd->wndKey == key) return;
    newWnd->DestroyWindow();
  }
  // Without a neighbour on this side the page still follows the finger, and `OnEndDrag` brings it
  // back.
  newWnd = key.empty() ? nullptr
                       : ZOR_UIManager::ShowWindow(key, listMainMenuItem).As<DragPagePanelBase>();
  if (!newWnd) return;
  right_neighbour ? newWnd->AlignToRightOutScreen() : newWnd->AlignToLeftOutScreen();
}

void DragPagePanelBase::CarryNeighbour() {
  if (!newWnd) return;
  // Level with this page, wherever its last exit left it.
  newWnd->go_AnimRoot->SetLocalPosition(go_AnimRoot->LocalPosition() + kRight * f_deltaXfromNewWnd);
}

void DragPagePanelBase::OnEndDrag(const PointerEvent& event) {
  if (!isCanDrag || !event.primary) return;
  const float x = go_AnimRoot->LocalPosition().x;
  if (!newWnd || !newWnd->GetObject().Active()) {
    if (x != 0) MoveToCenterPage();
    return;
  }
  const bool flicked = std::abs(event.delta.x) > kFlick;
  // A flick decides by its direction, however short the drag. Otherwise the page must be over half
  // a width off centre: at a width of 1000, x = -600 goes on to the right page and x = -400
  // returns.
  const float heading = flicked ? event.delta.x : std::abs(x) > rt_AnimRoot->Width() / 2 ? x : 0;
  // The heading must agree with the side uncovered, so a flick back against the drag matches
  // neither line and returns to the centre.
  if (heading < 0 && f_deltaXfromNewWnd > 0) return MoveToRightPage();
  if (heading > 0 && f_deltaXfromNewWnd < 0) return MoveToLeftPage();
  MoveToCenterPage();
}

void DragPagePanelBase::MoveToLeftPage() { ChangePage(rt_AnimRoot->Width()); }

void DragPagePanelBase::MoveToRightPage() { ChangePage(-rt_AnimRoot->Width()); }

void DragPagePanelBase::MoveToCenterPage() {
  Settle(0, [this] {
    if (!newWnd) return;
    newWnd->DestroyWindow();
    // Opening the neighbour made it the one that gets the keys.
    ZOR_UIManager::Instance().SetCurrentWndKey(wndKey);
    ZOR_UIManager::Instance().RefrushCurrentActiveWindow();
  });
}

void DragPagePanelBase::ChangePage(float x) {
  Settle(x, [this] {
    const Ref<DragPagePanelBase> page = std::exchange(newWnd, nullptr);
    // A neighbour that closed meanwhile leaves this page to come back.
    if (!page) return MoveToCenterPage();
    OnCompleteChangePage(page->panelItemID, page);
    page->OnAnimComplete();
    DestroyWindow();
  });
}

void DragPagePanelBase::Settle(float x, Action<> done) {
  PlayUiSound(ENUM_AUDIO_KEY::切页切换);
  // In real time, as the other window slides are: it blocks every button until it ends, and a
  // warning that stops the game's clock must still be closable.
  engine::TweenLocalPosition(go_AnimRoot, Axis::kX, x, kSettleSeconds)
      .Unscaled()
      .OnUpdate([this] { CarryNeighbour(); })
      .OnComplete([this, done, block = ButtonBlock()] {
        // Lifted before `done`, which may start another slide with a block of its own.
        block.Lift();
        CarryNeighbour();
        UnActiveBlock();
        if (newWnd) newWnd->UnActiveBlock();
        done();
      });
}

void DragPagePanelBase::ActiveBlock() {
  if (!go_BlockButton) {
    go_BlockButton = Object::Create("Block", GetObject());
    RectOf(go_BlockButton)->Fill();
    const Ref<Image> sheet = go_BlockButton->AddComponent<Image>();
    sheet->color = engine::colors::kClear;
    sheet->blocks = true;
  }
  go_BlockButton->SetActive(true);
}

void DragPagePanelBase::UnActiveBlock() { SetShown(go_BlockButton, false); }

}  // namespace soccer
