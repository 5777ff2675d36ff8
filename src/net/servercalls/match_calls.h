#pragma once

#include "net/servercalls/http_request_base.h"
#include "proto/profile.pb.h"
#include "proto/replay.pb.h"
#include "proto/service.pb.h"
#include "proto/statistics.pb.h"
#include "proto/team.pb.h"

// Starting, settling and leaving matches; statistics, robots and replays.
namespace soccer {

// The settlement. Offline, and for a replay, it is answered at once and pays nothing. Only a
// corner spinner waits for it, so that the end screen can be left before it comes.
struct RequestGameBalance : ServerCall<RequestGameBalance, protobuf::MATCH_END_DATA> {
  RequestGameBalance(const std::vector<uint64_t>& playerIds, const nlohmann::ordered_json& data);

 private:
  void Start(OnSuccess onSuccess) override;
};

struct RequestMatchStatistics : ServerCall<RequestMatchStatistics, protobuf::MatchStatistics> {
  RequestMatchStatistics() : ServerCall(0, 1) {}
};

// `statusCode` is the match id and, for a duel, `statusMessage` the silver left after the stake.
// Offline it is answered at once with an empty reply.
struct RequestMatchStart : ServerCall<RequestMatchStart, protobuf::VexaStatusCode> {
  explicit RequestMatchStart(protobuf::ENUM_MATCH_TYPE type);

 private:
  void Start(OnSuccess onSuccess) override;
};

// `deskId` is the online points and `icon` the cup round. Offline it is answered at once with an
// empty reply.
struct RequestQuitMatch : ServerCall<RequestQuitMatch, protobuf::UserTeamInfo> {
  RequestQuitMatch(int matchId, int mScore, int oScore, const std::vector<uint64_t>& playerIds);

 private:
  void Start(OnSuccess onSuccess) override;
};

struct RequestGetOnlineBots : ServerCall<RequestGetOnlineBots, protobuf::BotPlayers> {
  RequestGetOnlineBots(int teamAbility, int num);
};

struct ReqeustLastThreeMatchList : ServerCall<ReqeustLastThreeMatchList> {
  ReqeustLastThreeMatchList() : ServerCall(0, 9, Indicator::kCorner) {}
};

struct RequestNetOperator : ServerCall<RequestNetOperator, protobuf::VexaStatusCode> {
  explicit RequestNetOperator(const std::string& ip);
};

// `data` is the replay file's bytes.
struct RequestUploadMatchReplay : ServerCall<RequestUploadMatchReplay, protobuf::VexaStatusCode> {
  RequestUploadMatchReplay(int matchId, const std::string& fileName, const std::string& data);

 private:
  void processVexaException(const std::string& errCode, const std::string& errMsg) override;
};

// The same, in the background.
struct RequestUploadMatchReplayBack : ServerCall<RequestUploadMatchReplayBack> {
  RequestUploadMatchReplayBack(int matchId, const std::string& fileName, const std::string& data);
};

struct RequestMatchReplay : ServerCall<RequestMatchReplay, protobuf::MatchReplay> {
  explicit RequestMatchReplay(const std::string& matchId);
};

// Only the replay's name.
struct RequestMatchReplayExist : ServerCall<RequestMatchReplayExist, protobuf::MatchReplay> {
  explicit RequestMatchReplayExist(const std::string& matchId);
};

struct RequestMatchReplayNew : ServerCall<RequestMatchReplayNew, protobuf::MatchReplay> {
  explicit RequestMatchReplayNew(const std::string& matchId);
};

struct RequestFreeKickIsSystemLost
    : ServerCall<RequestFreeKickIsSystemLost, protobuf::VexaStatusCode> {
  RequestFreeKickIsSystemLost();
};

struct RequestGetMatchDoubleReward
    : ServerCall<RequestGetMatchDoubleReward, protobuf::PlayerInfoProtoc> {
  explicit RequestGetMatchDoubleReward(int matchId);
};

}  // namespace soccer
