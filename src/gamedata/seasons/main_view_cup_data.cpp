#include "gamedata/seasons/main_view_cup_data.h"

#include "engine/core/runtime.h"

namespace soccer {

MainViewCUPData& MainViewCUPData::Instance() { return engine::Single<MainViewCUPData>(); }

std::filesystem::path MainViewCUPData::ArchivePath() const { return UserArchive("cupMatch"); }

void MainViewCUPData::NewSeason(bool isLotteryMode) {
  const std::vector<Team> teams = DrawTeams();
  globalMatchDatas = engine::MakeShared<Record>();
  globalMatchDatas->set_knockneedround(1);
  globalMatchDatas->set_islottery(isLotteryMode);
  BeginKnockoutStage(protobuf::KNOCKOUT_1_16, teams);
  SaveProgress();
}

void MainViewCUPData::NextMatch(int mScore, int oScore) {
  PlayKnockoutLeg(mScore, oScore);
  globalMatchDatas->set_ismatchstart(false);
  SaveProgress();
}

}  // namespace soccer
