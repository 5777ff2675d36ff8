#pragma once

#include <string>

#include "foundation/vocabulary.h"

// The widgets of the toolkit that a match uses. Message boxes take a text key.
namespace soccer {

// One button.
void ShowMatchNotice(const std::string& key, Action<> onClose = nullptr);
// Two buttons, of which the first says yes.
void AskMatchQuestion(const std::string& key, Action<> onYes);
// The spinner that stays until the match's own screens replace the menus.
void ShowMatchLoading();
// Dresses the badge widget on that object.
void ShowTeamBadge(Ref<Object> badge, const std::string& icon, const std::string& frame);

}  // namespace soccer
