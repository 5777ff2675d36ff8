#pragma once

#include "sim/match_plan.h"
#include "support/game.h"

namespace soccer::test {

using sim::MatchPlan;

// Starts an offline match without the menus and runs it to the first whistle. The user plays in
// blue and kicks off:
//
//   Game game({.start = Start::kEmpty});
//   KickOff(game);                                           // or, for a match to look at,
//   KickOff(game, {.user_plays = false, .screens = false});
Game& KickOff(Game& game, const MatchPlan& plan = {});
// The same between two games, joined by a link with that delay each way. The host plays in blue.
void KickOff(Game& host, Game& guest, Game::Duration delay, MatchPlan plan = {});

}  // namespace soccer::test
