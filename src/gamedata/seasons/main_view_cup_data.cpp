/*
 * Runs a pure knockout season: NewSeason pairs the drawn teams at once, and each NextMatch plays
 * one leg through the base class, which also pairs the winners, then saves.
 */
#include "gamedata/seasons/main_view_cup_data.h"

#include "engine/core/runtime.h"
#include "foundation/vorm_debug.h"

namespace soccer {

MainViewCUPData& MainViewCUPData::Instance() { return engine::Single<MainViewCUPData>(); }

std::filesystem::path MainViewCUPData::ArchivePath() const { return UserArchive("cupMatch"); }

void MainViewCUPData::NewSeason(bool isLotteryMode) {
  const std::vector<Team> teams = DrawTeams();
  globalMatchDatas = engine::MakeShared<Record>();
  // With one leg a tie, each match played ends a stage.
  globalMatchDatas->set_knockneedround(1);
  globalMatchDatas->set_islottery(isLotteryMode);
  // Needs the new record in place, since the ties are written into it: 16 teams make 8.
  BeginKnockoutStage(protobuf::KNOCKOUT_1_16, teams);
  SaveProgress();
}

void MainViewCUPData::NextMatch(int mScore, int oScore) {
  VormDebug::LogError("{}:{}", mScore, oScore);
  Record& season = *globalMatchDatas;
  if (season.currtype() == protobuf::CHAMPSHIPS) {
    // The cup is decided: nothing is played, and the stage's count of legs starts again.
    season.set_knockround(0);
  } else {
    PlayKnockoutLeg(mScore, oScore);
    // Read again because the leg may have been the final, which moves the stage to CHAMPSHIPS.
    if (season.currtype() == protobuf::CHAMPSHIPS) {
      VormDebug::Log("杯赛冠军:{}", season.champshipsname());
    }
  }
  season.set_ismatchstart(false);
  SaveProgress();
}

}  // namespace soccer
