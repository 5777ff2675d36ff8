#pragma once

#include "foundation/vocabulary.h"

namespace soccer {

class PagePanelBase;

// The ways into the game server's matchmaking, which the desktop home page and the online pages
// share. `page` is the page that asks: team creation opens over it, and a countdown ends with it.
namespace QuickMatch {

// What a quick-match button does: refuses while a search runs, else opens the matching dialog from
// `worldFrom`, whose button runs `QuickGame`.
void OfferQuickGame(Ref<PagePanelBase> page, Vec3 worldFrom);
// Checks the squad and the escape penalty, sets the match up from the saved choices, and searches.
void QuickGame(Ref<PagePanelBase> page);

// What a free-kick duel's button does: refuses while a search runs or without the stake, else runs
// `FREE_KICKMaking`.
void OfferFreeKickDuel(Ref<PagePanelBase> page);
void FREE_KICKMaking(Ref<PagePanelBase> page);

}  // namespace QuickMatch
}  // namespace soccer
