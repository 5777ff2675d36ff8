#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ordered_map.h"
#include "net/protobuf/team.h"
#include "proto/competitions.pb.h"

namespace soccer {

// There is no saved season, or none that can be read. Pages answer by offering a new one.
class NoSeason : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A season against bots, simulated on this device and kept in two files: its record and the bot
// teams it was drawn from. In every score the user's goals (mScore) come first.
class MainViewMatchDataBase {
 public:
  using Record = protobuf::CHAMPIONS_LEAGUE_GROUP_MATCHES_ALL_DATAS;
  using Stage = protobuf::ENUM_CHAMPIONS_EES_TYPE;
  using Tie = protobuf::CHAMPIONS_KNOCK_OUT_MATCHS_TEAM;
  using Team = protobuf::ChampionsLeagueGroupMatchesTeam;

  static constexpr int winPoints = 3;
  static constexpr int drawPoints = 1;
  static constexpr int kBotsInSeason = 15;

  virtual ~MainViewMatchDataBase() = default;

  // The current user's file for this competition.
  virtual std::filesystem::path ArchivePath() const = 0;

  virtual void SaveProgress();
  // Throws NoSeason; the paths are set all the same, and a new season is saved there.
  virtual void LoadProgress(const std::filesystem::path& path);
  // Marks a match as under way, so that abandoning it can be noticed.
  virtual void MatchStart();
  virtual void MatchEnd(int mScore, int oScore);
  virtual bool IsFinal();
  virtual void FindMyNextOppoUserId();
  // Needs the bots: call LoadOnlineBots first.
  virtual void NewSeason(bool isLotteryMode) = 0;
  // Records the user's result, simulates the rest of the round and saves.
  virtual void NextMatch(int mScore, int oScore) = 0;

  void LoadBotsDB();
  // Refills the bot file from the server, or from the packed teams when offline. onDown is not
  // called if the server fails.
  void LoadOnlineBots(std::function<void()> onDown);
  // Ids of distinct bots in random order. Throws when there are too few.
  std::vector<int> GetRandomPlayers(int size) const;

  // Whether this score at full time leaves the tie level.
  bool NeedExtraMatch(int mScore, int oScore);
  // Plays one leg of every tie of the stage.
  void KnockMatchAdvance(Stage type, int mScore, int oScore);
  static bool IsLeftWin(const Tie& tie);
  // The user's tie while its second leg is to be played, otherwise null.
  const Tie* GetFirstRoundScore();
  // Into table order: points, goal difference, away goals.
  static void GroupTeamSort(google::protobuf::RepeatedPtrField<Team>& teams);

  void ClearGlobalData();
  const engine::Shared<Record>& GetGlobalMatchData() const { return globalMatchDatas; }
  const auto& GetBotsDict() const { return botsDict; }
  const auto& GetBotsTeamAbilityDict() const { return botsTeamAbilityDict; }
  const auto& GetBotsAttackPropLevelDict() const { return botsAttackPropInfo; }

 protected:
  static std::filesystem::path UserArchive(std::string_view competition);

  // Takes over the season file's content, or throws DecodeError.
  virtual void ReadRecord(const std::string& bytes);
  // Keeps a season that cannot be read beside its place, and tells the player so.
  void SetAsideDamaged();

  // The user at a random place among the bots, though never the last.
  std::vector<Team> DrawTeams() const;
  // Pairs the teams off in their order.
  void BeginKnockoutStage(Stage stage, const std::vector<Team>& teams);
  // Plays a leg of the current knockout stage and, after its last, pairs the winners.
  void PlayKnockoutLeg(int mScore, int oScore);

  std::filesystem::path archiveFile;
  std::filesystem::path archiveDBFile;
  engine::Shared<Record> globalMatchDatas;

 private:
  static Tie MakeTie(const Team& left, const Team& right);
  Record& LoadedRecord();
  const Tie* MyTie() const;
  Team TeamEntry(int userId) const;
  void TakeBots(const std::string& bytes);
  void LogBotsLoaded() const;

  engine::OrderedMap<int, engine::Shared<UserTeamInfo>> botsDict;
  engine::OrderedMap<int, int> botsTeamAbilityDict;
  engine::OrderedMap<int, protobuf::UserAttackPropLevel> botsAttackPropInfo;
};

}  // namespace soccer
