#pragma once

#include "gamedata/seasons/main_view_match_data_base.h"

namespace soccer {

// The champions league: four groups of four, then ties of two legs and a single final.
class MainViewChampionsLeagueData : public MainViewMatchDataBase {
 public:
  static MainViewChampionsLeagueData& Instance();

  std::filesystem::path ArchivePath() const override;
  void NewSeason(bool isLotteryMode) override;
  void NextMatch(int mScore, int oScore) override;
  void FindMyNextOppoUserId() override;

  int GroupRoundsPlayed() const;

 private:
  void PlayGroupRound(int mScore, int oScore);
  void EndGroupStage();
};

}  // namespace soccer
