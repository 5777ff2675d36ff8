// New users and the tutorial. Those who want none of it: out of its match by the pause screen, past
// the menu's overlay by a key or a tap, and on to a squad of their own or round the tabs. And on a
// phone the whole first start, followed step by step or skipped at the first guide.

#include <gmock/gmock.h>

#include <cctype>

#include "actors/input/input_joy_stick_base.h"
#include "engine/canvas/layout_rect.h"
#include "engine/canvas/text.h"
#include "foundation/windows/window_keys.h"
#include "gamedata/match_datas.h"
#include "gamedata/user_global_info.h"
#include "match/match_manager.h"
#include "sim/match_plan.h"
#include "support/covering.h"
#include "support/game.h"
#include "support/match.h"
#include "support/menu.h"
#include "ui/match/controls/control_widgets.h"
#include "ui/match/controls/input_panels.h"
#include "ui/match/game_ui_match_game.h"
#include "ui/match/tutorial/newbee_guide.h"
#include "ui/shell/main_menu/main_view_ui.h"
#include "ui/shell/page_keys.h"
#include "ui/shop/mail/daily_reward.h"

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
  const auto purse = [] {
    const UserGlobalInfo& user = UserGlobalInfo::Instance();
    return std::pair(user.GoldCoins, user.SilverCoins);
  };
  const auto unpaid = purse();
  game.Click("Collect").RunUntil([&] { return purse() != unpaid; }, 10s).Settle();
  game.Click("buttonMyTeam");
  AwaitWindow(game, PageKeys::kCreateTeam).Settle();
  game.Click("btnRandom").Run(1s).Click("btnCreate");
  game.RunUntil([] { return UserGlobalInfo::Instance().userTeamInfo.players.size() == 6; }, 20s);
  const auto guest = UserGlobalInfo::Instance().myUserId;
  const auto before = purse();

  game.Restart({.server = true});
  AwaitWindow(game, kLoginWindow).RunFrames(2).Press(Key::Space).WaitFor("buttonQuickMatch");
  game.Run(3s);
  EXPECT_EQ(UserGlobalInfo::Instance().myUserId, guest);
  EXPECT_FALSE(NewbeeGuide::Existing());
  EXPECT_FALSE(MatchManager::Existing()) << "no tutorial match";
  EXPECT_TRUE(NewbeeGuide::IsNewbeeGuidFinisForSteam());
  // The day's reward, taken before, is neither offered again nor paid, whatever the game asks.
  EXPECT_FALSE(game.IsOpen(kDailyReward));
  EXPECT_FALSE(UserGlobalInfo::Instance().isDailyFirstLogin);
  EXPECT_EQ(purse(), before);

  // Its match counts as played, and leaving it as shown is no defeat.
  OpenPage(game, PageKeys::kStatistics);
  game.WaitFor("0/0/0");
  EXPECT_EQ(game.TextOf("textTotalCount"), "1");

  UserGlobalInfo::Instance().isDailyFirstLogin = true;
  DialogPopDailyRewardItem::Show();
  game.Settle().Click("Collect").WaitFor("You already have that.");
  EXPECT_EQ(purse(), before);
}

// The tutorial's win counts among the awards as soon as it is won, like every win after it: after
// it and a quick match, the award for a first win can be claimed and the one for 25 wins reads 2.
TEST(TutorialRoad, ItsWinCountsTowardsTheAwardsAtOnce) {
  Game game({.server = true});
  AwaitWindow(game, kLoginWindow).RunFrames(2).Press(Key::Space);
  AwaitWindow(game, kMatchWindow).RunUntil(sim::HasKickedOff);
  game.Run(1s).Press(Key::J).RunUntil(IsInPlay, 20s);
  PlayOut(game, 1, 0);
  game.WaitFor("Continue", 30s).Settle().Click("Continue");
  AwaitWindow(game, kMainMenuWindow).RunUntil([] { return bool(NewbeeGuide::Existing()); }, 10s);
  game.Press(Key::Q).RunFrames(3);
  game.WaitFor("Collect").Click("Collect").Run(1s).Settle();
  game.Click("buttonMyTeam");
  AwaitWindow(game, PageKeys::kCreateTeam).Settle();
  game.Click("btnRandom").Run(1s).Click("btnCreate");
  game.RunUntil([] { return UserGlobalInfo::Instance().userTeamInfo.players.size() == 6; }, 20s);

  OpenPage(game, PageKeys::kDesktopQuickMatch);
  game.Click("buttonStartMatch").Click("Ready").RunUntil(sim::HasKickedOff, 30s);
  PlayOut(game, 2, 0);
  game.RunUntil([&] { return game.CanClick("buttonQuit") || game.CanClick("buttonQuit2"); }, 30s);
  game.Settle().Click(game.CanClick("buttonQuit") ? "buttonQuit" : "buttonQuit2");
  AwaitWindow(game, PageKeys::kDesktopQuickMatch).Run(1s).Settle().Press(Key::Escape);
  game.RunUntil([&] { return !game.IsOpen(PageKeys::kDesktopQuickMatch); }, 5s).Run(1s);

  OpenPage(game, PageKeys::kAchievements);
  game.WaitFor("Off the Mark").Settle();
  EXPECT_TRUE(game.Shows("1/1"));
  EXPECT_TRUE(game.Shows("2/25"));
  const uint64_t silver = UserGlobalInfo::Instance().SilverCoins;
  game.Click("Claim").WaitFor("Claimed").Picture("achievements-after-tutorial");
  EXPECT_EQ(UserGlobalInfo::Instance().SilverCoins, silver + 300);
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

// The phone's first start, step by step.
class PhoneRoad {
 public:
  PhoneRoad(Game& game, std::string name) : game_(game), name_(std::move(name)) {}

  // A step as the newcomer sees it: nothing that it shows is hidden by the guide, and its picture
  // is taken.
  void Look(std::string_view step) {
    game_.Settle();
    EXPECT_THAT(CoveredByGuide(game_), testing::IsEmpty()) << step;
    game_.Picture(fmt::format("{}-{:02}-{}", name_, ++pictures_, step));
  }

  // From the login to the tutorial match, by the guest button.
  void LogInAsGuest() {
    AwaitWindow(game_, kLoginWindow).Settle();
    Look("login");
    game_.Tap("Play as guest");
  }

  // The tutorial match to its end. The newcomer follows the first hint and then only runs about;
  // each hint hides nothing and goes once the restart that it is for has been taken.
  void PlayTheTutorialMatch() {
    AwaitWindow(game_, kMatchWindow).RunUntil(sim::HasKickedOff).Run(1s);
    ASSERT_EQ(HintShown(), "Tap Pass to kick off.");
    Look("kick-off-hint");
    game_.Touch(Centre(Controls()->GetObject().FindDeep("Pass"))).Lift();
    game_.RunUntil(IsInPlay, 10s);

    constexpr auto kLongestHint = 8s;  // the game takes a restart after 5 or 6 s
    Game::Duration hintUp = 0s;
    while (!sim::IsMatchOver()) {
      game_.Run(0.5s);
      if (HintShown().empty()) {
        hintUp = 0s;
      } else if (hintUp == 0s) {
        EXPECT_THAT(CoveredByGuide(game_), testing::IsEmpty()) << HintShown();
        // Every hint sits by Pass, and that button is labelled so, not as in defence.
        EXPECT_EQ(Controls().As<InputPanel>()->localizationButton.at(kButtonPass)->GetText(),
                  "Pass")
            << HintShown();
      }
      hintUp += HintShown().empty() ? 0s : 0.5s;
      ASSERT_LE(hintUp, kLongestHint) << "\"" << HintShown() << "\" outstays its restart";
    }
    game_.WaitFor("Continue", 30s);
    Look("tutorial-end-screen");
    game_.Tap("Continue");
    AwaitWindow(game_, kMainMenuWindow);
  }

  // From the players' progress to the result, and on to the menu.
  void LeaveTheEndScreen() {
    game_.WaitFor("Result and rewards", 30s).Settle().Tap("Result and rewards");
    game_.WaitFor("Continue", 30s);
    Look("end-screen");
    game_.Tap("Continue");
    AwaitWindow(game_, kMainMenuWindow);
  }

  // Follows every guide, tapping what it frames, until a match loads. Answers the tips seen.
  std::vector<std::string> FollowTheGuides() {
    std::vector<std::string> tips;
    while (!game_.IsOpen(kMatchWindow)) {
      game_.RunUntil(
          [&] {
            return game_.IsOpen(kMatchWindow) ||
                   (NewbeeGuide::Existing() && !ZOR_UIManager::Instance().GetIsBlockAllButton());
          },
          30s);
      if (game_.IsOpen(kMatchWindow)) break;
      const Ref<NewbeeGuide> guide = NewbeeGuide::Existing();
      game_.Settle();
      tips.push_back(guide->goTextTip->GetText());
      Look(Slug(tips.back()));
      game_.Touch(Centre(guide->goHighlight)).Lift().Run(0.5s);
    }
    return tips;
  }

  // Taps a target, and lets time pass until the step is reached, failing if a guide shows
  // meanwhile.
  void WalkWithoutGuide(std::string_view target, std::string_view step,
                        const std::function<bool()>& reached, Game::Duration rest = 0s) {
    bool guided = false;
    // Past the tutorial the day's reward may greet him first.
    if (game_.IsOpen(kDailyReward)) game_.Settle().Tap("Collect").Run(1s);
    if (!target.empty()) game_.Settle().Tap(target);
    game_.RunUntil(
        [&] {
          guided |= bool(NewbeeGuide::Existing());
          return reached();
        },
        30s);
    for (Game::Duration waited = 0s; waited < rest; waited += 0.1s) {
      game_.Run(0.1s);
      guided |= bool(NewbeeGuide::Existing());
    }
    EXPECT_FALSE(guided) << step;
    Look(step);
  }

  static Ref<InputJoyStickBase> Controls() {
    return InputJoyStickBase::GetInputController(InputJoyStickBase::kUserController);
  }

  // The hint's text beside the match controls; empty when none is up.
  static std::string HintShown() {
    const Ref<InputJoyStickBase> controls = Controls();
    const auto box = controls ? controls->tutorialMatch.As<OtherRootTutorialMatch>() : nullptr;
    return box && box->rectInfo->Showing() ? box->textContent->GetText() : "";
  }

 private:
  // "Meet your squad." becomes "meet-your-squad".
  static std::string Slug(std::string_view tip) {
    std::string slug;
    for (const char c : tip) {
      if (std::isalnum(static_cast<unsigned char>(c))) {
        slug += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      } else if (!slug.empty() && slug.back() != '-') {
        slug += '-';
      }
    }
    while (!slug.empty() && slug.back() == '-') slug.pop_back();
    return slug;
  }

  static Vec2 Centre(const Ref<Object>& object) {
    return engine::RectOf(object)->ScreenRect().Center();
  }

  Game& game_;
  std::string name_;
  int pictures_ = 0;
};

// A newcomer on a phone who follows the tutorial: from the guest login through its match and
// every guide after it to the kick-off of his first career match, and from its end through the
// last guides to the free-kick duel that finishes the tutorial, with nothing hidden on the way.
TEST(TutorialRoad, OnAPhoneTheFirstStartLeadsThroughEveryGuideToTheEndOfTheTutorial) {
  Game game({.server = true, .edition = "phone"});
  PhoneRoad road(game, "phone-road");
  road.LogInAsGuest();
  road.PlayTheTutorialMatch();
  EXPECT_THAT(road.FollowTheGuides(),
              testing::ElementsAre("Meet your squad.", "Sign your new players.", "Continue",
                                   "Matches against the computer are here.", "Start your career.",
                                   "Here is your first opponent.", "Press Ready to kick off."));
  game.RunUntil(sim::HasKickedOff, 30s);
  EXPECT_EQ(MatchDatas::Instance().matchType, protobuf::CareerMatch);
  road.Look("career-kick-off");

  // The career's way back comes home, and the guides go on from there.
  game.RunUntil(sim::IsMatchOver, 900s);
  road.LeaveTheEndScreen();
  EXPECT_FALSE(NewbeeGuide::IsNewbeeGuidFinish());
  EXPECT_THAT(road.FollowTheGuides(),
              testing::ElementsAre(
                  "Continue", "Play against other people here.", "Try a free-kick duel.",
                  "Start the duel.", "Your keeper faces the other side's kicks.",
                  "These three form the wall. Tall jumpers block more.",
                  "He takes your kicks. Pick your best finisher.", "Press Ready. Good luck!"));
  EXPECT_TRUE(NewbeeGuide::IsNewbeeGuidFinish());
  game.RunUntil([] { return MatchDatas::IsFreeKickMatch(); }, 30s);
  road.Look("free-kick-duel");
  // The duel's line at his own kick keeps off the kicker and what he shoots at.
  game.RunUntil(
      [&] {
        const auto screen = game.Find<GameUIMatchGame>();
        return screen && screen->go_rootFreeKickShootSight->Showing();
      },
      60s);
  road.Look("free-kick-duel-shot");
}

// A newcomer who skips the tutorial at its first guide meets no guide again: not when his squad
// is signed, not on My Team, not on the home page after a restart, and not on his way to the first
// career match.
TEST(TutorialRoad, OnAPhoneASkipAtTheFirstGuideEndsEveryGuideForGood) {
  Game game({.server = true, .edition = "phone"});
  PhoneRoad road(game, "phone-skip");
  road.LogInAsGuest();
  road.PlayTheTutorialMatch();
  game.RunUntil([] { return bool(NewbeeGuide::Existing()); }, 10s);
  road.Look("first-guide");
  game.Tap("Skip tutorial");
  const auto is_open = [&](std::string_view key) {
    return [&game, key] { return game.IsOpen(key); };
  };
  road.WalkWithoutGuide("", "skipped", [] { return true; }, 3s);
  road.WalkWithoutGuide("BarTeam", "new-squad", is_open(PageKeys::kCreateTeam), 1s);
  road.WalkWithoutGuide(
      "Sign them", "squad-signed",
      [] { return UserGlobalInfo::Instance().userTeamInfo.players.size() == 6; }, 3s);
  const auto guest = UserGlobalInfo::Instance().myUserId;

  game.Restart({.server = true, .edition = "phone"});
  // The guest is remembered, and let in by himself.
  road.WalkWithoutGuide("", "home-after-restart", is_open(kMainMenuWindow), 3s);
  EXPECT_EQ(UserGlobalInfo::Instance().myUserId, guest);
  road.WalkWithoutGuide("BarTeam", "my-team", is_open(kMyTeamWindow), 3s);
  road.WalkWithoutGuide(
      "button_subPageReturn", "home", [&] { return !game.IsOpen(kMyTeamWindow); }, 1s);
  road.WalkWithoutGuide("Tab1", "offline", is_open(PageKeys::kOfflineTab), 1s);
  road.WalkWithoutGuide("Career", "career", is_open(PageKeys::kCareer), 1s);
  road.WalkWithoutGuide("Checkpoint1", "line-up", is_open(kLineupWindow), 1s);
  road.WalkWithoutGuide("buttonReady", "career-kick-off", sim::HasKickedOff);
  EXPECT_EQ(MatchDatas::Instance().matchType, protobuf::CareerMatch);
}

}  // namespace
}  // namespace soccer::test
