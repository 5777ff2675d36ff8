#include "support/match.h"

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

}  // namespace soccer::test
