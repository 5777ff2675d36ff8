// From an empty data folder to the final whistle and back, without a server.

#include "gamedata/match_datas.h"
#include "match/match_manager.h"
#include "support/hands.h"
#include "support/match.h"
#include "ui/competitions/versus/versus_dialogs.h"
#include "ui/lobby/lineup/lineup_page.h"
#include "ui/team/cards/player_card.h"
#include "ui/toolkit/ui.h"

namespace soccer::test {
namespace {

constexpr char kVersus[] = "NotToBundle/UI/Pop/PopTeamVS";

// Returns zero while the line-up page is not open, so a wait can poll it from the moment the
// button is pressed. A card counts once its image has a texture.
int PortraitsShown(Game& game) {
  const auto page = game.Find<MainViewChoicePlayer>();
  int count = 0;
  if (!page) return count;
  for (const auto& [id, card] : page->allPlayerDict) count += bool(card->image_Player->texture);
  return count;
}

class OfflineRoad : public testing::TestWithParam<Device> {
 protected:
  void Picture(const std::string& name) {
    // The name holds the device but not the match, so all three matches ask for the same names.
    game.Picture(fmt::format("road-{}-{}", EnumName(GetParam()), name));
  }

  void FromQuickMatchToKickOff() {
    hands.Choose("buttonStartMatch");
    game.RunUntil([&] { return PortraitsShown(game) == 6; }, 15s);
    Picture("lineup");

    hands.Choose("buttonReady");
    game.RunUntil([&] { return game.IsOpen(kVersus); });
    const float opened = Time().Now();
    game.Run(6s);
    EXPECT_EQ(game.Find<DialogPopTeamVSItem>()
                  ->GetObject()
                  .GetComponentsInChildren<ElementPlayerIconItem>()
                  .size(),
              12u);
    Picture("versus");
    // Pressed about six seconds after the window opened, yet the check below wants it open for
    // 11.5 to 14.5 seconds in all: the press must not cut the wait short.
    hands.Press(Key::Escape, PadButton::kEast);
    game.RunUntil([&] { return !game.IsOpen(kVersus); });
    EXPECT_NEAR(Time().Now() - opened, 13, 1.5) << "twelve seconds, after the players are built";
    game.RunUntil(sim::HasKickedOff);
  }

  void PlayWithAPause() {
    game.Run(1s);
    hands.Press(Key::J, PadButton::kSouth);
    game.Run(4s);
    Picture("match");
    hands.Press(Key::Escape, PadButton::kStart);
    game.WaitFor("buttonContinue");
    Picture("pause");
    const float paused = Time().Now();
    game.Run(2s);
    // Exactly equal, since the game's clock must stand still in a pause while frames go on
    // running.
    EXPECT_EQ(Time().Now(), paused);
    hands.Choose("buttonContinue");
    game.WaitUntilGone("buttonContinue").Run(1s);
    EXPECT_GT(Time().Now(), paused);
  }

  void FromFullTimeToTheMenu() {
    // His kick-offs and other restarts wait for the user.
    for (int passes = 0; passes < 300 && !game.Run(2s).IsOpen(kMatchEndWindow); ++passes) {
      // At most 300 rounds of two seconds, ten minutes in all, before the check below fails.
      hands.Press(Key::J, PadButton::kSouth);
    }
    ASSERT_TRUE(game.Run(8s).IsOpen(kMatchEndWindow));
    Picture("progress");
    // This step is taken only if the button can be clicked; otherwise the end screen is pictured
    // as it stands.
    if (game.CanClick("buttonShowMatchInfo")) hands.Choose("buttonShowMatchInfo");
    Picture("end");
    hands.Choose("buttonQuit");
    game.RunUntil([&] { return game.IsOpen(kMainMenuWindow); }, 20s).Run(2s);
    Picture("after");
    EXPECT_FALSE(MatchManager::Existing());
  }

  Game game;
  // Must stay below the game, as members are built in the order of their declaration and this one
  // is given the game.
  Hands hands{game, GetParam()};
};

TEST_P(OfflineRoad, LeadsThroughThreeMatches) {
  game.WaitFor("buttonQuickMatch", 30s);
  Picture("home");
  for (int match = 1; match <= 3; ++match) {
    SCOPED_TRACE(match);
    // After a match the game may come back with the start button already showing, and then there
    // is no page to open.
    if (!game.Shows("buttonStartMatch")) hands.Choose("buttonQuickMatch");
    game.WaitFor("buttonStartMatch");
    Picture("quick-match");
    FromQuickMatchToKickOff();
    PlayWithAPause();
    FromFullTimeToTheMenu();
  }
}

INSTANTIATE_TEST_SUITE_P(By, OfflineRoad, EachDevice(), DeviceName);

}  // namespace
}  // namespace soccer::test
