// New users who want none of the tutorial: out of its match by the pause screen, past the menu's
// overlay by a key or a tap, and on to a squad of their own or round the tabs.

#include "engine/canvas/layout_rect.h"
#include "foundation/windows/window_keys.h"
#include "gamedata/user_global_info.h"
#include "match/match_manager.h"
#include "sim/match_plan.h"
#include "support/game.h"
#include "support/menu.h"
#include "ui/match/tutorial/newbee_guide.h"
#include "ui/shell/main_menu/main_view_ui.h"
#include "ui/shell/page_keys.h"

namespace soccer::test {
namespace {

Game& AwaitWindow(Game& game, std::string_view key) {
  return game.RunUntil([&] { return game.IsOpen(key); }, 30s);
}

constexpr std::string_view kDailyReward = "NotToBundle/UI/Pop/PopDailyReward";

bool IsInPlay() {
  const Ref<MatchManager> match = MatchManager::Existing();
  return match && match->matchState == ENUM_MATCH_STATE::matching;
}

TEST(TutorialRoad, QuittingItsMatchAndSkippingTheOverlayEndsTheTutorialForGood) {
  Game game({.server = true});
  AwaitWindow(game, kLoginWindow).RunFrames(2).Press(Key::Space);
  AwaitWindow(game, kMatchWindow).RunUntil(sim::HasKickedOff);
  // The user's kick-off waits for him.
  game.Run(1s).Press(Key::J).RunUntil(IsInPlay, 20s);

  game.Press(Key::Escape).WaitFor("Quit match").Click("Quit match");
  AwaitWindow(game, kMainMenuWindow).RunUntil([] { return bool(NewbeeGuide::Existing()); }, 10s);
  EXPECT_FALSE(MatchManager::Existing());
  game.Press(Key::Q).RunFrames(3);
  EXPECT_FALSE(NewbeeGuide::Existing());
  EXPECT_TRUE(NewbeeGuide::IsNewbeeGuidFinisForSteam());

  // Past the tutorial, the day's reward greets him.
  game.WaitFor("Collect").Picture("desktop-tutorial-skipped");
  EXPECT_TRUE(game.IsOpen(kDailyReward));
  game.Click("Collect").Settle();
  game.Click("buttonMyTeam");
  AwaitWindow(game, PageKeys::kCreateTeam).Settle();
  game.Click("btnRandom").Run(1s).Click("btnCreate");
  game.RunUntil([] { return UserGlobalInfo::Instance().userTeamInfo.players.size() == 6; }, 20s);
  const auto guest = UserGlobalInfo::Instance().myUserId;

  game.Restart({.server = true});
  AwaitWindow(game, kLoginWindow).RunFrames(2).Press(Key::Space).WaitFor("buttonQuickMatch");
  game.Run(3s);
  EXPECT_EQ(UserGlobalInfo::Instance().myUserId, guest);
  EXPECT_FALSE(NewbeeGuide::Existing());
  EXPECT_FALSE(MatchManager::Existing()) << "no tutorial match";
  EXPECT_TRUE(NewbeeGuide::IsNewbeeGuidFinisForSteam());

  // Its match counts as played, and leaving it as shown is no defeat.
  OpenPage(game, PageKeys::kStatistics);
  game.WaitFor("0/0/0");
  EXPECT_EQ(game.TextOf("textTotalCount"), "1");
}

// The overlay comes half a second after the menu and points at the squad button: a tap on another
// tile meanwhile must not take the newcomer into a page that the overlay then covers.
TEST(TutorialRoad, OnAPhoneTheMenuTakesNoTapBeforeItsOverlayIsUp) {
  Game game({.start = Start::kEmpty, .edition = "phone"});
  UserGlobalInfo::Instance().SetOnlineMode(1);
  game.Open(kMainMenuWindow);
  const float opened = Time().Now();
  while (!NewbeeGuide::Existing()) {
    const Ref<WndBase> home = ZOR_UIManager::FindWindow(PageKeys::kHomeTab);
    const Ref<Object> tile = home ? home->GetObject().FindDeep("buttonTransferMarket") : nullptr;
    tile ? game.ClickAt(engine::RectOf(tile)->ScreenRect().Center()) : game.RunFrames(1);
    ASSERT_LT(Time().Now() - opened, 5) << "no overlay";
  }
  game.Run(1s);
  EXPECT_FALSE(game.IsOpen(kTransferMarketWindow));
  game.Picture("phone-menu-overlay");
}

TEST(TutorialRoad, OnAPhoneANewAccountSkipsItAndGoesRoundTheTabs) {
  Game game({.server = true, .edition = "phone"});
  AwaitWindow(game, kLoginWindow).Settle();
  game.Type("inputfield_account", "quayside").Type("inputfield_password", "secret-1");
  game.Click("button_regist");
  AwaitWindow(game, kMatchWindow).RunUntil(sim::HasKickedOff).Run(6s).RunUntil(IsInPlay, 20s);

  game.Tap("button_LeaveMatch").WaitFor("Quit match").Tap("Quit match");
  AwaitWindow(game, kMainMenuWindow).RunUntil([] { return bool(NewbeeGuide::Existing()); }, 10s);
  game.Tap("Skip tutorial").RunFrames(3);
  EXPECT_FALSE(NewbeeGuide::Existing());
  EXPECT_TRUE(NewbeeGuide::IsNewbeeGuidFinish());
  // The menu opened in the tutorial, so the day's reward waits for the next start.
  game.Run(2.5s).Picture("phone-tutorial-skipped");
  EXPECT_FALSE(game.IsOpen(kDailyReward));

  for (int step = 1; step <= 4; ++step) {
    game.Drag(Vec2(1100, 640), Vec2(200, 640)).Run(0.6s);
    EXPECT_EQ(*MainViewUI::currentMenuItemID, step % 4);
  }
  ZOR_UIManager::SendMessageToWindow(kMainMenuWindow, WndMessaeID::WndMessage_主页退出登陆);
  AwaitWindow(game, kLoginWindow);
  EXPECT_FALSE(game.IsOpen(kMainMenuWindow));
}

}  // namespace
}  // namespace soccer::test
