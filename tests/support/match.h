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
// Holds the score of the current match there, and winds its clock on through each half, until
// `done`.
void PlayOut(Game& game, int mine, int theirs,
             const std::function<bool()>& done = sim::IsMatchOver);

}  // namespace soccer::test
