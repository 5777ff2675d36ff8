#include "net/global_game_manager.h"

#include "foundation/vorm_debug.h"
#include "foundation/windows/ui_manager.h"
#include "gamedata/match_datas.h"
#include "match/game_data_statistics.h"
#include "match/main_view_choice_player_datas.h"
#include "match/match_manager.h"

namespace soccer {

Ref<NetWorkBase> GlobalGameManager::SetCurrentGameNetWork(Ref<NetWorkBase> network) {
  Ref<NetWorkBase>& current = Instance().NetForGame;
  if (current && current->NetWorkType == Enum_NetWorkType::Realtime &&
      network->NetWorkType != Enum_NetWorkType::Realtime) {
    // Before the switch: the menu cancels its matchmaking through the current back end.
    ZOR_UIManager::SendMessageToWindow(kMainMenuWindow, WndMessaeID::WndMessage_主页匹配停止);
  }
  MatchManager::SetIsOnlineGame(network->NetWorkType != Enum_NetWorkType::Virtual);
  return current = network;
}

Ref<NetWorkBase> GlobalGameManager::SetCurrentGameP2PNetWork(Ref<NetWorkBase> network) {
  return Instance().P2PNetForGame = network;
}

void GlobalGameManager::LeaveRoom() {
  VormDebug::Log("LeaveRoom");
  ZOR_UIManager::SendMessageToWindow(kTutorialMatchWindow, WndMessaeID::UITutorialMatch_关闭);
  if (const Ref<NetWorkBase> network = Instance().NetForGame) network->SendLeaveRoomRequest();
  if (const Ref<NetWorkBase> link = Instance().P2PNetForGame) link->Disconnect();
  for (const Ref<Object>& link : Object::FindAllWithTag(kPeerLinkTag)) DestroyNow(link);

  MatchManager::SetMasterClientUserID(0);
  MatchDatas::Clear();
  GameDataStatistics::Instance() = {};
  MainViewChoicePlayerDatas::Drop();
}

}  // namespace soccer
