#pragma once

#include "engine/platform/preferences.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/user_global_info.h"
#include "support/game.h"

// Short cuts to the menus, for a game that started empty:
//
//   Game game({.start = Start::kEmpty, .server = true});
//   LogInAsGuest(game);  // of "support/account.h"; without it, the offline profile
//   const auto shop = OpenPage<MainViewShopList>(game, kShopListWindow);
namespace soccer::test {

// For the user whose profile is loaded: the tutorials and the pages' own tours.
inline void SkipTutorials() {
  engine::Preferences& saved = engine::Preferences::Current();
  saved.SetInt(LocalCacheKeys::UserKey(LocalCacheKeys::NewbeeGuideProgress), 317);
  saved.SetInt(LocalCacheKeys::UserKey(LocalCacheKeys::NewbeeGuideProgressForSteam), 5);
  saved.SetInt(LocalCacheKeys::UserKey("TextGuideShow_"), -1);
}

// Opens the main menu on its home tab, unless it is open: no tutorial, no daily reward.
inline void OpenMenu(Game& game) {
  if (game.IsOpen(kMainMenuWindow)) return;
  SkipTutorials();
  UserGlobalInfo::Instance().isDailyFirstLogin = false;
  game.Open(kMainMenuWindow);
}

// Opens a page over the home tab as a button would, and waits until it has slid in.
template <class T = WndBase>
Ref<T> OpenPage(Game& game, std::string_view key, const WindowArg& param = {}) {
  OpenMenu(game);
  ZOR_UIManager::SendMessageToWindow(kMainMenuWindow, WndMessaeID::WndMessage_主页进入下一级页面,
                                     {key, nullptr, param});
  game.RunUntil(
      [&] { return game.IsOpen(key) && !ZOR_UIManager::Instance().GetIsBlockAllButton(); },
      Game::kPatience);
  return ZOR_UIManager::FindWindow(key).As<T>();
}

}  // namespace soccer::test
