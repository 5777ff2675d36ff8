#pragma once

#include <string>
#include <vector>

#include "support/game.h"

namespace soccer::test {

// One line for each visible label, button or player figure that a piece of the tutorial or a
// notice lies over, and for each two such pieces that overlap: the tutorial's tip, its highlight
// frame and its skip button (or key hint), the match tips' bubbles, the top-right notice and the
// free-kick duel's line. That line hides what its letters lie on, and the players, each by the box
// round his body as the camera shows it, and the goals' mouths count as figures for it. Texts
// count by their ink, so a label's empty margins may be covered; a button when half of it is;
// a figure by its middle, above its feet. The highlight's frame counts only over texts other than
// the framed control's own, and the tip's tail may reach into it. `allowed` names more targets
// that may be covered, as `Game` names them.
//
//   EXPECT_THAT(CoveredByGuide(game), testing::IsEmpty());
std::vector<std::string> CoveredByGuide(Game& game, const std::vector<std::string>& allowed = {});

// The label of the first button that the tutorial tip's tail points at, along the line from the
// tail's middle through its point; empty when it points at none, or no tip is up.
//
//   EXPECT_EQ(TipPointsAt(game), "Ready");
std::string TipPointsAt(Game& game);

}  // namespace soccer::test
