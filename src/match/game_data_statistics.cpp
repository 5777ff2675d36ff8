/*
 * Counts what happens in a match and turns the counters into one table at the end. Events,
 * achievements and item uses are added while the match runs; the table joins them with the score
 * and setup read from the running match. Building it also reports the result to analytics and then
 * empties the counters, so the director must still exist at that moment and a second call would
 * find no counts.
 */
#include "match/game_data_statistics.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "actors/actor_controller_ex.h"
#include "foundation/analytics.h"
#include "gamedata/const_value.h"
#include "gamedata/match_datas.h"
#include "gamedata/user_global_info.h"
#include "match/main_view_choice_player_datas.h"
#include "match/match_manager.h"

namespace soccer {
namespace {

using Json = nlohmann::ordered_json;

// Ends the recursion of the template below. It has to be declared first, as a call with a plain
// int would not find it otherwise.
Json Tabulate(int count) { return count; }

// Nested maps become nested objects: {5: {1: 2}} gives {"5": {"1": 2}}. Keys are added in numeric
// order and the ordered type keeps it, so "9" comes before "10".
template <class Key, class Value>
Json Tabulate(const std::map<Key, Value>& entries) {
  Json table = Json::object();
  for (const auto& [key, value] : entries) table[std::to_string(key)] = Tabulate(value);
  return table;
}

}  // namespace

GameDataStatistics& GameDataStatistics::Instance() { return engine::Single<GameDataStatistics>(); }

// The player has to be in the running match, since the side is read from the actor. Two events of
// the user's players and one of an opponent leave 2 in the team's counter and 3 in the overall
// one.
void GameDataStatistics::addData(uint64_t playerID, protobuf::Enum_MatchDataType type) {
  const MatchManager& match = MatchManager::Instance();
  if (match.Player(playerID)->isRedTeam == match.IsMeRedTeam) {
    ++myPlayersMatchDataDict[playerID][type];
    ++myTeamMatchDataDict[type];
  }
  ++allMatchDataDict[type];
}

void GameDataStatistics::AppendAchievement(int achievementID) {
  achievementIds.push_back(achievementID);
}

void GameDataStatistics::IncrementPropUseCount(uint64_t recordID) { ++dictPropUseCount[recordID]; }

void GameDataStatistics::clearData() { *this = {}; }

Json GameDataStatistics::toHashTable() {
  const MatchManager& match = MatchManager::Instance();
  const MatchDatas& setup = MatchDatas::Instance();
  const int mine = match.ScoreOf(match.IsMeRedTeam);
  const int theirs = match.ScoreOf(!match.IsMeRedTeam);

  Json table;
  table["allData"] = Tabulate(allMatchDataDict);
  table["myPlayerData"] = Tabulate(myPlayersMatchDataDict);
  table["myTeamData"] = Tabulate(myTeamMatchDataDict);
  table["mScore"] = mine;
  table["oScore"] = theirs;
  table["startTime"] = UserGlobalInfo::Instance().lastMatchStartTime;
  table["difficultyLv"] = static_cast<int>(MatchManager::aiLevel());
  // The braces turn the bool into a number, so the table holds 0 or 1 instead of false or true.
  table["isOnline"] = int{MatchManager::IsOnlineGame()};
  table["matchId"] = setup.matchId;
  table["userId"] = setup.oppoUserId;
  // The next three keys are conditional: a reader of the table must expect them to be absent.
  if (setup.matchType == protobuf::CareerMatch) table["careerId"] = setup.careerCheckPointId;
  if (setup.matchType == protobuf::FREE_KICK) table["isSystemLost"] = int{setup.isSystemLost};
  if (!achievementIds.empty()) table["achieveIds"] = achievementIds;
  table["isHome"] = int{!match.IsMeRedTeam};
  table["isLottery"] = int{setup.isLotteryMode};
  table["oAbility"] = MainViewChoicePlayerDatas::Instance().oppoAbility;
  table["attackProp"] = Tabulate(dictPropUseCount);

  // Comes before the clearing because it still looks through achievementIds.
  ReportResult(mine - theirs);
  clearData();
  return table;
}

void GameDataStatistics::ReportResult(int goalDifference) const {
  GA_Manager::Event("ScoreDeltaInFirstMatch", std::to_string(goalDifference));
  GA_Manager::Event(goalDifference > 0   ? "Win_AI"
                    : goalDifference < 0 ? "LoseAI_Hard"
                                         : "DrawAI",
                    "");

  const ConstValue& constants = ConstValue::Instance();
  const std::pair<int, const char*> titles[] = {
      {constants.i_achievement_联赛冠军, "LeagueChampions"},
      {constants.i_achievement_冠军联赛冠军, "ChampionsLeagueChampions"},
      {constants.i_achievement_杯赛冠军, "CupChampions"},
  };
  for (const auto& [id, event] : titles) {
    // An achievement that was added twice still sends its event once.
    if (std::ranges::count(achievementIds, id) > 0) GA_Manager::Event(event, "");
  }
}

}  // namespace soccer
