/*
 * Shows another user's squad as a list of cards and lets the user write to him. `setPlayersInfo`
 * stores the squad and fills the texts, but creates no cards; `OnAnimComplete` does that later,
 * one after another, so the data has to be in place by then. A tap on a card opens the sign dialog
 * in its view-only form. The second dialog takes a player from its window parameter and displays
 * his id.
 */
#include "ui/team/market/other_user_dialogs.h"

#include "gamedata/user_global_info.h"
#include "net/servercalls/shop_calls.h"
#include "ui/team/cards/player_card.h"
#include "ui/team/market/market_dialogs.h"
#include "ui/toolkit/ui.h"
#include "ui/toolkit/widgets/team_widgets.h"

namespace soccer {

ENGINE_COMPONENT(DialogPopOtherPlayerInfoItem);
ENGINE_COMPONENT(DialogPopOtherPlayerSkillItem);

Ref<DialogPopOtherPlayerInfoItem> DialogPopOtherPlayerInfoItem::Show(Vec3 worldfrom) {
  return Open<DialogPopOtherPlayerInfoItem>("NotToBundle/UI/Pop/PopOtherPlayerInfo", worldfrom);
}

void DialogPopOtherPlayerInfoItem::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, goList, textNickName, textStar, textVtq, textTeamAbility, imageVip, btnMail,
                inputContent);
}

void DialogPopOtherPlayerInfoItem::OnStart() {
  btnMail->on_click.Add(this, &DialogPopOtherPlayerInfoItem::SendMail);
}

void DialogPopOtherPlayerInfoItem::InitWindow(const WindowArg& param) {
  // Without a parameter the window stays as it is, which leaves an opener that used `Show` free to
  // call `setPlayersInfo` itself.
  if (param.Empty()) return;
  const auto user = param.As<OtherUserSummary>();
  setPlayersInfo(user.players, user.name, user.isVip, user.checkpointStarNum, user.vtq,
                 user.teamAbility, user.userId);
}

void DialogPopOtherPlayerInfoItem::setPlayersInfo(PlayerList squad, const std::string& nickName,
                                                  bool isVip, int starNum, int vtq, int teamAbility,
                                                  int id) {
  players = std::move(squad);
  userId = id;
  textNickName->SetText(Localization::Format("其它玩家球员", Literal(nickName)));
  imageVip->sprite = Sprite::Named(isVip ? "VIPIcon" : "VIPDisableIcon");
  textStar->SetText(std::to_string(starNum));
  textVtq->SetText(std::to_string(vtq));
  textTeamAbility->SetText(Localization::Format("球队总评", teamAbility));
  // An empty squad gets no loading state, since no card will follow. The parent list is searched
  // for among hidden objects too, so it is found even while inactive.
  goList->GetComponentInParent<ItemList>(Hidden::kInclude)->loading = !players.empty();
}

void DialogPopOtherPlayerInfoItem::OnAnimComplete() {
  constexpr float kBuildingTimeout = 15;
  // Clearing first keeps the cards from doubling if this runs again.
  engine::DestroyChildrenNow(goList);
  const Ref<MessageBox> indicator = MessageBox::ShowIndicate(kBuildingTimeout);
  // `AddCard` passes `next` on to the card's creation, and the following card waits for that call.
  // The indicator is closed after the last one; it is tested first because it was opened with a
  // timeout and may be gone already.
  BuildCardsInTurn(
      this, 0, static_cast<int>(players.size()),
      [this](int index, Action<> next) { AddCard(players.at(index), std::move(next)); },
      [indicator] {
        if (indicator) indicator->DestroyWindow();
      });
}

void DialogPopOtherPlayerInfoItem::AddCard(const SharedPlayer& player, Action<> next) {
  const auto card = MainViewUIShowPlayerInfo::CreateNewPlayInfoEX(
      player->playerid(), player, goList, std::move(next), -1, -1, false);
  card->CloseDragRotate();
  card->SetEnableButton(true)->button_Click->on_click.Add(this, [card, player] {
    // The centre is read at the tap and not when the card is made, so the dialog opens from where
    // the card is after any scrolling.
    DialogPopSignPlayerItem::ShowPlayer(card->button_Click->GetRect().WorldCenter(), player);
  });
}

void DialogPopOtherPlayerInfoItem::SendMail() {
  // Writing to oneself ends here with a message, before any request is made.
  if (userId == UserGlobalInfo::Instance().myUserId) {
    MessageBox::ShowMessageBoxWithoutButton("10071", 0.5f);
    return;
  }
  RequestSendMailToOtherUser(userId, inputContent->GetText())
      .doRequest([field = inputContent](const protobuf::PlayerInfoProtoc& reply) {
        // The reply carries the new silver balance, which replaces the old one; nothing is
        // subtracted here.
        UserGlobalInfo::Instance().SetSilverCoin(reply.silvercoins(), Enum_CoinsOp::EVALUATE);
        MessageBox::ShowMessageBoxWithoutButton("发送成功", 0.5f);
        // The text stays in the field until the reply arrives. The field is captured by itself
        // because the window may have been closed in the meantime.
        if (field) field->SetText("");
      });
}

Ref<DialogPopOtherPlayerSkillItem> DialogPopOtherPlayerSkillItem::ShowOtherPlayerSkill(
    Vec3 from, SharedPlayer playerInfo) {
  return Open<DialogPopOtherPlayerSkillItem>("NotToBundle/UI/Pop/PopOtherPlayerSkill", from,
                                             playerInfo);
}

void DialogPopOtherPlayerSkillItem::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, playerId);
}

void DialogPopOtherPlayerSkillItem::InitWindow(const WindowArg& param) {
  // The parameter has to hold a player that is not null, as the id is read from it straight away.
  // `ShowOtherPlayerSkill` passes its own argument through for this.
  playerInfo = param.As<SharedPlayer>();
  playerId->SetText(std::to_string(playerInfo->playerid()));
}

}  // namespace soccer
