/*
 * Decides whether payloads are turned into bytes, and builds the numbered record that carries one.
 */
#include "actors/commands/payload.h"

#include "actors/actor_tools.h"
#include "actors/player_behaviour_manager.h"

namespace soccer::GameCommonTool {

// An offline match that is being recorded also encodes, so its commands hold both the bytes and
// the object.
bool IsPayloadEncoded() {
  return MatchManager::IsOnlineGame() || MatchManager::Instance().recordReplayManager.IsRecordGame;
}

ActorBehaviourCommondEX GetActorBehaviourCommond(Enum_CommondID commondID, uint64_t playerID,
                                                 float sendTime, float fireTime, std::string data,
                                                 int actionType, std::any objDatas) {
  ActorBehaviourCommondEX commond;
  // Returning before the counter is touched means that a replay uses up no message numbers.
  if (IsReplaying()) return commond;

  protobuf::ActorBehaviourCommond& record = commond.record;
  // The counter holds the last number given out: at 7, this record becomes message 8.
  record.set_messageid(++PlayerBehaviourManager::Instance().lmessageID);
  record.set_playerid(playerID);
  record.set_f_sendtime(sendTime);
  record.set_f_firetime(fireTime);
  record.set_commondid(static_cast<int>(commondID));
  record.set_actiontype(actionType);
  if (!data.empty()) record.set_data(std::move(data));
  if (!MatchManager::IsOnlineGame()) commond.objData = std::move(objDatas);

  // Move orders are logged only with isShowMoveInfo on, other commands in every developer build.
  if (IsDeveloperBuild() && (commondID != Enum_CommondID::ChangeMoveTarget ||
                             GamePreferences::Instance().isShowMoveInfo)) {
    VormDebug::LogError(DebugFilterType::TCPSEND,
                        "发送网络消息：{}  消息id:{}  playerID:{}  actionType:{}",
                        CommandName(commondID), record.messageid(), playerID, actionType);
  }
  return commond;
}

}  // namespace soccer::GameCommonTool
