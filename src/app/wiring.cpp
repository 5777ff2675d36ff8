#include "app/wiring.h"

#include "gamedata/game_data_host.h"
#include "match/game_data_statistics.h"
#include "match/match_manager.h"

namespace soccer {
namespace {

class GameHost final : public GameDataHost {
 public:
  bool IsReplayRunning() override {
    const Ref<MatchManager> match = MatchManager::Existing();
    return match && match->recordReplayManager.IsReplayGame;
  }

  void CountPropUse(uint64_t recordId) override {
    GameDataStatistics::Instance().IncrementPropUseCount(recordId);
  }
};

}  // namespace

void WireLayers() { GameDataHost::Install(std::make_unique<GameHost>()); }

}  // namespace soccer
