/*
 * Runs three home tabs: the usual one, the desktop's, which extends it, and a small one with just
 * two ways on. The base class calls RegistButton on creation, which binds the buttons to handlers;
 * most of these send a page key to the main menu, some after a squad or login check.
 * OnAnimComplete then carries the tutorial on from its stored progress. Where the tutorial's
 * overlay is given an action that presses the button it points at, the tutorial goes through the
 * same handlers as a user's click.
 */
#include "ui/shell/pages/home_pages.h"

#include "foundation/analytics.h"
#include "gamedata/match_datas.h"
#include "gamedata/shop_datas.h"
#include "gamedata/user_global_info.h"
#include "ui/lobby/quick_match.h"
#include "ui/match/tutorial/newbee_guide.h"
#include "ui/shell/menu_actions.h"
#include "ui/shell/page_keys.h"
#include "ui/shell/services/base_sdk_platform.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

using enum Enum_GuideProgress;
using enum WndMessaeID;

void PointAt(Ref<Button> button, const std::string& description, Action<> action = {},
             Enum_TextPosType side = Enum_TextPosType::DOWN) {
  NewbeeGuide::Show()->HightlightAreaAndDesc(button->GetObject(), description, side, true,
                                             std::move(action));
}

Sequence PointAtOfflineTab() {
  co_await Seconds(1);
  SendToMainMenu(新手引导_主页菜单文字单机游戏高亮);
}

}  // namespace

ENGINE_COMPONENT(MainViewHomPage);
ENGINE_COMPONENT(MainViewHomePageForSteam);
ENGINE_COMPONENT(MainViewHomPageNew);

void MainViewHomPage::DescribeFields(FieldList& fields) {
  MainViewDragPagePanelBase::DescribeFields(fields);
  ENGINE_OPTIONAL_FIELDS(fields, button_Test, buttonMatchStatistics, buttonRank, buttonAchievement,
                         buttonReplay, buttonTransferMarket, buttonShop, objRed);
}

void MainViewHomPage::OnClick(Ref<Button> button, Action<> action) {
  if (button) button->on_click.Set(this, std::move(action));
}

// The handler keeps the two pointers, not copies of the text, so both must point to strings that
// last as long as the button, as literals and the PageKeys arrays do. Without a usage event the
// click opens the page and reports nothing.
void MainViewHomPage::LeadTo(Ref<Button> button, const char* pageKey, const char* usageEvent) {
  OnClick(button, [pageKey, usageEvent] {
    if (usageEvent) GA_Manager::Event(usageEvent);
    OpenFromTab(pageKey);
  });
}

void MainViewHomPage::RegistButton() {
  OnClick(button_Test, [this] { OnClickMyTeam(); });
  LeadTo(buttonTransferMarket, kTransferMarketWindow);
  LeadTo(buttonMatchStatistics, PageKeys::kStatistics);
  LeadTo(buttonRank, PageKeys::kRankings, "ClickRankButton");
  LeadTo(buttonAchievement, PageKeys::kAchievements, "ClickAchievementButton");
  LeadTo(buttonReplay, PageKeys::kReplays, "ClickToReplayListButton");
  OnClick(buttonShop, [] {
    // Reported before the squad check, so a click that is refused counts too.
    GA_Manager::Event("ClickShopButton");
    if (RequireFullSquad()) OpenFromTab(kShopListWindow);
  });
  ShowRewardMark();
}

// MyTeamPageKey can advance the tutorial, so it is asked at each click and not when the button is
// bound.
void MainViewHomPage::OnClickMyTeam() { OpenFromTab(MyTeamPageKey()); }

Sequence MainViewHomPage::ShowMainButton() { return PointAtOfflineTab(); }

// In every edition, or the desktop's mark would stay after its reward had been taken.
void MainViewHomPage::ShowRewardMark() {
  SetShown(objRed, UserGlobalInfo::Instance().checkHaveAchievementFinish());
}

WindowArg MainViewHomPage::OnWindowMessage(WndMessaeID messageID, const WindowArgs&) {
  if (messageID == WndMessage_主页更新红色标记) ShowRewardMark();
  if (messageID == WndMessage_主页刷新球队总评) SendToMainMenu(messageID);
  if (messageID == 新手引导_我的球队按钮高亮) {
    // Removes the overlay first and then presses the button, so the click goes the way of a user's
    // own: through OnClickMyTeam to MyTeamPageKey, which moves the tutorial on.
    const auto go_on = Bound(this, [this] {
      SendToMainMenu(新手引导_删除引导窗口);
      button_Test->Press();
    });
    SendToMainMenu(新手引导_非主页按钮高亮,
                   {button_Test, GUIDE_MAIN_MENU_MY_TEAM, Enum_TextPosType::CENTER, go_on});
  }
  return {};
}

void MainViewHomPage::OnAnimComplete() {
  if (GamePreferences::Instance().isFakeReviewForIOS) return;
  SendToMainMenu(WndMessage_更新主机按键提示信息, {i_buttonInfoID});
  if (NewbeeGuide::GetNewbeeGuideProgress() == GUIDE_CREATE_PLAYER_RETURN)
    SendToMainMenu(新手引导_主页菜单文字单机游戏高亮);
  // The career's way back leads here, since the menu comes back from a match on this tab: the
  // tutorial goes on to the online tab from here as it would from the offline one.
  if (NewbeeGuide::GetNewbeeGuideProgress() == GUIDE_HOME_PAGE_生涯模式返回)
    SendToMainMenu(新手引导_主页菜单文字在线游戏高亮);
  // Not on the desktop, where the phone's progress always reads as finished: there the desktop
  // tutorial points at this page's buttons through the same overlay, and the two would take it
  // from each other at a new user's first visit.
  if (!IsDesktopEdition() && NewbeeGuide::IsNewbeeGuidFinish() &&
      !ShopDatas::GetTextGuideShow(PageKeys::kHomeTab))
    RunTextTour(0);
}

// Shows one stop and lets its action start the next: 0, 1, 2, then 3, which equals the tour's size
// and records it as shown. Nothing is recorded before that, so a tour left midway starts again
// from its first stop.
void MainViewHomPage::RunTextTour(size_t stop) {
  struct Stop {
    Ref<Button> button;
    const char* description;
    Enum_TextPosType side;
  };
  const std::array<Stop, 3> tour = {{{button_Test, "我的球队描述", Enum_TextPosType::DOWN},
                                     {buttonTransferMarket, "转会市场描述", Enum_TextPosType::DOWN},
                                     {buttonAchievement, "成就功能描述", Enum_TextPosType::UP}}};
  if (stop == tour.size()) return ShopDatas::SetTextGuideShow(PageKeys::kHomeTab);
  // PointAt needs a button, so a missing one is passed over: without buttonTransferMarket the tour
  // goes from 0 to 2 and then ends.
  if (!tour[stop].button) return RunTextTour(stop + 1);
  PointAt(tour[stop].button, tour[stop].description,
          Bound(this, [this, stop] { RunTextTour(stop + 1); }), tour[stop].side);
}

void MainViewHomePageForSteam::DescribeFields(FieldList& fields) {
  MainViewHomPage::DescribeFields(fields);
  ENGINE_OPTIONAL_FIELDS(fields, buttonQuickMatch, buttonMatchModeSelect, buttonMyTeam,
                         buttonSetting, buttonOperation, buttonFREE_KICK, buttonOnlineQuickMatch);
}

void MainViewHomePageForSteam::RegistButton() {
  MainViewHomPage::RegistButton();
  OnClick(buttonQuickMatch, [] {
    // The check comes first so that a refusal leaves the match settings as they were.
    if (!RequireFullSquad()) return;
    MatchDatas::Instance().matchPlayerType = ENUM_PLAYER_TYPE::玩家1对12球员;
    MatchDatas::SetMatchType(protobuf::CHALLENGE);
    OpenFromTab(PageKeys::kDesktopQuickMatch);
  });
  LeadTo(buttonMatchModeSelect, PageKeys::kModeSelect);
  OnClick(buttonMyTeam, [this] { OnClickMyTeam(); });
  LeadTo(buttonSetting, IsDesktopEdition() ? PageKeys::kDesktopSettings : PageKeys::kSettings);
  LeadTo(buttonOperation, PageKeys::kControls);
  OnClick(buttonFREE_KICK, [] {
    if (RequireLogin()) QuickMatch::OfferFreeKickDuel();
  });
  OnClick(buttonOnlineQuickMatch, [this] {
    if (RequireLogin()) QuickMatch::OfferQuickGame(this);
  });
}

void MainViewHomePageForSteam::InitWindow(const WindowArg& param) {
  MainViewHomPage::InitWindow(param);
  showBottomBanner = true;
  SetFocus(buttonQuickMatch);
}

void MainViewHomePageForSteam::OnSelect() {
  // For an online user still in the desktop tutorial the focus is left alone, since
  // OnSteamNewbeeGuide may be pointing at another button.
  if (UserGlobalInfo::Instance().IsOnlineMode() && !NewbeeGuide::IsNewbeeGuidFinisForSteam())
    return;
  if (buttonQuickMatch) buttonQuickMatch->Select();
  SetFocusDelay(buttonQuickMatch);
}

// Asks about leaving the game where the other tabs would step back to the first one. The question
// comes only while this page is the last window and exiting is not disabled; while buttons are
// blocked, the base class handles the key.
void MainViewHomePageForSteam::OnEscape() {
  BaseSDKPlatform& platform = BaseSDKPlatform::Instance();
  const ZOR_UIManager& windows = ZOR_UIManager::Instance();
  if (windows.GetIsBlockAllButton()) return MainViewHomPage::OnEscape();
  if (windows.GetLastWnd() == this && !platform.isDisableExitGame) platform.ShowSDKExitGame();
}

void MainViewHomePageForSteam::OnSteamNewbeeGuide() {
  using enum Enum_GuideProgressForSteam;
  const UserGlobalInfo& user = UserGlobalInfo::Instance();
  const auto step = NewbeeGuide::GetNewbeeGuideProgressForSteam();
  if (!user.IsOnlineMode() || (step != GOTO_CREATE_TEAM && step != CONFIRM_CREATE_TEAM)) return;
  // At GOTO_CREATE_TEAM with no players the tutorial points at buttonMyTeam and goes on to
  // CONFIRM_CREATE_TEAM. With players, or already at CONFIRM_CREATE_TEAM, it points at
  // buttonMatchModeSelect and goes on to CHOOSE_CAREER_MODE.
  const bool needs_team = step == GOTO_CREATE_TEAM && user.myPlayerDict.empty();
  const Ref<Button> button = needs_team ? buttonMyTeam : buttonMatchModeSelect;
  PointAt(button, needs_team ? "GUIDE_MAIN_MENU_MY_TEAM" : "", [button, needs_team] {
    // The step is stored before the press, so whatever the press opens finds the new one.
    NewbeeGuide::SetNewbeeGuideProgressForsteam(needs_team ? CONFIRM_CREATE_TEAM
                                                           : CHOOSE_CAREER_MODE);
    if (button) button->Press();
  });
}

void MainViewHomPageNew::DescribeFields(FieldList& fields) {
  MainViewDragPagePanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, buttonOfflinePage, buttonOnlinePage);
}

void MainViewHomPageNew::RegistButton() {
  buttonOfflinePage->on_click.Add(this, [] { OpenFromTab(PageKeys::kOfflineTab); });
  buttonOnlinePage->on_click.Add(this, [] {
    OpenFromTab(GamePreferences::Instance().enumPlatform == ENUM_SDK_PLATFORM::APPSTORE_EN
                    ? PageKeys::kOnlineModes
                    : PageKeys::kOnlineTab);
  });
}

void MainViewHomPageNew::OnAnimComplete() {
  const auto advance = [](Enum_GuideProgress step, Ref<Button> button) {
    // The step is stored as the button is pointed at, not when it is pressed, so a later visit
    // does not match the same step again.
    NewbeeGuide::SetNewbeeGuideProgress(step);
    PointAt(button, EnumName(step));
  };
  // Read once, so the step that advance stores cannot make the second test match after the first.
  const Enum_GuideProgress step = NewbeeGuide::GetNewbeeGuideProgress();
  if (step == GUIDE_HOME_PAGE_生涯模式返回) advance(GUIDE_HOME_PAGE_点击在线模式, buttonOnlinePage);
  if (step == GUIDE_CREATE_PLAYER_RETURN)
    advance(GUIDE_MAIN_MENU_OFFLINE_CHALLENGE, buttonOfflinePage);
}

Sequence MainViewHomPageNew::ShowMainButton() { return PointAtOfflineTab(); }

}  // namespace soccer
