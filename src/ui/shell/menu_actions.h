#pragma once

#include "foundation/vocabulary.h"

// What several menu buttons do alike.
namespace soccer {

// Opens a page over the present tab.
void OpenFromTab(std::string_view key);
// The page that is in front opens another over itself.
void OpenFromFrontPage(std::string_view key);

bool HasFullSquad();
// Whether the squad can field a side. If not, a box with that many buttons says so, and its first
// leads from the page in front to team creation.
bool RequireFullSquad(int buttonCount = 2);
// Whether the user is logged in. If not, a box asks them to.
bool RequireLogin();

// The team page, or team creation for a short squad and in the tutorial.
std::string MyTeamPageKey();

// Whether this build has a store page to rate the game on, or a reason to give why not.
bool CanRateGame();
void RateGame();

}  // namespace soccer
