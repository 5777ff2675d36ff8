#pragma once

#include <optional>

#include "foundation/vocabulary.h"
#include "net/protobuf/team.h"

namespace soccer {

class PagePanelBase;

// A match against the computer, as every offline mode sets it up. The match type and prop mode are
// the caller's to set in `MatchDatas`.
//
//   OfflineMatch{.bot = team, .isHome = false}.OpenLineup(*this);
struct OfflineMatch {
  // Goes offline, enters both sides and opens the line-up page after `from`, or in its place.
  void OpenLineup(PagePanelBase& from, bool replacePage = false) const;
  // The first two alone, for a caller that opens the page itself.
  void EnterSides() const;

  Shared<UserTeamInfo> bot;
  bool isHome = true;  // the user plays in blue, on his own ground
  // By default those of the packed team with the bot's id, or else all at level 1.
  std::optional<protobuf::UserAttackPropLevel> propLevels = {};
  // By default the bot's own.
  std::optional<int> botAbility = {};
  std::optional<int> botCourtLevel = {};
  std::optional<int> botUserId = {};
};

}  // namespace soccer
