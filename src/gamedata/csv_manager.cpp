/*
 * Picks the main-menu tabs by testing login state, server and edition in a fixed order, where the
 * first match wins.
 */
#include "gamedata/csv_manager.h"

#include "foundation/game_preferences.h"
#include "gamedata/user_global_info.h"

namespace soccer::CSVManager {

MainMenuSet ChooseMainMenuSet(bool isIpv6Server) {
  const GamePreferences& build = GamePreferences::Instance();
  const bool desktop = build.IsDesktop();
  const bool online = UserGlobalInfo::Instance().IsOnlineMode();
  // Desktop passes on without a login because it has an offline set further down.
  if (!online && !desktop) return MainMenuSet::kOffline;
  if (isIpv6Server) return desktop ? MainMenuSet::kDesktopIpv6 : MainMenuSet::kIpv6;
  if (build.isFakeReviewForIOS) return MainMenuSet::kStoreReview;
  if (!desktop) return MainMenuSet::kStandard;
  return online ? MainMenuSet::kDesktop : MainMenuSet::kDesktopOffline;
}

}  // namespace soccer::CSVManager
