// The tutorial's tips, highlights and skip button keep clear of what the page shows beside the
// control that they point at, on a phone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <span>

#include "engine/canvas/button.h"
#include "engine/canvas/layout_rect.h"
#include "engine/core/resources.h"
#include "engine/core/text.h"
#include "foundation/localization.h"
#include "foundation/windows/window_keys.h"
#include "gamedata/match_datas.h"
#include "gamedata/shop_datas.h"
#include "support/account.h"
#include "support/covering.h"
#include "support/match.h"
#include "support/menu.h"
#include "ui/competitions/offline_match.h"
#include "ui/match/game_ui_match_game.h"
#include "ui/match/tutorial/newbee_guide.h"
#include "ui/shell/main_menu/main_view_ui.h"
#include "ui/shell/page_keys.h"
#include "ui/toolkit/notices.h"

namespace soccer::test {
namespace {

using enum Enum_GuideProgress;

void AtStep(Enum_GuideProgress step) { NewbeeGuide::SetNewbeeGuideProgress(step); }

void AwaitGuide(Game& game) {
  game.RunUntil([] { return bool(NewbeeGuide::Existing()); }, 10s).Run(0.5s);
}

void PointAtTheBackArrow(Game& game, std::string_view page) {
  OpenPage(game, page);
  game.Settle();
  ZOR_UIManager::SendMessageToWindow(kMainMenuWindow, WndMessaeID::新手引导_主页返回按钮高亮,
                                     {GUIDE_CREATE_PLAYER_RETURN});
}

struct Step {
  const char* name;
  Action<Game&> reach;
};

void PrintTo(const Step& step, std::ostream* out) { *out << step.name; }

const Step kSteps[] = {
    {"home-squad",
     [](Game& game) {
       SkipTutorials();
       AtStep(GUIDE_MAIN_MENU_MY_ICON);
       UserGlobalInfo::Instance().isDailyFirstLogin = false;
       game.Open(kMainMenuWindow);
     }},
    {"home-offline-tab",
     [](Game& game) {
       OpenMenu(game);
       game.Settle();
       ZOR_UIManager::SendMessageToWindow(kMainMenuWindow,
                                          WndMessaeID::新手引导_主页菜单文字单机游戏高亮);
     }},
    {"offline-career-card",
     [](Game& game) {
       OpenMenu(game);
       AtStep(GUIDE_MAIN_MENU_OFFLINE_TEXT);
       game.Settle().Tap("Tab1");
     }},
    {"career-first-opponent",
     [](Game& game) {
       OpenMenu(game);
       AtStep(GUIDE_HOME_PAGE_进入生涯赛);
       OpenPage(game, PageKeys::kCareer);
     }},
    {"career-back-arrow", [](Game& game) { PointAtTheBackArrow(game, PageKeys::kCareer); }},
    {"new-squad-back-arrow", [](Game& game) { PointAtTheBackArrow(game, PageKeys::kCreateTeam); }},
    {"new-squad-sign",
     [](Game& game) {
       OpenMenu(game);
       AtStep(GUIDE_HOME_PAGE_CREATE_PLAYER);
       OpenPage(game, PageKeys::kCreateTeam);
     }},
    {"lineup-ready",
     [](Game& game) {
       OpenMenu(game);
       AtStep(GUIDE_HOME_PAGE_点击第一个球队);
       MatchDatas::SetMatchType(protobuf::CareerMatch);
       OfflineMatch{.bot = ShopDatas::AllBotPlayerByIdDict().at(7)}.EnterSides();
       OpenPage(game, kLineupWindow);
     }},
};

class GuideLayout : public testing::TestWithParam<Step> {};

TEST_P(GuideLayout, ItsPiecesHideNothingThatThePageShows) {
  Game game({.start = Start::kEmpty, .server = true, .edition = "phone"});
  LogInAsGuest(game);
  GetParam().reach(game);
  AwaitGuide(game);
  EXPECT_THAT(CoveredByGuide(game), testing::IsEmpty());
  game.Picture(std::string("phone-guide-") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Phone, GuideLayout, testing::ValuesIn(kSteps), [](const auto& step) {
  std::string name = step.param.name;
  std::erase(name, '-');
  return name;
});

void AtDesktopStep(Enum_GuideProgressForSteam step) {
  NewbeeGuide::SetNewbeeGuideProgressForsteam(step);
}

// The desktop's own steps, whose skip is a key hint.
const Step kDesktopSteps[] = {
    {"home-squad",
     [](Game& game) {
       SkipTutorials();
       AtDesktopStep(Enum_GuideProgressForSteam::GOTO_CREATE_TEAM);
       UserGlobalInfo::Instance().isDailyFirstLogin = false;
       UserGlobalInfo::Instance().myPlayerDict.clear();
       game.Open(kMainMenuWindow);
     }},
    {"home-modes",
     [](Game& game) {
       SkipTutorials();
       AtDesktopStep(Enum_GuideProgressForSteam::CONFIRM_CREATE_TEAM);
       UserGlobalInfo::Instance().isDailyFirstLogin = false;
       game.Open(kMainMenuWindow);
     }},
    {"modes-career",
     [](Game& game) {
       OpenMenu(game);
       AtDesktopStep(Enum_GuideProgressForSteam::CHOOSE_CAREER_MODE);
       OpenPage(game, PageKeys::kModeSelect);
     }},
    {"career-first-opponent",
     [](Game& game) {
       OpenMenu(game);
       AtDesktopStep(Enum_GuideProgressForSteam::CHOOSE_FIRST_OPPONENT);
       OpenPage(game, PageKeys::kCareer);
     }},
    {"lineup-ready",
     [](Game& game) {
       OpenMenu(game);
       AtDesktopStep(Enum_GuideProgressForSteam::CHOICE_PLAYER_READY);
       MatchDatas::SetMatchType(protobuf::CareerMatch);
       OfflineMatch{.bot = ShopDatas::AllBotPlayerByIdDict().at(7)}.EnterSides();
       OpenPage(game, kLineupWindow);
     }},
};

class DesktopGuideLayout : public testing::TestWithParam<Step> {};

TEST_P(DesktopGuideLayout, ItsPiecesHideNothingThatThePageShows) {
  Game game({.start = Start::kEmpty, .server = true});
  LogInAsGuest(game);
  GetParam().reach(game);
  AwaitGuide(game);
  EXPECT_THAT(CoveredByGuide(game), testing::IsEmpty());
  game.Picture(std::string("desktop-guide-") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Desktop, DesktopGuideLayout, testing::ValuesIn(kDesktopSteps),
                         [](const auto& step) {
                           std::string name = step.param.name;
                           std::erase(name, '-');
                           return name;
                         });

// "Press Ready to kick off." points at Ready, on either edition, and still hides nothing.
TEST(GuideLayout, TheReadyTipPointsAtReady) {
  for (const char* edition : {"phone", "desktop"}) {
    SCOPED_TRACE(edition);
    Game game({.start = Start::kEmpty, .server = true, .edition = edition});
    LogInAsGuest(game);
    const std::span<const Step> steps = edition == std::string("phone")
                                            ? std::span<const Step>(kSteps)
                                            : std::span<const Step>(kDesktopSteps);
    std::ranges::find(steps, std::string("lineup-ready"), &Step::name)->reach(game);
    AwaitGuide(game);
    EXPECT_EQ(engine::ToLower(TipPointsAt(game)), "ready");
    EXPECT_THAT(CoveredByGuide(game), testing::IsEmpty());
    game.Picture(std::string(edition) + "-guide-ready-tip");
  }
}

// A tip at a corner of its control, on either half of the screen, points its tail at that corner
// and not past it, from the corner of the bubble or from its edge where it had to stand over the
// control.
TEST(GuideLayout, ATipAtACornerPointsAtItsControl) {
  static constexpr char kPage[] = R"(
<Include src="Common/Page" component="PagePanelBase" backdrop="true">
  <Button name="Target" style="green" anchor="center" size="220 90" value="Career"/>
</Include>)";
  using enum Enum_TextPosType;
  for (const char* edition : {"phone", "desktop"}) {
    Game game({.window = "Corners", .edition = edition, .prepare = [] {
                 engine::Resources::Instance().AddFile("Corners.xml", kPage);
               }});
    const Ref<Object> target = ZOR_UIManager::FindWindow("Corners")->GetObject().FindDeep("Target");
    for (const float x : {-260.f, 260.f}) {
      for (const Enum_TextPosType place : {LEFTUP, RIGHTUP, LEFTDOWN, RIGHTDOWN, NOTACTIVE}) {
        const std::string name =
            fmt::format("{}-corner-tip-{}-{}", edition, x < 0 ? "left" : "right", EnumName(place));
        SCOPED_TRACE(name);
        RectOf(target)->SetAnchoredPosition({x, 0});
        game.RunFrames(1);
        NewbeeGuide::Show()->HightlightAreaAndDesc(target, "GUIDE_HOME_PAGE_进入生涯赛", place,
                                                   true, [] {});
        game.RunFrames(2);
        EXPECT_EQ(engine::ToLower(TipPointsAt(game)), "career");
        EXPECT_THAT(CoveredByGuide(game), testing::IsEmpty());
        if (place == RIGHTUP || place == NOTACTIVE) game.Picture(name);
        NewbeeGuide::Existing()->DestroyWindow();
        game.RunFrames(1);
      }
    }
  }
}

// The squad page's own tour, step by step.
TEST(GuideLayout, TheSquadTourHidesNothingThatThePageShows) {
  Game game({.start = Start::kEmpty, .server = true, .edition = "phone"});
  LogInAsGuest(game);
  OpenMenu(game);
  engine::Preferences::Current().SetInt(LocalCacheKeys::UserKey("TextGuideShow_"), 0);
  OpenPage(game, kMyTeamWindow);
  const Ref<WndBase> page = ZOR_UIManager::FindWindow(kMyTeamWindow);
  for (const char* tip : {"Drag one player", "better ground", "away kits", "Hand out",
                          "his stamina", "whole squad"}) {
    game.WaitFor(tip).Run(1s);
    // The drag lesson's hand and tip lie over the players that it drags between.
    EXPECT_THAT(CoveredByGuide(game), testing::IsEmpty()) << tip;
    // The skip button does not even touch a control of the page, such as the formations'.
    const engine::Rect skip =
        engine::RectOf(NewbeeGuide::Existing()->buttonSkip->GetObject())->ScreenRect();
    for (const Ref<Selectable>& control : page->GetObject().GetComponentsInChildren<Selectable>()) {
      if (!control->GetObject().Showing()) continue;
      EXPECT_FALSE(engine::RectOf(control->GetObject())->ScreenRect().Overlaps(skip))
          << "SKIP TUTORIAL on " << control->GetObject().Path() << " at " << tip;
    }
    std::string name = std::string("phone-squad-tour-") + tip;
    std::ranges::replace(name, ' ', '-');
    game.Picture(name).ClickAt({150, 250});
  }
}

// The home tab's tour, which greets a player just back from the tutorial's last match together
// with the corner notice's tip of the day: a tip that had to be placed around the notice moves into
// the room that the notice leaves.
TEST(GuideLayout, TheHomeTourHidesNothingOnceTheCornerNoticeHasGone) {
  Game game({.start = Start::kEmpty, .server = true, .edition = "phone"});
  LogInAsGuest(game);
  SkipTutorials();
  engine::Preferences::Current().SetInt(LocalCacheKeys::UserKey("TextGuideShow_"), 0);
  UserGlobalInfo::Instance().isDailyFirstLogin = false;
  game.Open(kMainMenuWindow);
  DialogPopRightTopNoticeItem::ShowPopNotice("tips_3", 3.5f);
  for (const char* tip : {"Pick your line-up", "transfer market", "Achievements"}) {
    game.WaitFor(tip).RunUntil([&] { return !game.IsOpen(kNoticeWindow); }, 10s).Run(0.5s);
    EXPECT_THAT(CoveredByGuide(game), testing::IsEmpty()) << tip;
    std::string name = std::string("phone-home-tour-") + tip;
    std::ranges::replace(name, ' ', '-');
    game.Picture(name);
    game.Touch(engine::RectOf(NewbeeGuide::Existing()->goHighlight)->ScreenRect().Center()).Lift();
  }
}

// The corner notice, which may come on the menu just before the player opens a page, keeps out of
// the way of what that page shows in the corner.
TEST(NoticeLayout, TheCornerNoticeHidesNothingOnThePageBelow) {
  const struct {
    const char* name;
    Action<Game&> open;
    const char* tip;
  } cases[] = {
      {"replays", [](Game& game) { OpenPage(game, PageKeys::kReplays); }, "tips_3"},
      {"quick-match", [](Game& game) { game.Tap("Challenge").Run(1s).Settle(); }, "tips_2"},
  };
  for (const auto& [name, open, tip] : cases) {
    Game game({.start = Start::kEmpty, .server = true, .edition = "phone"});
    LogInAsGuest(game);
    OpenMenu(game);
    game.Tap("Tab1").Run(1s).Settle();
    DialogPopRightTopNoticeItem::ShowPopNotice(tip);
    open(game);
    game.WaitFor(Localization::GetText(tip)).Run(0.5s);
    EXPECT_THAT(CoveredByGuide(game), testing::IsEmpty()) << name;
    game.Picture(std::string("phone-notice-over-") + name);
  }
}

// Signing the squad moves the user on to My Team while the corner notice tells him of his team's
// new rating, and the cards fill in under it one after another. The notice looks again a few
// times a second: whatever comes under it, it leaves in a moment, never for the seconds that it
// shows.
TEST(NoticeLayout, TheTeamsRatingAfterSigningTheSquadHidesNothingOnMyTeam) {
  constexpr int kFramesToLookAgain = 16;
  Game game({.start = Start::kEmpty, .server = true, .edition = "phone"});
  LogInAsGuest(game, false);
  OpenPage(game, PageKeys::kCreateTeam);
  game.Settle().Tap("Sign them");
  game.RunUntil([&] { return game.IsOpen(kNoticeWindow); }, 10s);
  int looked = 0, covering = 0, longest = 0;
  std::vector<std::string> longestCovered;
  while (game.IsOpen(kNoticeWindow)) {
    game.RunFrames(1);
    if (!game.IsOpen(kMyTeamWindow) || ZOR_UIManager::Instance().GetIsBlockAllButton()) continue;
    ++looked;
    const std::vector<std::string> covered = CoveredByGuide(game);
    covering = covered.empty() ? 0 : covering + 1;
    if (covering > longest) longest = covering, longestCovered = covered;
    if (looked == 100) game.Picture("phone-notice-over-my-team");
  }
  EXPECT_GT(looked, 120);
  EXPECT_LE(longest, kFramesToLookAgain) << testing::PrintToString(longestCovered);
}

// In a free-kick duel, the line that tells the user what to do keeps off the kicker, the wall, the
// keeper, the ball and the goal, and off the controls that he does it with: the gauge and the clock
// at his own kick, the wall's slider at the other side's. On either edition, and in the phones'
// shapes of screen.
TEST(DuelLine, ItHidesNothingThatTheKickNeeds) {
  for (const glm::ivec2& size :
       {glm::ivec2(1280, 720), glm::ivec2(1680, 720), glm::ivec2(1024, 768)}) {
    for (const char* edition : {"phone", "desktop"}) {
      const std::string name = fmt::format("{}-duel-line-{}x{}", edition, size.x, size.y);
      SCOPED_TRACE(name);
      Game game({.start = Start::kEmpty, .edition = edition, .screen = size});
      KickOff(game, {.type = protobuf::FREE_KICK});
      const auto screen = game.Find<GameUIMatchGame>();
      game.RunUntil([&] { return screen->go_rootFreeKickShootSight->Showing(); }, 60s).Run(0.5s);
      ASSERT_EQ(screen->tex_descripForFreeKick->PlainText(),
                "Draw your shot at the goal. Let go when the gauge is full.");
      EXPECT_THAT(CoveredByGuide(game), testing::IsEmpty()) << "at the user's kick";
      game.Picture(name + "-shot");
      game.RunUntil([&] { return screen->go_rootFreeKickUI->Showing(); }, 60s).Run(0.5s);
      ASSERT_FALSE(screen->tex_descripForFreeKick->PlainText().empty());
      EXPECT_THAT(CoveredByGuide(game), testing::IsEmpty()) << "at the user's wall";
      game.Picture(name + "-wall");
    }
  }
}

}  // namespace
}  // namespace soccer::test
