/*
 * Packs match events, replays and rewards into web server calls and answers some of them on the
 * device. Constructors gather the parameters, partly from the state of the running match, so that
 * state must be set before a call is built. For match start, quit and balance, Start then chooses
 * between sending and a local answer. The local balance is worked out from the same parameters
 * that would have been sent.
 */
#include "net/servercalls/match_calls.h"

#include <nlohmann/json.hpp>

#include "engine/platform/codecs.h"
#include "foundation/analytics.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/match_datas.h"
#include "gamedata/user_global_info.h"
#include "match/main_view_choice_player_datas.h"
#include "match/match_manager.h"
#include "ui/toolkit/message_box.h"

namespace soccer {
namespace {

using Json = nlohmann::ordered_json;

bool IsOnline() { return UserGlobalInfo::Instance().IsOnlineMode(); }

void AddCounts(const Json& table,
               google::protobuf::RepeatedPtrField<protobuf::MATCH_DATA_ELEMENT>& counts) {
  for (const auto& [type, count] : table.items()) {
    protobuf::MATCH_DATA_ELEMENT& element = *counts.Add();
    // The keys are enum numbers written as text, so `{"3": 5}` adds an element of type 3 with
    // count 5. A key that does not begin with a number makes stoi throw.
    element.set_type(static_cast<protobuf::Enum_MatchDataType>(std::stoi(type)));
    element.set_num(count.get<uint64_t>());
  }
}

protobuf::MATCH_END_DATA SettleLocally(const Json& request) {
  const UserGlobalInfo& user = UserGlobalInfo::Instance();
  // `data` and `playerIds` have to be present, or `at` throws. The two count tables may be missing
  // and then add nothing.
  const Json& data = request.at("data");
  protobuf::MATCH_END_DATA result;
  AddCounts(data.value("allData", Json::object()), *result.mutable_alldatas());
  protobuf::MatchData& mine = *result.mutable_mydata();
  AddCounts(data.value("myTeamData", Json::object()), *mine.mutable_myteamdatas());
  // Ids that are not in `myPlayerDict` are passed over, so the result can list fewer players than
  // the request.
  for (const uint64_t id : request.at("playerIds")) {
    // A replay's or the tutorial's players need not be the user's.
    if (const SharedPlayer* player = user.myPlayerDict.Find(id)) *mine.add_playerinfo() = **player;
  }
  result.set_teamability(user.teamAbility);
  return result;
}

}  // namespace

RequestGameBalance::RequestGameBalance(const std::vector<uint64_t>& playerIds,
                                       const nlohmann::ordered_json& data)
    : ServerCall(0, 0, Indicator::kCorner) {
  // SettleLocally reads these two names back through GetRequestData, so a renamed key must change
  // there as well.
  appendTable("playerIds", playerIds);
  appendTable("data", data);
}

RequestMatchStart::RequestMatchStart(protobuf::ENUM_MATCH_TYPE type)
    : ServerCall(0, 5, Indicator::kCorner) {
  const MatchDatas& match = MatchDatas::Instance();
  appendParam("matchType", static_cast<int>(type));
  appendParam("lot", match.isLotteryMode ? 1 : 0);
  appendTable("otherData", {{"oppoId", match.oppoUserId},
                            {"isFirst", UserGlobalInfo::Instance().totalCount == 0 ? 1 : 0},
                            {"isHome", MatchManager::Instance().IsMeRedTeam ? 0 : 1},
                            {"isLottery", match.isLotteryMode ? 1 : 0},
                            {"oAbility", MainViewChoicePlayerDatas::Instance().oppoAbility},
                            {"myLineUp", match.listMyLineUpPlayerIds},
                            {"myFormation", GlobalGameSettings::FormationSettings()}});
  // Counted when the call is built, so offline matches count too, while sending it again after a
  // re-login does not count twice.
  GA_Manager::Event("StartMatch", protobuf::ENUM_MATCH_TYPE_Name(type));
}

RequestQuitMatch::RequestQuitMatch(int matchId, int mScore, int oScore,
                                   const std::vector<uint64_t>& playerIds)
    : ServerCall(0, 6, Indicator::kCorner) {
  appendParam("matchId", matchId);
  appendParam("mScore", mScore);
  appendParam("oScore", oScore);
  appendTable("playerIds", playerIds);
  // The match may already be gone when the user quits; the frame rate is then sent as 0.
  const Ref<MatchManager> match = MatchManager::Existing();
  appendParam("fps", match ? match->timeManager.i_averageFPS : 0);
}

RequestGetOnlineBots::RequestGetOnlineBots(int teamAbility, int num) : ServerCall(0, 7) {
  appendParam("teamAbility", teamAbility);
  appendParam("num", num);
}

RequestNetOperator::RequestNetOperator(const std::string& ip) : ServerCall(0, 11) {
  appendParam("ip", ip);
}

RequestUploadMatchReplay::RequestUploadMatchReplay(int matchId, const std::string& fileName,
                                                   const std::string& data)
    : ServerCall(0, 12) {
  appendParam("matchId", matchId);
  appendParam("fileName", fileName);
  // The replay is raw bytes, and JSON text must be UTF-8: ToText would replace the invalid bytes
  // and spoil the data. Base64 keeps them whole at about 4 characters for 3 bytes.
  appendParam("data", engine::Base64Encode(data));
}

// Uses the same address as RequestUploadMatchReplay, but with the corner indicator, and tells the
// server so with `back`.
RequestUploadMatchReplayBack::RequestUploadMatchReplayBack(int matchId, const std::string& fileName,
                                                           const std::string& data)
    : ServerCall(0, 12, Indicator::kCorner) {
  appendParam("matchId", matchId);
  appendParam("fileName", fileName);
  appendParam("data", engine::Base64Encode(data));
  appendParam("back", 1);
}

RequestMatchReplay::RequestMatchReplay(const std::string& matchId) : ServerCall(0, 13) {
  // The default limit of 4 MiB would refuse a large replay, which can reach 8 MiB as Base64; this
  // raises it to 16 MiB.
  SetLargestReply(kLargestReplayReply);
  appendParam("matchId", matchId);
}

RequestMatchReplayExist::RequestMatchReplayExist(const std::string& matchId) : ServerCall(0, 17) {
  appendParam("matchId", matchId);
}

// Shares `c=0&f=17` with RequestMatchReplayExist. `needData` asks for the replay itself, which is
// why only this one raises the reply limit.
RequestMatchReplayNew::RequestMatchReplayNew(const std::string& matchId) : ServerCall(0, 17) {
  SetLargestReply(kLargestReplayReply);
  appendParam("matchId", matchId);
  appendParam("needData", true);
}

RequestFreeKickIsSystemLost::RequestFreeKickIsSystemLost() : ServerCall(0, 19, Indicator::kCorner) {
  // A failed call must not leave the last duel's answer standing.
  MatchDatas::SetIsSystemLost(false);
}

RequestGetMatchDoubleReward::RequestGetMatchDoubleReward(int matchId) : ServerCall(0, 22) {
  // Sent as text, `"42"`, where RequestQuitMatch sends the number 42.
  appendParam("matchId", std::to_string(matchId));
}

void RequestGameBalance::Start(OnSuccess onSuccess) {
  // A replay is settled on the device even when online, so watching one sends no result to the
  // server.
  if (IsOnline() && MatchDatas::Instance().matchType != protobuf::GameReplay)
    return Request(onSuccess);
  // The result is turned into bytes because doRequest's wrapper decodes bytes, whether they come
  // from the server or from here. The callback runs before Start returns, with no checks, no
  // indicator and no OnRequestComplete.
  onSuccess(CommonTool::GetBytesFromObj(SettleLocally(GetRequestData())));
}

void RequestMatchStart::Start(OnSuccess onSuccess) {
  // Offline, the callback runs at once with empty bytes and counts as a success, whereas an empty
  // reply from the server would not reach it.
  IsOnline() ? Request(onSuccess) : onSuccess("");
}

void RequestQuitMatch::Start(OnSuccess onSuccess) {
  IsOnline() ? Request(onSuccess) : onSuccess("");
}

void RequestUploadMatchReplay::processVexaException(const std::string& errCode,
                                                    const std::string&) {
  // Stays until the user answers it, where the base would flash the code for half a second.
  MessageBox::ShowMessageBox(errCode, 1);
}

}  // namespace soccer
