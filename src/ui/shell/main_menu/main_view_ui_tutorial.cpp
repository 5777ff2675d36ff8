// The tutorial's steps on the menu itself, and what greets a user who is past them.
#include "foundation/game_preferences.h"
#include "gamedata/shop_datas.h"
#include "gamedata/user_global_info.h"
#include "ui/match/tutorial/newbee_guide.h"
#include "ui/shell/main_menu/main_view_ui.h"
#include "ui/shell/page_keys.h"
#include "ui/shop/mail/daily_reward.h"
#include "ui/toolkit/notices.h"
#include "ui/toolkit/ui.h"
#include "ui/toolkit/ui_tools.h"

namespace soccer {
namespace {

using enum Enum_GuideProgress;

// Runs the tutorial steps that point at the menu's own controls, and shows the tip and the daily
// reward to users who are past them. BeginTutorial reads the user's progress and either offers the
// reward or opens the overlay on the first button. Later steps arrive as messages in
// HandleTutorialMessage, which points the overlay at another control or closes it. The reward and
// the tip both wait for this check, which asks a different question in each edition.
bool IsTutorialFinished() {
  return IsDesktopEdition() ? NewbeeGuide::IsNewbeeGuidFinisForSteam()
                            : NewbeeGuide::IsNewbeeGuidFinish();
}

void ShowGameTip() {
  constexpr int kMatchesBetweenTips = 3;
  // Counts of 0, 3 and 6 let a tip through, and 4 does not, so a user who has played no match yet
  // can get one too.
  if (!IsTutorialFinished() || UserGlobalInfo::Instance().totalCount % kMatchesBetweenTips != 0)
    return;
  std::vector<std::string>& tips = ShopDatas::ListTipsPack();
  // The list is held by reference, so the entry leaves ShopDatas' own list and stays out for later
  // calls. The list may be empty afterwards, hence the check before picking.
  std::erase(tips, "tips_1");
  if (!tips.empty()) DialogPopRightTopNoticeItem::ShowPopNotice(DecorRandom().Pick(tips));
}

}  // namespace

Sequence MainViewUI::BeginTutorial() {
  UserGlobalInfo& user = UserGlobalInfo::Instance();
  if (!user.IsOnlineMode() || GamePreferences::Instance().isFakeReviewForIOS) co_return;
  const int progress = user.getNewbeeGuideProgress();
  VormDebug::Log("新手引导进度:{}", progress);
  // Only a progress of 0 starts the tutorial; anyone further on is greeted instead.
  if (progress != 0) {
    // ShowDailyReward makes its checks after this wait, so an overlay opened in the meantime still
    // holds the reward back.
    co_await Seconds(2);
    ShowDailyReward();
    co_return;
  }
  // A tap before the overlay is up would leave the menu for a page that the overlay then covers,
  // pointing at a button that is no longer there.
  const ButtonBlock untilTheOverlay;
  // The block lives in the coroutine, so it lasts through this wait and ends when the coroutine
  // does, after the overlay is up.
  co_await Seconds(0.5f);
  user.setNewbeeGuideProgress(static_cast<int>(GUIDE_MAIN_MENU_MY_TEAM));
  // Index 0 is the team button, as the enum beside the bottom buttons has it; moving that entry
  // means changing this line.
  NewbeeGuide::Show()->HightlightAreaAndDesc(
      buttonsBottom.at(0)->GetObject(), "GUIDE_MAIN_MENU_MY_TEAM", Enum_TextPosType::UP, true, {});
}

void MainViewUI::ShowDailyReward() {
  const UserGlobalInfo& user = UserGlobalInfo::Instance();
  if (!IsTutorialFinished() || !user.IsOnlineMode() || !user.isDailyFirstLogin ||
      ZOR_UIManager::Instance().IsCurrNewbeeGuide())
    return;
  DialogPopDailyRewardItem::Show();
}

void MainViewUI::CloseGuide() {
  // Asks for an overlay that already exists, so closing does nothing when there is none.
  if (const Ref<NewbeeGuide> guide = NewbeeGuide::Existing()) guide->DestoryItSelfNow();
}

// Returns true for a message it has dealt with, and false to leave the message to the caller.
bool MainViewUI::HandleTutorialMessage(WndMessaeID id, const WindowArgs& message) {
  const auto point_at_tab = [this](int tab, Enum_GuideProgress step, Enum_TextPosType side,
                                   Action<> action) {
    NewbeeGuide::Show()->changeHightlightArea(buttonsMenuItems.at(tab)->GetObject(), step, side,
                                              Bound(this, action), false);
  };
  // The overlay goes, or it would stay over a tab that has no step of its own.
  const auto go_to_tab = [this](int tab) {
    // The action runs later, at the user's press, so it keeps its own copy of the tab's index.
    return [this, tab] {
      CloseGuide();
      OnClickItem(listMainMenuItem.at(tab));
    };
  };
  using enum WndMessaeID;
  switch (id) {
    case WndMessage_主页显示每日登录:
      ShowDailyReward();
      return true;
    case WndMessage_显示游戏提示:
      ShowGameTip();
      return true;
    case 新手引导_非主页按钮高亮:
      HighlightForPage(message);
      return true;
    case 新手引导_主页返回按钮高亮:
      NewbeeGuide::Show()->changeHightlightArea(button_subPageReturn->GetObject(),
                                                message.Get<Enum_GuideProgress>(0),
                                                Enum_TextPosType::NOTACTIVE,
                                                Bound(this,
                                                      [this] {
                                                        // Pressing the real button runs whatever return
                                                        // actions the open page has added, so the step need
                                                        // not know them.
                                                        button_subPageReturn->Press();
                                                        CloseGuide();
                                                      }),
                                                true);
      return true;
    case 新手引导_主页菜单文字我的球队高亮:
      point_at_tab(0, GUIDE_MAIN_MENU_MY_TEAM, Enum_TextPosType::RIGHTDOWN, [] {
        // This step does not switch tabs: it hands over to the home tab's window, where the next
        // highlight belongs.
        ZOR_UIManager::SendMessageToWindow(PageKeys::kHomeTab, 新手引导_我的球队按钮高亮);
      });
      return true;
    case 新手引导_主页菜单文字单机游戏高亮:
      point_at_tab(1, GUIDE_MAIN_MENU_OFFLINE_TEXT, Enum_TextPosType::DOWN, go_to_tab(1));
      return true;
    case 新手引导_主页菜单文字在线游戏高亮:
      CloseGuide();
      // Below the tab: above it the screen ends.
      point_at_tab(2, GUIDE_HOME_PAGE_点击在线模式, Enum_TextPosType::DOWN, go_to_tab(2));
      return true;
    case 新手引导_删除引导窗口:
      CloseGuide();
      return true;
    default:
      return false;
  }
}

void MainViewUI::HighlightForPage(const WindowArgs& request) {
  const auto control = request.Get<Ref<Object>>(0);
  // The number of arguments picks the form. One is just another control to highlight; three to
  // five are a control, a step and a text side, then an optional action and a flag that is true if
  // left out. Any other number changes no highlight.
  if (request.size() == 1) return NewbeeGuide::Show()->highLightAnotherArea(control);
  if (request.size() < 3 || request.size() > 5) return;
  NewbeeGuide::Show()->changeHightlightArea(control, request.Get<Enum_GuideProgress>(1),
                                            request.Get<Enum_TextPosType>(2),
                                            request.Get<Action<>>(3), request.Get(4, true));
}

}  // namespace soccer
