#include "support/match.h"

#include "match/match_manager.h"
#include "sim/memory_link.h"

namespace soccer::test {

Game& KickOff(Game& game, const MatchPlan& plan) {
  game.MakeCurrent();
  sim::StartOfflineMatch(plan);
  return game.RunUntil(sim::HasKickedOff);
}

void KickOff(Game& host, Game& guest, Game::Duration delay, MatchPlan plan) {
  plan.type = plan.type == protobuf::FREE_KICK ? protobuf::FREE_KICKVsRealPeople : protobuf::ONLINE;
  const auto wire = std::make_shared<sim::Wire>(delay.count());
  guest.MakeCurrent();
  sim::StartOnlineMatch(plan, wire, false);
  host.MakeCurrent();
  sim::StartOnlineMatch(plan, wire, true);
  host.RunUntil(sim::HasKickedOff);
}

void PlayOut(Game& game, int mine, int theirs, const std::function<bool()>& done) {
  game.RunUntil(
      [&] {
        if (done()) return true;
        MatchManager& match = MatchManager::Instance();
        match.SetScore(mine, match.IsMeRedTeam);
        match.SetScore(theirs, !match.IsMeRedTeam);
        TimeManager& clock = match.timeManager;
        if (match.matchState == ENUM_MATCH_STATE::matching &&
            clock.f_currentMatchTime < clock.f_endTimeSeconds) {
          clock.SetCurrentMatchTime(clock.f_endTimeSeconds);
        }
        return false;
      },
      180s);
}

}  // namespace soccer::test
