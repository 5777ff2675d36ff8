/*
 * Keeps the match setup in one shared instance that the static functions write and read, so a
 * setting made in one place is seen by later callers.
 */
#include "gamedata/match_datas.h"

#include "engine/core/runtime.h"
#include "foundation/vorm_debug.h"

namespace soccer {

MatchDatas& MatchDatas::Instance() { return engine::Single<MatchDatas>(); }

void MatchDatas::SetMatchType(protobuf::ENUM_MATCH_TYPE type) {
  VormDebug::Log("设置比赛类型：{}", protobuf::ENUM_MATCH_TYPE_Name(type));
  Instance().matchType = type;
}

void MatchDatas::SetMatchIsLotteryMode(bool isLottery) {
  VormDebug::Log("设置比赛模式：{}", isLottery);
  Instance().isLotteryMode = isLottery;
}

void MatchDatas::SetIsSystemLost(bool flag) {
  Instance().isSystemLost = flag;
  VormDebug::Log("isSystemLost:{}", flag);
}

bool MatchDatas::IsFreeKickMatch() {
  const protobuf::ENUM_MATCH_TYPE type = Instance().matchType;
  return type == protobuf::FREE_KICK || type == protobuf::FREE_KICKVsRealPeople;
}

// The line-up and its ids are emptied together, so neither describes players the other has
// dropped. A free-kick match type survives, and IsFreeKickMatch stays true.
void MatchDatas::Clear() {
  MatchDatas& match = Instance();
  match.oppoUserId = 0;
  match.listUserPlayerInfo.clear();
  match.listMyLineUpPlayer.clear();
  match.listMyLineUpPlayerIds.clear();
}

}  // namespace soccer
