/*
 * Fills a sliding sheet with the reserves. Once the opening slide ends, it reads the line-up from
 * the profile, makes one card for each player past the starters and registers that card for
 * dragging. A page may lend the dialog a group of objects, which moves under the dialog and has to
 * go back before the dialog is destroyed; the closing slide and one window message both see to
 * that.
 */
#include "ui/team/dialogs/reserves_dialog.h"

#include "gamedata/const_value.h"
#include "gamedata/user_global_info.h"
#include "ui/shell/menu_actions.h"
#include "ui/team/cards/player_card.h"
#include "ui/team/formation/formation_drag.h"
#include "ui/team/players/my_player_dialog.h"
#include "ui/team/players/training_dialog.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

constexpr float kSlideSeconds = 0.25f;
constexpr float kBuildingTimeout = 15;

}  // namespace

ENGINE_COMPONENT(DialogPopChoicePlayerItem);

Ref<DialogPopChoicePlayerItem> DialogPopChoicePlayerItem::Show(Vec3 worldfrom) {
  return Open<DialogPopChoicePlayerItem>("NotToBundle/UI/Pop/PopChoicePlaye", worldfrom);
}

void DialogPopChoicePlayerItem::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, allPlayers, close, buttonHire);
}

void DialogPopChoicePlayerItem::OnStart() {
  close->on_click.Add(this, [this] { buttonCloseWindow->Press(); });
  buttonHire->on_click.Add(this, &DialogPopChoicePlayerItem::Hire);
}

// Neither argument is used: the sheet slides in from the bottom wherever it was opened from, and
// OnAnimComplete runs at the end of the slide.
void DialogPopChoicePlayerItem::ShowPopOutAnim(Vec3, Action<>) {
  BeginOpening();
  PlayAnimMoveVertical(MoveUIType::BOTTOM_TO_CNETER, kSlideSeconds, [this] { OnAnimComplete(); });
}

void DialogPopChoicePlayerItem::ShowDestroyAnim() {
  if (!BeginClosing()) return;
  PlayAnimMoveVertical(MoveUIType::CENTER_TO_BOTTOM, kSlideSeconds, [this] {
    // The group is a child of the dialog by now and would be destroyed along with it, so it has to
    // go back first.
    ReturnLeadGroup();
    DestoryItSelfNow();
  });
}

void DialogPopChoicePlayerItem::OnAnimComplete() {
  // Closing can begin while the sheet is still sliding in, and then no cards are built.
  if (IsClosing()) return;
  const PlayerList lineup = UserGlobalInfo::Instance().myLineupOrder();
  const int starters = ConstValue::Instance().soccer_need_player_num;
  // Hiring is offered only while there are no reserves: with 5 starters, a line-up of 5 shows the
  // button and one of 6 hides it.
  SetShown(buttonHire, std::ssize(lineup) <= starters);
  VormDebug::Log("startIndex:{}", starters);
  const Ref<MessageBox> indicator = MessageBox::ShowIndicate(kBuildingTimeout);
  // Runs from the first reserve up to, but not including, the size: 5 starters and 8 players give
  // indexes 5, 6 and 7. The lambda holds its own copy of the line-up, so the indexes stay valid
  // until the last card is built.
  BuildCardsInTurn(
      this, starters, static_cast<int>(lineup.size()),
      [this, lineup](int index, Action<> next) { AddCard(lineup[index], std::move(next)); },
      [indicator] {
        if (indicator) indicator->DestroyWindow();
      });
}

void DialogPopChoicePlayerItem::AddCard(const SharedPlayer& player, Action<> next) {
  const auto card = MainViewUIShowPlayerInfo::CreateNewPlayInfoEX(player->playerid(), player,
                                                                  allPlayers, std::move(next));
  DragPlayersManager::Instance().Add(player->playerid(), card->GetObject());
  SetShown(card->isTransfer, player->price() > 0);
  card->SetEnableButton(true)->button_Click->on_click.Add(this, [card] {
    DialogPopAbilityEnhanceItem::Show(card->button_Click->GetRect().WorldCenter(), card);
  });
}

void DialogPopChoicePlayerItem::setLeaderGroup(Ref<Object> group) {
  // Parent and index are noted before the move, because SetParent changes both.
  leadGroup = group;
  leadGroupParent = group->Parent();
  leadGroupSiblingIndex = group->SiblingIndex();
  group->SetParent(GetObject(), Keep::kLocal);
  group->SetSiblingIndex(1);
}

void DialogPopChoicePlayerItem::ReturnLeadGroup() {
  if (!leadGroup || !leadGroupParent) return;
  leadGroup->SetParent(leadGroupParent, Keep::kLocal);
  // The index counts within a parent, so it is restored after the parent.
  leadGroup->SetSiblingIndex(leadGroupSiblingIndex);
}

WindowArg DialogPopChoicePlayerItem::OnWindowMessage(WndMessaeID messageID, const WindowArgs&) {
  // Every dialog is about to be destroyed, with whatever it holds.
  if (messageID == WndMessaeID::WndMessage_我的信息弹出框进入装备界面) ReturnLeadGroup();
  return {};
}

void DialogPopChoicePlayerItem::ClickOnPlayerInfo(const PlayerList& listInfo, int currentIndex,
                                                  Ref<Object> go) {
  if (!UserGlobalInfo::Instance().IsOnlineMode()) return VormDebug::Log("当前离线模式");
  const uint64_t id = go->GetComponent<MainViewUIShowPlayerInfo>()->PlayerInfo->playerid();
  // The window is opened first, so that it is there to receive the message that fills it.
  ZOR_UIManager::ShowWindow(DialogPopMyPlayerInfoItem::kKey, {}, Enum_WindowType::PopWindow);
  ZOR_UIManager::SendMessageToWindow(DialogPopMyPlayerInfoItem::kKey,
                                     WndMessaeID::设置我的信息弹出框,
                                     {listInfo, currentIndex, go, id});
}

void DialogPopChoicePlayerItem::Hire() {
  if (!RequireLogin()) return;
  ShowDestroyAnim();
  ZOR_UIManager::SendMessageToWindow(kLineupWindow, WndMessaeID::WndMessage_进入下一级页面,
                                     {kTransferMarketWindow});
}

}  // namespace soccer
