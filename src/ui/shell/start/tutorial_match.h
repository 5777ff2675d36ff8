#pragma once

namespace soccer::GameCommonTool {

// Loads a new user's first match, a lent team against the weakest bots, with no screen before it.
void GotoNewbeeFirstMatch();

}  // namespace soccer::GameCommonTool
