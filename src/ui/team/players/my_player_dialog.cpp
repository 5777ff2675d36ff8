/*
 * Fills and places a menu of actions beside a copy of a player's card. It handles refilling
 * stamina and cancelling a transfer itself and hands the other entries to further dialogs or
 * shared helpers. The set-up message stores the card in `oldGO` and its player in `player_`, and
 * the button handlers read both, so they are wired only in `SetUp`. Replies from the server hold
 * their own references to what they update, because the card or the menu may be gone when they
 * arrive.
 */
#include "ui/team/players/my_player_dialog.h"

#include "engine/canvas/layouts.h"
#include "gamedata/const_value.h"
#include "gamedata/user_global_info.h"
#include "net/servercalls/player_calls.h"
#include "net/servercalls/shop_calls.h"
#include "ui/team/dialogs/drink_dialog.h"
#include "ui/team/market/market_dialogs.h"
#include "ui/team/players/player_actions.h"
#include "ui/team/players/rename_dialog.h"
#include "ui/team/players/skill_dialogs.h"
#include "ui/team/players/training_dialog.h"
#include "ui/toolkit/controls/drag_and_drop.h"
#include "ui/toolkit/ui.h"

namespace soccer {

ENGINE_COMPONENT(DialogPopMyPlayerInfoItem);

void DialogPopMyPlayerInfoItem::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, rtBG, buttonArray, cancelTransfer, textPrice, goListed);
}

WindowArg DialogPopMyPlayerInfoItem::OnWindowMessage(WndMessaeID messageID,
                                                     const WindowArgs& message) {
  if (messageID == WndMessaeID::设置我的信息弹出框) SetUp(message);
  // Listing a player changes which buttons belong here, so the menu goes away instead of being set
  // up again.
  if (messageID == WndMessaeID::WndMessage_我的球队挂牌球员) DestoryItSelfNow();
  return {};
}

void DialogPopMyPlayerInfoItem::SetUp(const WindowArgs& message) {
  oldGO = message.Get<Ref<MainViewUIShowPlayerInfo>>(2);
  player_ = oldGO->PlayerInfo;
  // A price above zero is what marks a player as listed: at 0 the action buttons show, at 500 only
  // the price and the cancel button do.
  const bool listed = player_->price() > 0;
  for (const Ref<Button>& button : buttonArray) SetShown(button, !listed);
  // This must follow the loop, which would show both buttons again. Only the presence of a fourth
  // element counts; its value is not read.
  if (message.size() > 3 || UserGlobalInfo::Instance().isMainPlayer(player_->playerid())) {
    SetShown(buttonArray.at(kSell), false);
    SetShown(buttonArray.at(kFire), false);
  }
  goListed->SetActive(listed);
  textPrice->SetText(std::to_string(player_->price()));
  WireButtons();
  CopyCard();
  StandBesideCard();
  ShowPopOutAnim(RectOf(oldGO)->WorldCenter());
}

void DialogPopMyPlayerInfoItem::CopyCard() {
  // A second set-up message would otherwise leave the earlier copy in the dialog.
  DestroyNow(goInfo);
  goInfo = Instantiate(oldGO->GetObject(), GetObject());
  goInfo->SetSiblingIndex(1);
  RectOf(goInfo)->SetSize(RectOf(oldGO)->Size());
  goInfo->SetPosition(oldGO->GetObject().Position());
  // The copy brings the card's own behaviour with it, so dragging is turned off here, and its
  // buttons are kept out of navigation and made to close the menu.
  if (const auto drag = goInfo->GetComponent<ZOR_DragAndDropBase>()) drag->SetEnabled(false);
  for (const Ref<Button>& button : goInfo->GetComponentsInChildren<Button>()) {
    button->navigation = engine::Navigation::kNone;
    button->on_click.Set(this, [this] { ShowDestroyAnim(); });
  }
}

// On the side of the card that is nearer to the middle, and wholly on the screen.
void DialogPopMyPlayerInfoItem::StandBesideCard() {
  constexpr float kGap = 20;
  // The sizes read below depend on the buttons that `SetUp` has just shown or hidden, so the
  // layout has to be current.
  engine::LayOutNow(GetObject());
  const Vec2 card = GetObject().InverseTransformPoint(RectOf(oldGO)->WorldCenter());
  // With a card 200 wide and a panel 300 wide this is 270. A card at x = 100 puts the panel at
  // -170, and one at x = -100 or 0 puts it that much to the right.
  const float aside = (RectOf(oldGO)->Width() + rtBG->Width()) / 2 + kGap;
  // A dialog 1000 high and a panel 600 high leave 180, so a card at y = 300 gets its panel at 180.
  // The range holds only while the panel is at least 40 lower than the dialog.
  const float room = (RectOf(GetObject())->Height() - rtBG->Height()) / 2 - kGap;
  rtBG->SetAnchoredPosition({card.x + (card.x > 0 ? -aside : aside), Clamp(card.y, -room, room)});
}

Vec3 DialogPopMyPlayerInfoItem::PlaceOf(Entry entry) const {
  return buttonArray.at(entry)->GetRect().WorldCenter();
}

void DialogPopMyPlayerInfoItem::WireButtons() {
  const auto on = [this](Entry entry, Action<> action) {
    buttonArray.at(entry)->on_click.Set(this, std::move(action));
  };
  on(kRefill, [this] { Refill(); });
  on(kTakeOff, [this] {
    // With nothing worn no request is sent, but the menu closes all the same.
    if (!player_->list_boostequipment().empty()) TakeOffBoosts(player_, oldGO);
    ShowDestroyAnim();
  });
  on(kEquip, [this] { GoToEquipment(oldGO); });
  on(kSell, [this] {
    DialogPopTransferPriceItem::ShowPopTransferPrice(PlaceOf(kSell))->setPlayerShowInfo(oldGO);
  });
  on(kFire, [this] { OfferRelease(this, player_->playerid()); });
  on(kSkills, [this] { DialogPopPlayerSkillItem::Show(PlaceOf(kSkills), player_); });
  on(kTrain, [this] {
    // He may be renamed or released from there, which would leave this menu out of date.
    DialogPopAbilityEnhanceItem::Show(PlaceOf(kTrain), oldGO);
    ShowDestroyAnim();
  });
  on(kRename, [this] {
    DialogPopChangePlayerNameItem::Show(PlaceOf(kRename), oldGO);
    ShowDestroyAnim();
  });
  cancelTransfer->on_click.Set(this, [this] { CancelTransfer(); });
}

void DialogPopMyPlayerInfoItem::Refill() {
  const int drinks = UserGlobalInfo::Instance().GetAttackPropNumFromPropId(
      ConstValue::Instance().itemEngryDrinkID);
  if (drinks <= 0) {
    // The position is worked out now, since the button may no longer exist when the message box is
    // answered.
    MessageBox::ShowMessageBox("前去购买体力", 2)->SetButtonEvent(1, [from = PlaceOf(kRefill)] {
      DialogPopDrinkItem::ShowPopDrink(from);
    });
    return;
  }
  const uint64_t id = player_->playerid();
  RequestQuickAddPhysical(id).doRequest(
      [id, card = oldGO, dialog = Ref(this)](const protobuf::MyItem& left) {
        // The profile is updated whatever has become of the windows; only the card and the menu
        // are checked for.
        UserGlobalInfo::Instance().useItem(left, id);
        if (card) card->UpdatePhysicalShow();
        MessageBox::ShowMessageBoxWithoutButton("使用成功", 1.5f);
        if (dialog) dialog->ShowDestroyAnim();
      });
}

void DialogPopMyPlayerInfoItem::CancelTransfer() {
  RequestCancelTransfer(player_->playerid())
      .doRequest([player = player_, card = oldGO,
                  dialog = Ref(this)](const protobuf::SOCCER_PLAERR_INFO& reply) {
        // `SetUp` judges by the price, so the record must take the server's values for the next
        // menu to show the right buttons.
        player->set_istransfer(reply.istransfer());
        player->set_price(reply.price());
        if (card) SetShown(card->isTransfer, false);
        MessageBox::ShowMessageBoxWithoutButton("取消转会成功", 1.5f);
        if (dialog) dialog->ShowDestroyAnim();
      });
}

void DialogPopMyPlayerInfoItem::OnSelect() {
  // The action buttons are hidden for a listed player and could not usefully take the focus.
  if (IsDesktopEdition())
    DefaultSelect(goListed->Active() ? cancelTransfer : buttonArray.at(kRefill));
}

void DialogPopMyPlayerInfoItem::OnAnimComplete() {
  GuideToEquipment(buttonArray.at(kEquip), false);
}

}  // namespace soccer
