/*
 * Runs a league season in which the user meets each bot twice, kept as one JSON record. NewSeason
 * draws the bots, lays out the schedule and the table, and saves. After each match MatchEnd passes
 * the score to NextMatch, which adds the user's result, gives the other teams random ones, sorts
 * the table and saves. The current round is not stored but counted from the results, so winStatus
 * and the table must grow in step. The inherited LoadProgress comes back through ReadRecord.
 */
#include "gamedata/seasons/league_data.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/runtime.h"
#include "engine/platform/files.h"
#include "foundation/vorm_debug.h"
#include "gamedata/const_value.h"
#include "gamedata/shop_datas.h"
#include "gamedata/user_global_info.h"
#include "net/protobuf/codec.h"

namespace soccer {
namespace {

using Json = nlohmann::ordered_json;

int MyId() { return UserGlobalInfo::Instance().myUserId; }

Json ToJson(const MainViewSavedMatchData& season) {
  Json table = Json::array();
  for (const TeamRanking& row : season.outComeList) {
    table.push_back(
        {{"userId", row.userId}, {"winCount", row.winCount}, {"lostCount", row.lostCount}});
  }
  return {{"allBotId", season.allBotId},
          {"outComeList", table},
          {"winStatus", season.winStatus},
          {"scoreList", season.scoreList},
          {"homeAwaryList", season.homeAwaryList},
          {"isMatchStart", season.isMatchStart},
          {"isHome", season.isHome},
          {"nextOppoId", season.nextOppoId},
          {"isLottery", season.isLottery}};
}

// A missing key or a wrong type throws a Json::exception, which ReadRecord turns into DecodeError.
// A field added here in the same way makes saves without it unreadable.
MainViewSavedMatchData FromJson(const Json& json) {
  MainViewSavedMatchData season;
  for (const Json& row : json.at("outComeList")) {
    season.outComeList.push_back({row.at("userId"), row.at("winCount"), row.at("lostCount")});
  }
  json.at("allBotId").get_to(season.allBotId);
  json.at("winStatus").get_to(season.winStatus);
  json.at("scoreList").get_to(season.scoreList);
  json.at("homeAwaryList").get_to(season.homeAwaryList);
  json.at("isMatchStart").get_to(season.isMatchStart);
  json.at("isHome").get_to(season.isHome);
  json.at("nextOppoId").get_to(season.nextOppoId);
  json.at("isLottery").get_to(season.isLottery);
  return season;
}

}  // namespace

LEAGUEData& LEAGUEData::Instance() { return engine::Single<LEAGUEData>(); }

std::filesystem::path LEAGUEData::ArchivePath() const { return UserArchive("leagueMatch"); }

void LEAGUEData::SaveProgress() {
  const std::string text = ToJson(savedMatchData).dump();
  VormDebug::Log("{}", text);
  engine::WriteFileAtomically(archiveFile, text);
}

void LEAGUEData::ReadRecord(const std::string& text) {
  VormDebug::Log("{}", text);
  // Filled and checked apart, so a bad file leaves savedMatchData as it was.
  MainViewSavedMatchData season;
  try {
    season = FromJson(Json::parse(text));
  } catch (const Json::exception& error) {
    throw DecodeError(error.what());
  }
  const auto isKnown = [this](int id) { return GetBotsDict().contains(id); };
  // currRound and IsMeChampions read row 0, so the table must not be empty. One round number
  // indexes both schedule lists, so their lengths must match.
  if (season.outComeList.empty() || season.homeAwaryList.size() != season.allBotId.size() ||
      !std::ranges::all_of(season.allBotId, isKnown)) {
    throw DecodeError("The schedule does not fit the teams");
  }
  savedMatchData = std::move(season);
}

void LEAGUEData::MatchStart() {
  savedMatchData.isMatchStart = true;
  SaveProgress();
}

void LEAGUEData::MatchEnd(int mScore, int oScore) { NextMatch(mScore, oScore); }

// A round gives each row one win or one loss, so any row would do: 3 wins and 1 loss mean 4
// rounds.
int LEAGUEData::currRound() const {
  const TeamRanking& leader = savedMatchData.outComeList.at(0);
  return leader.winCount + leader.lostCount;
}

bool LEAGUEData::IsFinal() { return currRound() >= std::ssize(savedMatchData.allBotId); }

bool LEAGUEData::IsMeChampions() const { return savedMatchData.outComeList.at(0).userId == MyId(); }

// Without the guard, at would throw after the last round, when currRound equals the schedule's
// length. isHome then keeps its old value. Nothing is saved here.
void LEAGUEData::FindMyNextOppoUserId() {
  savedMatchData.nextOppoId = 0;
  if (IsFinal()) return;
  savedMatchData.isHome = savedMatchData.homeAwaryList.at(currRound());
  savedMatchData.nextOppoId = savedMatchData.allBotId.at(currRound());
}

void LEAGUEData::NewSeason(bool isLotteryMode) {
  const UserGlobalInfo& user = UserGlobalInfo::Instance();
  std::vector<int> bots = user.IsOnlineMode()
                              ? GetRandomPlayers(kBotsInSeason)
                              : ShopDatas::getRandomPlayers(
                                    ConstValue::Instance().leagueMatchTeams - 1, user.teamAbility);

  MainViewSavedMatchData& season = savedMatchData = {};
  season.isLottery = isLotteryMode;
  season.outComeList.push_back({.userId = user.myUserId});
  for (const int id : bots) season.outComeList.push_back({.userId = id});

  engine::GameRandom().Shuffle(bots);
  // The second leg repeats the order with the venues swapped: for three bots the home flags run
  // true, false, true, then false, true, false.
  for (const bool firstLeg : {true, false}) {
    for (size_t i = 0; i < bots.size(); ++i) {
      season.allBotId.push_back(bots[i]);
      season.homeAwaryList.push_back((i % 2 == 0) == firstLeg);
    }
  }
  SaveProgress();
}

void LEAGUEData::NextMatch(int mScore, int oScore) {
  MainViewSavedMatchData& season = savedMatchData;
  // After 4 results the opponent is allBotId[4], so this must be read before winStatus grows. Once
  // the schedule is used up, at throws before anything has changed.
  const int opponent = season.allBotId.at(season.winStatus.size());
  VormDebug::Log("当前对手ID：{}", opponent);
  const bool won = mScore > oScore;
  season.winStatus.push_back(won);
  season.scoreList.push_back(fmt::format("{}-{}", mScore, oScore));

  // The other teams draw their results from a bag of as many wins as losses.
  std::vector<int> bag(season.allBotId.size());
  // With 15 bots the bag holds 30 slips, 15 of them wins. The user and the opponent draw none, so
  // 14 are used.
  std::fill_n(bag.begin(), bag.size() / 2, 1);
  engine::GameRandom().Shuffle(bag);
  size_t drawn = 0;
  for (TeamRanking& row : season.outComeList) {
    const bool wins = row.userId == MyId()     ? won
                      : row.userId == opponent ? !won
                                               : bag.at(drawn++) == 1;
    ++(wins ? row.winCount : row.lostCount);
  }
  // Equal wins keep their earlier order: a team that climbs from 2 wins to 3 stays below one
  // already there.
  std::ranges::stable_sort(season.outComeList, std::greater(), &TeamRanking::winCount);

  season.isMatchStart = false;
  SaveProgress();
}

}  // namespace soccer
