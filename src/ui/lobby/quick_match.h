#pragma once

#include "foundation/vocabulary.h"

namespace soccer {

class PagePanelBase;

// The ways into a match against people, which the desktop home page and the online pages share.
// Each sets the match up, chooses its back end and hands over to `MainViewOnlinePlayDatas`.
namespace QuickMatch {

// What a quick-match button does: refuses while a search runs, else opens the matching dialog,
// whose button runs `QuickGame`.
void OfferQuickGame(Ref<PagePanelBase> page);
// Checks the squad and the escape penalty, whose countdown runs on `page`, and searches.
void QuickGame(Ref<PagePanelBase> page);

// What a free-kick duel's button does: refuses while a search runs or without the stake, else runs
// `FREE_KICKMaking`.
void OfferFreeKickDuel();
void FREE_KICKMaking();

void LocalCreateGame();
void LocalJoinGame();
void BluetoothCreateGame();
void BluetoothJoinGame();

// A platform's own matchmaking, for a build that has made such a back end current.
void QuickGameCenter();
void QuickGameCenter2V2();

// Sets the match's player type. False, and nothing changed, unless `players` is 2 or 3.
bool SetPlayersASide(int players);

}  // namespace QuickMatch
}  // namespace soccer
