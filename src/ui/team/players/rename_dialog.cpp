/*
 * Offers a card's present name for editing and sends the new one to the server. The record changes
 * and the other windows are told only after the reply, so a failed request leaves the old name in
 * place.
 */
#include "ui/team/players/rename_dialog.h"

#include "net/servercalls/team_calls.h"
#include "ui/team/cards/player_card.h"
#include "ui/toolkit/ui.h"

namespace soccer {

using Card = MainViewUIShowPlayerInfo::Card;

ENGINE_COMPONENT(DialogPopChangePlayerNameItem);

Ref<DialogPopChangePlayerNameItem> DialogPopChangePlayerNameItem::Show(Vec3 from, Card card) {
  return Open<DialogPopChangePlayerNameItem>("NotToBundle/UI/Pop/PopChangePlayerName", from, card);
}

void DialogPopChangePlayerNameItem::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, iptName, btnConfirm);
}

void DialogPopChangePlayerNameItem::InitWindow(const WindowArg& param) {
  const Card card = param.As<Card>();
  iptName->SetText(card->PlayerInfo->nickname());
  // Submitting the text only moves the focus to the confirm button; the name is sent when that is
  // pressed.
  iptName->on_submit.Set(this, [this](const std::string&) { btnConfirm->Select(); });
  btnConfirm->on_click.Set(this, [this, card] { Rename(card); });
}

void DialogPopChangePlayerNameItem::OnSelect() { DefaultSelect(btnConfirm); }

void DialogPopChangePlayerNameItem::Rename(Card card) {
  const SharedPlayer player = card->PlayerInfo;
  // Read once, so that the name recorded on reply is the one sent, even if the field has been
  // edited since or the dialog has closed.
  const std::string name = iptName->GetText();
  RequestChangePlayerName(player->playerid(), name).doRequest([=, dialog = Ref(this)] {
    player->set_nickname(name);
    ZOR_UIManager::SendMessageToAllWindow(WndMessaeID::WndMessage_我的信息刷新球员名字, {card});
    if (dialog) dialog->DestoryItSelfNow();
  });
}

}  // namespace soccer
