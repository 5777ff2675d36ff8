/*
 * Keeps the singleton's two back-end references, gates matchmaking on squad and cup, and clears up
 * after a match. SetCurrentGameNetWork must come before either register method, because these hang
 * their handlers on whatever NetForGame holds at that moment. LeaveRoom tells both back ends to
 * let go but keeps the references, so a later match can use them again.
 */
#include "net/global_game_manager.h"

#include "foundation/vorm_debug.h"
#include "foundation/windows/ui_manager.h"
#include "gamedata/match_datas.h"
#include "gamedata/user_global_info.h"
#include "match/game_data_statistics.h"
#include "match/main_view_choice_player_datas.h"
#include "match/match_manager.h"
#include "ui/toolkit/message_box.h"

namespace soccer {
namespace {

// Both arguments are captured by copy, since the event fires long after the caller has returned.
// The event runs first, so the box opens over whatever screen it leaves.
Action<> ThenShow(Action<> on_event, std::string text_key) {
  return [=] {
    Call(on_event);
    MessageBox::ShowMessageBox(text_key, 1);
  };
}

void OfferTransferMarket(int players_needed) {
  MessageBox::ShowMessageBox({"球员不足前往招募", std::to_string(players_needed)}, 2)
      ->SetContentAlignment(engine::Align::kLeft)
      ->SetButtonEvent(1, [] {
        ZOR_UIManager::SendMessageToWindow(
            kMainMenuWindow, WndMessaeID::WndMessage_主页进入下一级页面, {kTransferMarketWindow});
      });
}

}  // namespace

Ref<NetWorkBase> GlobalGameManager::SetCurrentGameNetWork(Ref<NetWorkBase> network) {
  // A reference to the member, so that the assignment at the end changes the singleton.
  Ref<NetWorkBase>& current = Instance().NetForGame;
  if (current && current->NetWorkType == Enum_NetWorkType::Realtime &&
      network->NetWorkType != Enum_NetWorkType::Realtime) {
    // Before the switch: the menu cancels its matchmaking through the current back end.
    ZOR_UIManager::SendMessageToWindow(kMainMenuWindow, WndMessaeID::WndMessage_主页匹配停止);
  }
  // Anything but Virtual counts as online. Going from Realtime to Virtual stops the matchmaking
  // and then turns the match offline; Realtime to Realtime stops nothing.
  MatchManager::SetIsOnlineGame(network->NetWorkType != Enum_NetWorkType::Virtual);
  return current = network;
}

Ref<NetWorkBase> GlobalGameManager::SetCurrentGameP2PNetWork(Ref<NetWorkBase> network) {
  return Instance().P2PNetForGame = network;
}

void GlobalGameManager::LoginGameNetWork(int minUsers, int maxUsers, Ref<NetWorkBase> network,
                                         int minPlayers) {
  const UserGlobalInfo& user = UserGlobalInfo::Instance();
  // With minPlayers 11 and 10 players in the team this returns before the earlier choices are
  // cleared. The cup check below comes after the clearing, so a refusal there leaves them empty.
  if (std::ssize(user.userTeamInfo.players) < minPlayers) return OfferTransferMarket(minPlayers);
  MainViewChoicePlayerDatas::Instance().Clear();
  if (MatchDatas::Instance().matchType == protobuf::OnlineCUP && user.cupMatchRound <= 0) {
    MessageBox::ShowMessageBox("没有比赛资格", 1);
    return;
  }
  // Called directly, so the app must have installed it by now.
  Instance().startMatchmaking(minUsers, maxUsers, network, minPlayers);
}

void GlobalGameManager::registerNetworkCommonEvent(Action<> onEvent) {
  const Ref<NetWorkBase> network = Instance().NetForGame;
  network->SetOnConnectFail(network, ThenShow(onEvent, "连接失败"));
  network->SetOnConnectTimeout(network, ThenShow(onEvent, "连接超时"));
  network->SetOnPingpongTimeout(network, ThenShow(onEvent, "心跳超时"));
  // With the cause, when the back end knows it.
  network->SetOnEventLoginFail(network, [onEvent](const std::string& cause) {
    ThenShow(onEvent, cause.empty() ? "登录失败" : cause)();
  });
  // A lost connection runs the event alone, without a box.
  network->SetOnConnectLost(network, onEvent);
}

void GlobalGameManager::registerErrorHandler(Action<> onEvent) {
  const Ref<NetWorkBase> network = Instance().NetForGame;
  // The text is known only when the error arrives, so the closure is built and run on the spot.
  network->SetOnError(network, [onEvent](const std::string& error) { ThenShow(onEvent, error)(); });
}

void GlobalGameManager::LeaveRoom() {
  VormDebug::Log("LeaveRoom");
  ZOR_UIManager::SendMessageToWindow(kTutorialMatchWindow, WndMessaeID::UITutorialMatch_关闭);
  // Either reference may be null, as when no match has been set up.
  if (const Ref<NetWorkBase> network = Instance().NetForGame) network->SendLeaveRoomRequest();
  if (const Ref<NetWorkBase> link = Instance().P2PNetForGame) link->Disconnect();
  for (const Ref<Object>& link : Object::FindAllWithTag(kPeerLinkTag)) DestroyNow(link);

  MatchManager::SetMasterClientUserID(0);
  MatchDatas::Clear();
  GameDataStatistics::Instance() = {};
  MainViewChoicePlayerDatas::Drop();
}

}  // namespace soccer
