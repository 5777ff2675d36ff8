#pragma once

#include "proto/squad.pb.h"
#include "ui/match/tutorial/guide_progress.h"
#include "ui/team/cards/player_card.h"

// What several of the squad's windows do to a player. Each applies the server's reply to the
// profile whether or not its window is still there.
namespace soccer {

// Asks; then closes the dialog and releases him.
void OfferRelease(Ref<PopPanelBase> dialog, uint64_t playerId);

// Empties the record's boost items and redraws the card, without telling the server.
void StripBoosts(const SharedPlayer& player, Ref<MainViewUIShowPlayerInfo> card);
// The same, and tells it.
void TakeOffBoosts(const SharedPlayer& player, Ref<MainViewUIShowPlayerInfo> card,
                   Action<> onReply = {});

// Closes every dialog.
void GoToEquipment(Ref<MainViewUIShowPlayerInfo> card);

void TakeCoins(const protobuf::AddSoccerPlayerResult& reply);
void TakeAchievements(const protobuf::AddSoccerPlayerResult& reply);

// A tutorial step whose highlight closes the overlay and presses the button.
void GuideToButton(Ref<Button> button, Enum_GuideProgress step, Enum_TextPosType tip,
                   bool removeEarlier = true);
// Points at a dialog's equipment button if the tutorial has got that far.
void GuideToEquipment(Ref<Button> button, bool removeEarlier);

}  // namespace soccer
