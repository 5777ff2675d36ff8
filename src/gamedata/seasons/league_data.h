#pragma once

#include "gamedata/seasons/main_view_match_data_base.h"

namespace soccer {

// A row of the league table. There are no draws: a drawn match is the user's loss.
struct TeamRanking {
  int userId = 0;
  int winCount = 0;
  int lostCount = 0;
};

// The league's record, saved as JSON under these names.
struct MainViewSavedMatchData {
  std::vector<int> allBotId;             // the opponent of each round
  std::vector<TeamRanking> outComeList;  // the table, best first
  std::vector<bool> winStatus;           // for each round played
  std::vector<std::string> scoreList;    // likewise: "2-1"
  std::vector<bool> homeAwaryList;       // for each round: at home
  bool isMatchStart = false;
  bool isHome = true;
  int nextOppoId = 0;  // 0 once the season is over
  bool isLottery = false;
};

// The league: the user meets every bot at home and away.
class LEAGUEData : public MainViewMatchDataBase {
 public:
  static LEAGUEData& Instance();

  std::filesystem::path ArchivePath() const override;
  void SaveProgress() override;
  void MatchStart() override;
  void MatchEnd(int mScore, int oScore) override;
  // Here: every round has been played.
  bool IsFinal() override;
  void FindMyNextOppoUserId() override;
  void NewSeason(bool isLotteryMode) override;
  void NextMatch(int mScore, int oScore) override;

  // Rounds played so far.
  int currRound() const;
  bool IsMeChampions() const;
  MainViewSavedMatchData& GetSavedMatchData() { return savedMatchData; }

 private:
  void ReadRecord(const std::string& text) override;

  MainViewSavedMatchData savedMatchData;
};

}  // namespace soccer
