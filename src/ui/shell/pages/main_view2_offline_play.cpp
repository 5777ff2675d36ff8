/*
 * Starts the matches against the computer from a list of buttons. The career asks only for a
 * login; the other modes go through Configure, which checks the squad and stores the player type
 * and match type, before the page in front opens the next one. The two practice modes also fill
 * the line-up with the user and a bot team in between. After the page's animation the tutorial may
 * point at one of the buttons or at the online tab.
 */
#include "ui/shell/pages/main_view2_offline_play.h"

#include "gamedata/global_game_settings.h"
#include "gamedata/match_datas.h"
#include "gamedata/ratings.h"
#include "gamedata/shop_datas.h"
#include "gamedata/user_global_info.h"
#include "match/main_view_choice_player_datas.h"
#include "net/backends/virtual_net_work.h"
#include "net/global_game_manager.h"
#include "ui/match/tutorial/newbee_guide.h"
#include "ui/shell/menu_actions.h"
#include "ui/shell/page_keys.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

// These slots in `buttons` have to follow the order of the list in RegistButton.
constexpr size_t kCareerButton = 0;
constexpr size_t kChallengeButton = 1;
constexpr int kPracticeBots = 1;

// False, and nothing changed, when the squad is short.
bool Configure(protobuf::ENUM_MATCH_TYPE type, ENUM_PLAYER_TYPE players) {
  if (!RequireFullSquad()) return false;
  MatchDatas::Instance().matchPlayerType = players;
  MatchDatas::SetMatchType(type);
  return true;
}

ENUM_PLAYER_TYPE Players(bool three) {
  return three ? ENUM_PLAYER_TYPE::玩家1对13球员 : ENUM_PLAYER_TYPE::玩家1对12球员;
}

Shared<UserTeamInfo> PracticeBots() { return ShopDatas::AllBotPlayerByIdDict().at(kPracticeBots); }

// Call it after Configure, which has checked the squad and set the match type. The user goes in
// first and the bots second. The bots' name and team come from PracticeBots, while ability, court
// level and id are the caller's, so the two practice modes can differ.
void EnterPractice(int bot_ability, int bot_court_level, int bot_id) {
  MatchDatas::SetMatchIsLotteryMode(false);
  GlobalGameManager::SetCurrentGameNetWork(VirtualNetWork::Instance());
  const UserGlobalInfo& user = UserGlobalInfo::Instance();
  MainViewChoicePlayerDatas& lineup = MainViewChoicePlayerDatas::Instance();
  // Whoever a line-up that was backed out of has left there.
  lineup.Clear();
  lineup.addPlayer(user.str_myNick, false, false, user.teamAbility, user.mainCourtLevel,
                   user.myUserId, "0", "0");
  lineup.addPlayer(PracticeBots()->name, true, true, bot_ability, bot_court_level, bot_id, "0",
                   "0");
  lineup.SetOpponentTeamInfo(PracticeBots());
}

}  // namespace

ENGINE_COMPONENT(MainView2OfflinePlay);

void MainView2OfflinePlay::DescribeFields(FieldList& fields) {
  MainViewDragPagePanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, buttons);
  // FreeKickTraining and QuickGameTest3 get no slot in RegistButton; they are offered by name
  // here, so the strings matter as much as the methods.
  fields.Method("FreeKickTraining", [this] { FreeKickTraining(); });
  fields.Method("QuickGameTest3", [this] { QuickGameTest3(); });
  fields.Method("ShowMainButton", [this] { Start(ShowMainButton()); });
}

void MainView2OfflinePlay::RegistButton() {
  if (buttons.empty()) return;
  using Page = MainView2OfflinePlay;
  size_t slot = 0;
  // The order is that of the slots: 0 is the career, 1 the challenge, and so on to 5, the league.
  // An empty list is allowed, but one with entries needs at least six, or at() throws.
  for (const auto mode : {&Page::CareerMatch, &Page::ChallengeGame, &Page::ChampionsLEAGUE,
                          &Page::CUP, &Page::Traning, &Page::LEAGUE}) {
    buttons.at(slot++)->on_click.Add(this, mode);
  }
}

// This page may itself lie over a tab, so the pages open from whichever is in front.
void MainView2OfflinePlay::CareerMatch() {
  if (RequireLogin()) OpenFromFrontPage(PageKeys::kCareer);
}

void MainView2OfflinePlay::ChallengeGame() {
  if (Configure(protobuf::CHALLENGE, Players(false))) OpenFromFrontPage(PageKeys::kQuickMatch);
}

// Uses the same match type and 3V3 setting as LEAGUE; only the page that opens differs.
void MainView2OfflinePlay::ChampionsLEAGUE() {
  if (Configure(protobuf::LEAGUE, Players(GlobalGameSettings::IsLeague3V3())))
    OpenFromFrontPage(PageKeys::kChampionsLeague);
}

void MainView2OfflinePlay::CUP() {
  if (Configure(protobuf::CUP, Players(GlobalGameSettings::IsCup3V3())))
    OpenFromFrontPage(PageKeys::kCup);
}

void MainView2OfflinePlay::LEAGUE() {
  if (Configure(protobuf::LEAGUE, Players(GlobalGameSettings::IsLeague3V3())))
    OpenFromFrontPage(PageKeys::kLeague);
}

// Opens the same page as ChallengeGame, but with another match type, the three-player setting and
// the lottery flag, all set before the page opens.
void MainView2OfflinePlay::QuickGameTest3() {
  if (!Configure(protobuf::QUICK_MATCH, Players(true))) return;
  MatchDatas::SetMatchIsLotteryMode(true);
  OpenFromFrontPage(PageKeys::kQuickMatch);
}

void MainView2OfflinePlay::Traning() {
  constexpr int kDummyRating = 60;
  if (!Configure(protobuf::TRANNING, ENUM_PLAYER_TYPE::TrainingPlayer2V0)) return;
  // Training gives the bots fixed figures, ability 60, court level 1 and id 0, where
  // FreeKickTraining takes the bot team's own.
  EnterPractice(kDummyRating, 1, 0);
  OpenFromFrontPage(kLineupWindow);
}

void MainView2OfflinePlay::FreeKickTraining() {
  if (!Configure(protobuf::FREE_KICK, ENUM_PLAYER_TYPE::TrainingPlayer2V0)) return;
  const Shared<UserTeamInfo> bots = PracticeBots();
  EnterPractice(GameCommonTool::GetTeamAbility(*bots), bots->courtLevel, bots->userId);
  OpenFromFrontPage(PageKeys::kFreeKickStart);
}

Sequence MainView2OfflinePlay::ShowMainButton() {
  co_await Seconds(1);
  SendToMainMenu(WndMessaeID::新手引导_主页菜单文字在线游戏高亮);
}

void MainView2OfflinePlay::OnAnimComplete() {
  using enum Enum_GuideProgress;
  // The action removes the overlay before it presses the button, so the handler from RegistButton
  // runs as for a user's click. At GUIDE_GAME_QUIT, for instance, slot 1 is pointed at and its
  // press runs ChallengeGame.
  const auto point_at = [this](size_t slot, Enum_GuideProgress step) {
    const Ref<Button> button = buttons.at(slot);
    SendToMainMenu(WndMessaeID::新手引导_非主页按钮高亮,
                   {button, step, Enum_TextPosType::CENTER, Bound(button, [button] {
                      SendToMainMenu(WndMessaeID::新手引导_删除引导窗口);
                      button->Press();
                    })});
  };
  switch (NewbeeGuide::GetNewbeeGuideProgress()) {
    case GUIDE_MAIN_MENU_OFFLINE_TEXT:
    case GUIDE_HOME_PAGE_快速比赛返回:
      return point_at(kCareerButton, GUIDE_HOME_PAGE_进入生涯赛);
    case GUIDE_GAME_LEAVE_MATCH:
    case GUIDE_GAME_QUIT:
      return point_at(kChallengeButton, GUIDE_MAIN_MENU_OFFLINE_CHALLENGE);
    case GUIDE_HOME_PAGE_生涯模式返回:
      // After the career the tutorial goes on outside this page, so the menu's online tab is
      // pointed at instead of a button here.
      SendToMainMenu(WndMessaeID::新手引导_主页菜单文字在线游戏高亮);
      return;
    default:
      return;
  }
}

}  // namespace soccer
