// A new user who wants none of the tutorial: out of its match by the pause screen, past the menu's
// overlay by a key, and on to a squad of his own.

#include "gamedata/user_global_info.h"
#include "match/match_manager.h"
#include "sim/match_plan.h"
#include "support/game.h"
#include "ui/match/tutorial/newbee_guide.h"
#include "ui/shell/page_keys.h"

namespace soccer::test {
namespace {

Game& AwaitWindow(Game& game, std::string_view key) {
  return game.RunUntil([&] { return game.IsOpen(key); }, 30s);
}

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
  game.WaitFor("Collect").Click("Collect").Settle();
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
}

}  // namespace
}  // namespace soccer::test
