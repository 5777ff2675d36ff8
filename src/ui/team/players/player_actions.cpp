/*
 * Carries out what several windows do to a player, and points the tutorial at their buttons.
 * Releasing a player changes the profile only when the server has replied, whereas taking off
 * boosts changes the local record first and tells the server afterwards. Other windows learn of a
 * change through messages, so nothing here needs to know which of them are open.
 */
#include "ui/team/players/player_actions.h"

#include "foundation/tools/captures.h"
#include "gamedata/user_global_info.h"
#include "net/servercalls/team_calls.h"
#include "ui/match/tutorial/newbee_guide.h"
#include "ui/shell/page_keys.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

using Card = MainViewUIShowPlayerInfo::Card;

void Release(uint64_t playerId) {
  RequestFireBasketBallPlayer(playerId).doRequest([=](const protobuf::SOCCER_PLAERR_INFO& reply) {
    UserGlobalInfo& profile = UserGlobalInfo::Instance();
    // The squad's windows hear of it only if the profile really removed him. The team's rating is
    // taken over either way, and before the home tab is told to refresh, so that the new value is
    // there to read.
    if (profile.removePlayer(playerId))
      ZOR_UIManager::SendMessageToAllWindow(WndMessaeID::WndMessage_我的球队解雇球员, {playerId});
    profile.SetTeamAbility(reply.teamability());
    ZOR_UIManager::SendMessageToWindow(PageKeys::kHomeTab,
                                       WndMessaeID::WndMessage_主页刷新球队总评);
  });
}

}  // namespace

void OfferRelease(Ref<PopPanelBase> dialog, uint64_t playerId) {
  // The dialog may have closed while the question was open, and the release goes ahead without it.
  MessageBox::ShowMessageBox("解雇二次确认", 2)->SetButtonEvent(1, [=] {
    if (dialog) dialog->ShowDestroyAnim();
    Release(playerId);
  });
}

void StripBoosts(const SharedPlayer& player, Card card) {
  player->clear_list_boostequipment();
  UserGlobalInfo::Instance().takeOffEquip(player->playerid());
  // The kept portrait still wears them.
  CommonTool::ClearCatureTMP(static_cast<int64_t>(player->playerid()));
  if (card) card->ReloadEquipment();
}

void TakeOffBoosts(const SharedPlayer& player, Card card, Action<> onReply) {
  StripBoosts(player, card);
  OrderedMap<uint64_t, std::vector<uint64_t>> worn;
  // His id with an empty list says that he wears nothing; an empty map would not name him at all.
  worn.Set(player->playerid(), {});
  RequestUpdatePlayerEquip(worn).doRequest([onReply] { Call(onReply); });
}

// The card is passed by value because the caller's reference may belong to one of the dialogs
// destroyed here.
void GoToEquipment(Card card) {
  ZOR_UIManager::SendMessageToAllWindow(WndMessaeID::WndMessage_我的信息弹出框进入装备界面,
                                        {card, card->PlayerInfo->playerid()});
  ZOR_UIManager::DestroyAllPopWindows();
}

void TakeCoins(const protobuf::AddSoccerPlayerResult& reply) {
  UserGlobalInfo::Instance().SetSilverCoin(reply.silvercoins(), Enum_CoinsOp::EVALUATE);
  UserGlobalInfo::Instance().SetGoldCoin(reply.goldcoins(), Enum_CoinsOp::EVALUATE);
}

void TakeAchievements(const protobuf::AddSoccerPlayerResult& reply) {
  for (const protobuf::MyAchievement& achievement : reply.achievelist())
    UserGlobalInfo::Instance().updateAchievement(achievement);
}

void GuideToButton(Ref<Button> button, Enum_GuideProgress step, Enum_TextPosType tip,
                   bool removeEarlier) {
  const Action<> press = [button] {
    // The guide is tidied and its overlay removed before the press, so that whatever the button
    // opens does not come up under it. The button may have gone with its window in the meantime.
    if (const Ref<NewbeeGuide> guide = NewbeeGuide::Existing()) guide->reductionTempGo();
    SendToMainMenu(WndMessaeID::新手引导_删除引导窗口);
    if (button) button->Press();
  };
  SendToMainMenu(WndMessaeID::新手引导_非主页按钮高亮,
                 {button->GetObject(), step, tip, press, removeEarlier});
}

// Two tutorial steps lead to a highlight, each with its own next step; at any other this does
// nothing. The first ignores `removeEarlier` and passes false.
void GuideToEquipment(Ref<Button> button, bool removeEarlier) {
  using enum Enum_GuideProgress;
  const Enum_GuideProgress step = NewbeeGuide::GetNewbeeGuideProgress();
  if (step == GUIDE_HOME_PAGE_MY_TEAM_CLICK_LEAD1)
    GuideToButton(button, GUIDE_HOME_PAGE_MY_TEAM_CLICK_EQUIP, Enum_TextPosType::DOWN, false);
  if (step == GUIDE_HOME_PAGE_穿装备)
    GuideToButton(button, GUIDE_HOME_PAGE_进入装备界面, Enum_TextPosType::CENTER, removeEarlier);
}

}  // namespace soccer
