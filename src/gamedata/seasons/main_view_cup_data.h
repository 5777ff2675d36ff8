#pragma once

#include "gamedata/seasons/main_view_match_data_base.h"

namespace soccer {

// The cup: sixteen teams, one leg a tie.
class MainViewCUPData : public MainViewMatchDataBase {
 public:
  static MainViewCUPData& Instance();

  std::filesystem::path ArchivePath() const override;
  void NewSeason(bool isLotteryMode) override;
  void NextMatch(int mScore, int oScore) override;
};

}  // namespace soccer
