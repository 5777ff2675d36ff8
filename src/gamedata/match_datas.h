#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/enum_names.h"
#include "net/protobuf/team.h"

namespace soccer {

// Who plays: one user a side (with any, two or three players), two users a side with two players
// each, or a user alone in training and free kicks.
ENGINE_ENUM(ENUM_PLAYER_TYPE, 玩家1对1, 玩家1对12球员, 玩家1对13球员, 玩家2对22球员,
            TrainingPlayer2V0);

// The configuration of the coming or running match. The menus fill it, and values last until they
// are overwritten.
class MatchDatas {
 public:
  static MatchDatas& Instance();

  static void SetMatchType(protobuf::ENUM_MATCH_TYPE type);
  static void SetMatchIsLotteryMode(bool isLottery);
  static void SetIsSystemLost(bool flag);
  static bool IsUser1V1() { return true; }
  // A free-kick duel, against the AI or a person.
  static bool IsFreeKickMatch();
  // Forgets the opponent and the teams, and nothing else.
  static void Clear();

  protobuf::ENUM_MATCH_TYPE matchType = protobuf::QUICK_MATCH;
  ENUM_PLAYER_TYPE matchPlayerType = ENUM_PLAYER_TYPE::玩家1对1;
  int matchId = 0;  // the server's
  int oppoUserId = 0;
  int roomId = 0;
  int careerCheckPointId = 0;
  bool isLotteryMode = false;  // attack props and hazards
  bool isSystemLost = false;   // the AI is to keep the user from winning this free-kick duel

  std::vector<engine::Shared<UserTeamInfo>> listUserPlayerInfo;  // one for each user
  PlayerList listMyLineUpPlayer;
  std::vector<uint64_t> listMyLineUpPlayerIds;
};

}  // namespace soccer
