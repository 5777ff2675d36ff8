/*
 * Gives the menu's buttons their common steps: opening a page by message, checking the squad or
 * the login, and rating the game. The two Require functions do not wait for the user: they put up
 * a message box and return false at once, so a caller has to stop on false.
 */
#include "ui/shell/menu_actions.h"

#include "engine/platform/machine.h"
#include "foundation/analytics.h"
#include "foundation/game_preferences.h"
#include "foundation/tools/menu_tools.h"
#include "gamedata/const_value.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/user_global_info.h"
#include "net/servercalls/http_request_base.h"
#include "ui/match/tutorial/newbee_guide.h"
#include "ui/shell/page_keys.h"
#include "ui/toolkit/ui.h"

namespace soccer {

void OpenFromTab(std::string_view key) {
  SendToMainMenu(WndMessaeID::WndMessage_主页进入下一级页面, {key});
}

void OpenFromFrontPage(std::string_view key) {
  SendToMainMenu(WndMessaeID::WndMessage_次页进入下一级页面, {key});
}

bool HasFullSquad() {
  return std::ssize(UserGlobalInfo::Instance().userTeamInfo.players) >=
         ConstValue::Instance().soccer_need_player_num;
}

bool RequireFullSquad(int buttonCount) {
  if (HasFullSquad()) return true;
  MessageBox::ShowMessageBox(
      {"球员不足前往创建", std::to_string(ConstValue::Instance().soccer_need_player_num)},
      buttonCount)
      ->SetContentAlignment(engine::Align::kLeft)
      ->SetButtonEvent(1, [] { OpenFromFrontPage(PageKeys::kCreateTeam); });
  return false;
}

bool RequireLogin() {
  try {
    // checkNeedOnline refuses by throwing NeedsLogin, which becomes false here; an exception of
    // another type still reaches the caller.
    GameCommonTool::checkNeedOnline();
    return true;
  } catch (const NeedsLogin& refusal) {
    // Offline for a reason that logging in again would not mend.
    if (const std::string& server = *HttpRequestBase::UNTRUSTED_SERVER; !server.empty()) {
      MessageBox::ShowMessageBox(std::vector<std::string>{"offline_untrusted", server})
          ->SetTitle("certificate_refused");
    } else {
      MessageBox::ShowMessageBox(refusal.what());
    }
    return false;
  }
}

// Call this only when the page is about to open, for it can move the tutorial on. At
// GUIDE_MAIN_MENU_MY_TEAM it returns team creation even for a full squad; the next call finds the
// new step and goes by the squad alone.
std::string MyTeamPageKey() {
  UserGlobalInfo& user = UserGlobalInfo::Instance();
  if (user.getNewbeeGuideProgress() ==
      static_cast<int>(Enum_GuideProgress::GUIDE_MAIN_MENU_MY_TEAM)) {
    user.setNewbeeGuideProgress(
        static_cast<int>(Enum_GuideProgress::GUIDE_HOME_PAGE_CREATE_PLAYER));
    return PageKeys::kCreateTeam;
  }
  return HasFullSquad() ? kMyTeamWindow : PageKeys::kCreateTeam;
}

bool CanRateGame() {
  return GamePreferences::Instance().isOpenTest ||
         !ConstValue::Instance().androidStoreDownLoadURL.empty();
}

void RateGame() {
  const GamePreferences& build = GamePreferences::Instance();
  GlobalGameSettings::CloseThisVersionAskRating(build.ClientVersion);
  GA_Manager::Event("ClickRateButton");
  if (build.isOpenTest) {
    MessageBox::ShowMessageBox("公测版功能未开启");
  } else {
    // Needs a link that is not empty, which CanRateGame checks for builds outside the open test.
    engine::Machine::Current().OpenLink(ConstValue::Instance().androidStoreDownLoadURL);
  }
}

}  // namespace soccer
