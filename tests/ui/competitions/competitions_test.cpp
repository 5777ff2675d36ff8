/*
 * Drives the season, career, free-kick, quick match and replay pages through a Game, and checks
 * what they show as well as the data behind them. A season test starts with OpenNewSeason, then
 * either settles rounds with WinAtOnce or plays one through StartFromLineup, PlayOut and
 * LeaveEndScreen, in that order. Tests with a server log in before they open a page, and some edit
 * the stored user to reach a state that would take long to play for. A restart in the middle of a
 * test makes the pages rely on what was saved.
 */
#include <fstream>
#include <future>

#include <gmock/gmock.h>

#include "app/application.h"
#include "app/server_link.h"
#include "engine/canvas/inspection.h"
#include "engine/core/resources.h"
#include "engine/platform/files.h"
#include "foundation/localization.h"
#include "gamedata/match_datas.h"
#include "gamedata/seasons/league_data.h"
#include "gamedata/seasons/main_view_champions_league_data.h"
#include "gamedata/seasons/main_view_cup_data.h"
#include "match/main_view_choice_player_datas.h"
#include "match/match_manager.h"
#include "match/pitch/cameras.h"
#include "match/pitch/soccer_field.h"
#include "match/replay/replay_files.h"
#include "net/servercalls/http_request_base.h"
#include "server/server.h"
#include "server/store/store.h"
#include "support/account.h"
#include "support/match.h"
#include "support/menu.h"
#include "ui/competitions/career/main_view_career.h"
#include "ui/competitions/quick_match_page.h"
#include "ui/competitions/replays/match_record_dialog.h"
#include "ui/competitions/seasons/season_page.h"
#include "ui/shell/page_keys.h"
#include "ui/toolkit/ui.h"

namespace soccer::test {
namespace {

UserGlobalInfo& Me() { return UserGlobalInfo::Instance(); }

// Needs a game without a season of this kind: only then does the page ask by itself whether to
// start one, which buttonConfirm answers. The season is ready once its next match can be clicked.
Ref<SeasonPage> OpenNewSeason(Game& game, const char* key) {
  const auto page = OpenPage<SeasonPage>(game, key);
  game.Click("buttonConfirm").RunUntil([&] { return game.CanClick("btnNextMatch"); }, 5s);
  return page;
}

// With the automatic match switched on, a click on btnNextMatch settles a round on the spot
// instead of leading to the line-up. The season page has to be open, with at least `rounds`
// matches left.
void WinAtOnce(Game& game, int rounds) {
  game.Find<SeasonPage>()->toggleAutoMatch->SetOn(true);
  for (int round = 0; round < rounds; ++round) game.Click("btnNextMatch");
  // Switched off again, so that the caller's next click on btnNextMatch leads to a line-up that
  // StartFromLineup can use.
  game.Find<SeasonPage>()->toggleAutoMatch->SetOn(false);
}

// Returns only after the kick-off, so that PlayOut or a restart finds a match under way.
void StartFromLineup(Game& game) { game.Click("Ready").RunUntil(sim::HasKickedOff); }

// The end screen may offer its way out under either of two names. The choice is made after the
// screen has settled, not on what was clickable at first, and the last second lets the page that
// follows come to rest.
void LeaveEndScreen(Game& game, const char* page) {
  game.RunUntil([&] { return game.CanClick("buttonQuit") || game.CanClick("buttonQuit2"); });
  game.Settle().Click(game.CanClick("buttonQuit") ? "buttonQuit" : "buttonQuit2");
  game.RunUntil([&] { return game.IsOpen(page); }).Run(1s);
}

// The final is the fourth match, as three wins must leave one more to play and four must leave
// none.
TEST(Cup, FourWinsAcrossRestartsFillTheBracketAndLiftTheCup) {
  Game game({.start = Start::kEmpty});
  OpenNewSeason(game, PageKeys::kCup);
  game.Picture("cup_start");
  for (int round = 1; round <= 4; ++round) {
    // Restarting ahead of the first round too means that even the fresh draw has to be read back
    // from the saved season.
    game.Restart();
    OpenPage(game, PageKeys::kCup);
    if (round == 3) game.Picture("cup_middle");
    StartFromLineup(game.Click("btnNextMatch"));
    PlayOut(game, 2, 1);
    // The final alone is followed by the cup ceremony; its camera has to show before the end
    // screen is left, or the test would pass without it.
    if (round == 4) {
      game.RunUntil([] { return SoccerField::Instance().getCupCamera->GetObject().Showing(); });
    }
    LeaveEndScreen(game, PageKeys::kCup);
  }
  // The champion's name is the user's own, and no further match is on offer.
  EXPECT_EQ(game.TextOf("textChampshipsName"), Me().str_myNick);
  EXPECT_FALSE(game.CanClick("btnNextMatch"));
  game.Picture("cup_end");
}

// With no season to fall back on, refusing a new one leaves the page nothing to show, so it has to
// close.
TEST(Cup, CancellingTheFirstSeasonLeavesThePage) {
  Game game({.start = Start::kEmpty});
  OpenPage(game, PageKeys::kCup);
  game.Click("buttonCancel").RunUntil([&] { return !game.IsOpen(PageKeys::kCup); }, 3s);
}

TEST(Cup, TheSeasonQuestionWarnsOfLostResultsOnlyWhenASeasonIsUnderWay) {
  Game game({.start = Start::kEmpty});
  const std::string replaced = Localization::GetText("SEASON_ASK_HINT_REPLACE");
  OpenPage(game, PageKeys::kCup);
  game.WaitFor(Localization::GetText("SEASON_ASK_HINT"));
  // Nothing can be lost yet. Once a season has been confirmed, the same question, now asked
  // through btnChooseOpponents, has to carry the warning.
  EXPECT_FALSE(game.Shows(replaced));
  game.Click("buttonConfirm").RunUntil([&] { return game.CanClick("btnNextMatch"); }, 5s);
  game.Click("btnChooseOpponents").WaitFor(replaced).Picture("cup_new_season_again");
}

TEST(League, AnAbandonedMatchIsLostOnceAndADamagedFileOffersANewSeason) {
  Game game({.start = Start::kEmpty});
  OpenNewSeason(game, PageKeys::kLeague);
  game.Picture("league_start");
  StartFromLineup(game.Click("btnNextMatch"));
  // The first opening books the match that was broken off after its kick-off as a 0-1 defeat. The
  // second must find it already booked: a count of 2 would mean that it was lost twice.
  for (int opening = 0; opening < 2; ++opening) {
    game.Restart();
    OpenPage(game, PageKeys::kLeague);
    EXPECT_EQ(std::ranges::count(game.Settle().Texts(), "0-1"), 1);
  }
  // The array and the object are never closed, so this is no valid JSON. The stream is a
  // temporary, closed at the end of the statement, so the damage is on disk before the restart.
  std::ofstream(LEAGUEData::Instance().ArchivePath()) << "{\"allBotId\": [7";
  game.Restart();
  OpenPage(game, PageKeys::kLeague);
  // The confirm button belongs to the question about a new season, which has to come in place of
  // the unreadable one.
  game.WaitFor("buttonConfirm");
}

TEST(League, LastsEighteenRoundsOfflineAndThirtyWithAServer) {
  for (const auto& [server, rounds] : {std::pair(false, 18), std::pair(true, 30)}) {
    Game game({.start = Start::kEmpty, .server = server});
    if (server) LogInAsGuest(game);
    OpenNewSeason(game, PageKeys::kLeague);
    // The rounds add up to 9 + 8 + 1 = 18 offline and 15 + 14 + 1 = 30 with a server; the last one
    // is kept apart because the two cases end it differently.
    WinAtOnce(game, rounds / 2);
    game.Picture("league_middle");
    WinAtOnce(game, rounds / 2 - 1);
    if (server) {
      // With a server the deciding match is really played, so the season ends by way of the end
      // screen and not by the automatic match.
      StartFromLineup(game.Click("btnNextMatch"));
      PlayOut(game, 1, 0);
      LeaveEndScreen(game, PageKeys::kLeague);
    } else {
      WinAtOnce(game, 1);
    }
    EXPECT_FALSE(game.Picture("league_end").CanClick("btnNextMatch"));
    // Wins and defeats alone have to fill the season in each team's row, so a draw or a skipped
    // round in a match between other teams would show here as well.
    for (const TeamRanking& row : LEAGUEData::Instance().GetSavedMatchData().outComeList) {
      EXPECT_EQ(row.winCount + row.lostCount, rounds);
    }
    // What follows is about the reward, which is checked with a server only.
    if (!server) continue;

    // The title comes first in the table, and pays 80 gold.
    const uint64_t gold = Me().GoldCoins;
    game.Press(Key::Escape).Run(1s);
    OpenPage(game, PageKeys::kAchievements);
    game.Picture("achievements").Press(Key::Return).WaitFor("Claimed");
    EXPECT_EQ(Me().GoldCoins, gold + 80);
    // Besides the gold, the user's own record has to mark the reward as received.
    EXPECT_TRUE(Me().myAchievementDict.at(1002).isreceivereward());
  }
}

// Once the cards of the user's players are in, a keyboard or pad user is on the way back to the
// result, on either edition, however the match and the season went and however late the server
// settles; from there, on the way on.
TEST(League, TheEndScreenOffersTheResultOnceThePlayersHaveShown) {
  struct Case {
    std::string edition;
    int mine, theirs;
    bool isLastOfSeason, byPad, isSettledLate;
  };
  // Either edition goes through a plain win, a defeat, the last match of the season and a late
  // settlement. Keys and pad are spread over these cases rather than tried in every combination.
  for (const Case& c : {Case{"desktop", 1, 0, false, false, false},
                        {"desktop", 0, 2, false, true, false},
                        {"desktop", 1, 0, true, false, false},
                        {"desktop", 1, 0, false, false, true},
                        {"phone", 1, 0, false, false, false},
                        {"phone", 0, 2, false, true, false},
                        {"phone", 1, 0, true, true, false},
                        {"phone", 1, 0, false, false, true}}) {
    SCOPED_TRACE(fmt::format("{} {}:{} in the season's {} match by {}{}", c.edition, c.mine,
                             c.theirs, c.isLastOfSeason ? "last" : "first",
                             c.byPad ? "pad" : "keys", c.isSettledLate ? ", settled late" : ""));
    // Locals are destroyed in reverse order, so on an early exit the promise below goes first. A
    // promise that goes without a value still makes its future ready, which ends the server's
    // wait.
    Game game({.start = Start::kEmpty, .server = true, .edition = c.edition});
    // Gone before the game, so that the server is never left waiting on it.
    std::promise<void> settle;
    LogInAsGuest(game);
    OpenNewSeason(game, PageKeys::kLeague);
    // 29 of the 30 rounds of a season with a server, so that the match played next is the last.
    if (c.isLastOfSeason) WinAtOnce(game, 29);
    StartFromLineup(game.Click("btnNextMatch"));
    // Half a second of input on the chosen device comes before the match is played out, so that
    // the end screen meets a user of that device.
    if (c.byPad) {
      game.Stick({1, 0}).Run(0.5s).Stick({0, 0});
    } else {
      game.Hold(Key::W, 0.5s);
    }
    if (c.isSettledLate) {
      // The server's records are kept busy until the end screen has waited for three seconds.
      game.StopWaitingForReplies();
      // The wait blocks the server's work until settle_now has its value, here given by `settle`.
      // The future is shared because a plain one cannot be copied, and a lambda that holds it
      // could not be either.
      game.App().Server().Embedded()->State().Post(
          [until = settle.get_future().share()](server::World&) { until.wait(); });
    }
    PlayOut(game, c.mine, c.theirs);
    if (c.isSettledLate) {
      game.RunUntil([&] { return game.IsOpen(kMatchEndWindow); }).Run(3s);
      // The player cards depend on the server's settlement, so they must not show while it is held
      // up. Only then is the server let go.
      EXPECT_FALSE(game.Shows("Player progress"));
      settle.set_value();
    }
    game.WaitFor("Player progress", 30s).Settle().Run(2s);
    // The focus has to be there without any navigation, as the key or button pressed next acts on
    // whatever holds it.
    EXPECT_EQ(game.Focused(), "Result and rewards");
    if (c.byPad) {
      game.Press(PadButton::kSouth);
    } else {
      game.Press(Key::Return);
    }
    game.WaitUntilGone("Player progress").Settle().Run(2s);
    EXPECT_EQ(game.Focused(), "Continue");
  }
}

// The table opens at its top, and far enough down for the user's own row to show whole, wherever
// the season has put him and on every shape of screen.
TEST(League, TheTableShowsTheUsersOwnRowWhole) {
  struct Case {
    glm::ivec2 screen;
    int losses;
  };
  // More defeats push the user's row further down the table. The deepest case, 15 of the 18
  // offline rounds lost, is tried on three screen sizes, one of them of another shape.
  for (const Case& c : {Case{{1280, 720}, 0},
                        {{1280, 720}, 6},
                        {{1280, 720}, 15},
                        {{1920, 1080}, 15},
                        {{1280, 1024}, 15}}) {
    SCOPED_TRACE(fmt::format("{}x{} after {} losses", c.screen.x, c.screen.y, c.losses));
    Game game({.start = Start::kEmpty, .screen = c.screen});
    OpenNewSeason(game, PageKeys::kLeague);
    // The 0-2 results go straight into the season's data, past the page. The restart then makes
    // the page build its table from the saved season.
    for (int loss = 0; loss < c.losses; ++loss) LEAGUEData::Instance().NextMatch(0, 2);
    game.Restart();
    OpenPage(game, PageKeys::kLeague);
    game.Settle().Run(1s);
    const Ref<Object> table = engine::FindVisible("transformRightArea");
    ASSERT_TRUE(table);
    const engine::Rect view = RectOf(table)->WorldRect();
    Ref<Text> own;
    // The user's row is found through the text that holds his nickname, and the row itself is that
    // text's parent.
    for (const Ref<Text>& text : table->GetComponentsInChildren<Text>()) {
      if (text->GetText() == Me().str_myNick) own = text;
    }
    ASSERT_TRUE(own);
    const engine::Rect row = RectOf(own->GetObject().Parent())->WorldRect();
    // Both rectangles are in world space, so they compare directly. The lower and the upper edge
    // are checked apart, as a row cut off at either end is not whole.
    EXPECT_GE(row.min.y, view.min.y);
    EXPECT_LE(row.max.y, view.max.y);
    // One picture for each screen size is enough; the size in the name keeps them from overwriting
    // one another.
    if (c.losses == 15) game.Picture(fmt::format("league_own_row_{}x{}", c.screen.x, c.screen.y));
  }
}

TEST(League, ARefusedDownloadLeavesTheSeasonIntact) {
  Game game({.start = Start::kEmpty, .server = true});
  LogInAsGuest(game);
  OpenNewSeason(game, PageKeys::kLeague);
  WinAtOnce(game, 2);
  // The opponents lie in a file of their own beside the archive, named like it with ".db" added.
  // Its bytes are read before the attempt, to be compared afterwards.
  const std::string bots = LEAGUEData::Instance().ArchivePath().string() + ".db";
  const auto before = engine::ReadFile(bots);
  // Without its session the client is no longer logged in for the server, so the download that the
  // confirmation starts is refused.
  HttpRequestBase::clearSession();
  game.Click("btnChooseOpponents").Click("buttonConfirm").WaitFor("The download failed");
  EXPECT_EQ(engine::ReadFile(bots), before);
  // Two rounds were won, and the failed attempt must not have set the season back to its start.
  EXPECT_EQ(LEAGUEData::Instance().currRound(), 2);
}

TEST(ChampionsLeague, GroupsLeadToTwoLegTiesAndALevelOneGoesToExtraTime) {
  Game game({.start = Start::kEmpty});
  OpenNewSeason(game, PageKeys::kChampionsLeague);
  game.Picture("champions_start");
  const std::string my_group = game.TextOf("textTitle");
  // The pages of the groups form a ring of four: steps 1 to 3 must show other groups, and step 4
  // the user's own again.
  for (int step = 1; step <= 4; ++step) {
    EXPECT_EQ(game.Click("btnPrevTeams").TextOf("textTitle") == my_group, step == 4);
  }
  // The group stage has 5 + 1 = 6 rounds. The picture is taken with one still to go, and the sixth
  // win has to bring up the quarter-finals, whose tie has no score yet.
  WinAtOnce(game, 5);
  game.Picture("champions_group");
  WinAtOnce(game, 1);
  EXPECT_EQ(game.TextOf("textTitle"), "Quarter-finals");
  EXPECT_EQ(game.TextOf("textScore"), "VS");
  WinAtOnce(game, 1);
  game.Picture("champions_middle");

  const auto& tie = *MainViewChampionsLeagueData::Instance().GetFirstRoundScore();
  // The user may stand on either side of the tie. On the left he was at home in the first leg, on
  // the right he was away, so his goals are in a different field.
  const bool on_left = tie.luserid() == Me().myUserId;
  EXPECT_EQ(on_left ? tie.lhomegoals() : tie.rawaygoals(), 2);
  StartFromLineup(game.Click("btnNextMatch"));
  game.Run(1s).Snapshot("champions_second_leg");
  // His two goals of the first leg are answered by a 0-2 in the second, to level the tie. Play
  // stops at extra time or at the end of the match, whichever comes first.
  PlayOut(game, 0, 2,
          [] { return MatchManager::Instance().isExtraMatchTime || sim::IsMatchOver(); });
  // Tells the two ways of stopping apart: a match that is over has ended without the extra time.
  EXPECT_FALSE(sim::IsMatchOver());
}

TEST(ChampionsLeague, TheWinnerIsShown) {
  Game game({.start = Start::kEmpty});
  OpenNewSeason(game, PageKeys::kChampionsLeague);
  // Six group rounds, two legs each for the quarter-final and the semi-final, and a single final:
  // 11 wins.
  WinAtOnce(game, 6 + 2 + 2 + 1);
  EXPECT_EQ(game.Picture("champions_end").TextOf("textChampshipsName"), Me().str_myNick);
  // With no match left, the focus waits on a new season.
  EXPECT_EQ(game.Focused(), game.TextOf("btnChooseOpponents"));
}

TEST(Career, AWinEarnsStarsAndUnlocksTheNextCheckpoint) {
  Game game({.start = Start::kEmpty, .server = true});
  LogInAsGuest(game);
  OpenPage(game, PageKeys::kModeSelect);
  game.Picture("competitions").Click("buttonCareer").WaitFor("Checkpoint1").Picture("career_start");
  // The second checkpoint has to be locked beforehand, or finding it open after the win would
  // prove nothing.
  EXPECT_FALSE(game.CanClick("Checkpoint2"));
  StartFromLineup(game.Click("Checkpoint1"));
  PlayOut(game, 2, 0);
  LeaveEndScreen(game, PageKeys::kCareer);
  EXPECT_TRUE(game.Shows("3/60"));
  EXPECT_TRUE(game.CanClick("Checkpoint2"));
  EXPECT_EQ(Me().careerCheckpoint, 1);
}

TEST(Career, TheEleventhClearUnlocksQuickMatchTeamElevenWithoutANewLogin) {
  Game game({.start = Start::kEmpty, .server = true});
  LogInAsGuest(game);
  // Writes ten cleared checkpoints of three stars each into the stored user, which leaves the
  // eleventh as the next to play.
  EditUser(game, [](protobuf::StoredUser& user) {
    auto& career = *user.mutable_career();
    career.set_checkpointid(1);
    career.add_mcheckpointlist()->mutable_scheckpointlist()->Resize(10, 3);
  });
  // Drops the progress that the client holds, so that the page takes up the edited one.
  MainViewCareer::ForgetProgress();
  OpenPage(game, PageKeys::kCareer);
  game.Run(2s);
  EXPECT_EQ(Me().careerCheckpoint, 10);
  StartFromLineup(game.Click("Checkpoint11"));
  PlayOut(game, 2, 0);
  LeaveEndScreen(game, PageKeys::kCareer);
  EXPECT_EQ(Me().careerCheckpoint, 11);

  game.Press(Key::Escape).Run(1s);
  // The teams count from 0 here, so 10 is the eleventh, which the check at the end meets as user
  // id 11.
  GlobalGameSettings::SetLastChoiceQuickGameTeam(10);
  OpenPage(game, MainViewQuickMatch::kKey);
  game.Click(Localization::GetText("MODE_CLASSIC"))
      .Click("buttonStartMatch")
      .WaitFor("buttonReady");
  EXPECT_EQ(MainViewChoicePlayerDatas::Instance().opponentInfo->userId, 11);
}

TEST(Career, ChestsPayOnceAndTheSecondAreaHasProps) {
  Game game({.start = Start::kEmpty, .server = true});
  LogInAsGuest(game);
  // Sets the stored career to `cleared` checkpoints of three stars each and opens the page on it.
  // At 20 the first area is complete, so the user moves on to area 2.
  const auto open_with = [&](int cleared) {
    EditUser(game, [cleared](protobuf::StoredUser& user) {
      auto& career = *user.mutable_career();
      career.set_checkpointid(cleared == 20 ? 2 : 1);
      // The edit is made several times on one user, so the list of the first area is added once
      // and resized after that.
      if (career.mcheckpointlist().empty()) career.add_mcheckpointlist();
      career.mutable_mcheckpointlist(0)->mutable_scheckpointlist()->Resize(cleared, 3);
    });
    MainViewCareer::ForgetProgress();
    OpenPage(game, PageKeys::kCareer);
    game.Run(2s);
  };
  // The second visit finds the same ten checkpoints. The gold has to stay at 205, as the chests
  // were paid on the first.
  for (int visit = 0; visit < 2; ++visit) {
    open_with(10);
    EXPECT_EQ(Me().GoldCoins, 205u);
    game.Picture("career_middle").Press(Key::Escape).Run(1s);
  }
  open_with(20);
  game.Press(Key::Q).Run(2s).Picture("career_end");
  // The ten further checkpoints open chests of 10, 15 and 20 gold, which makes 205 + 45 = 250.
  EXPECT_EQ(Me().GoldCoins, 205u + 10 + 15 + 20);
  game.Press(Key::E).Click("Checkpoint1").WaitFor("Ready");
  // The buttons are numbered afresh in each area: Checkpoint1 of the second one follows the 20 of
  // the first and is number 21 overall.
  EXPECT_EQ(MatchDatas::Instance().careerCheckPointId, 21);
  EXPECT_TRUE(MatchDatas::Instance().isLotteryMode);
}

TEST(FreeKickStart, TheStakesFlyIntoThePot) {
  Game game({.start = Start::kEmpty, .edition = "developer"});
  OpenPage(game, "NotToBundle/UI/HomePage/HomePage_OfflinePlay");
  // Set on purpose, so that the check below can see the start page of the duel clear it.
  MatchDatas::SetIsSystemLost(true);
  game.Picture("offline_hub").Click("Free-kick duel").WaitFor("400").Picture("free_kick_start");
  // Once the pot shows 400, the user's side has nothing left lying in front of it.
  EXPECT_EQ(game.TextOf("textLeftGold"), "0");
  EXPECT_FALSE(MatchDatas::Instance().isSystemLost);
  game.Click("buttonStartMatch").WaitFor("Ready");
}

// Online the server takes the stake as the duel starts; a user who cannot pay it is sent to the
// exchange first, rather than into a duel that is played for nothing, whose win pays nothing.
TEST(FreeKickStart, AUserShortOfTheStakeIsOfferedTheExchangeInstead) {
  Game game({.start = Start::kEmpty, .server = true, .edition = "developer"});
  const std::string account = LogInAsGuest(game);
  // 150 is below the stake of 200, so the duel cannot be paid for.
  EditUser(game, [](protobuf::StoredUser& user) { user.mutable_profile()->set_silvercoins(150); });
  OpenPage(game, "NotToBundle/UI/HomePage/HomePage_OfflinePlay");
  game.Click("Free-kick duel").WaitFor("400").Settle().Click("buttonStartMatch");
  game.WaitFor("You need 200 silver").Run(1s);
  EXPECT_FALSE(game.IsOpen(kLineupWindow));
  game.Click("button1").WaitFor("buttonBuy");
  // The new login fetches the balance from the server, which shows that the refused start took no
  // silver there either.
  LogIn(game, account);
  EXPECT_EQ(Me().SilverCoins, 150u);
}

// The offline tab's tile names the duel for the pot that it leads to, by keys as by the pointer.
// On phones the offline tab's quick match and prop match open one page, each under its own name.
TEST(QuickMatchPage, OnPhonesEachTileOfTheOfflineTabNamesThePageItOpens) {
  Game game({.start = Start::kEmpty, .edition = "phone"});
  OpenMenu(game);
  for (const auto& [tile, title] :
       {std::pair{"PropMatch", "Prop match"}, {"Challenge", "Quick match"}}) {
    game.Tap("Tab1").Run(1s).Settle().Tap(tile).Run(1s).Settle();
    // Both tiles lead to the same window, so the title is what tells the two modes apart.
    EXPECT_EQ(game.ActiveWindow(), PageKeys::kQuickMatch) << tile;
    EXPECT_EQ(game.TextOf("text_subPageTitle"), title) << tile;
    game.Picture(fmt::format("quick_match_from_{}_phone", tile));
    game.Tap("button_subPageReturn").Run(1s).Settle();
  }
}

TEST(FreeKickStart, TheOfflineTabsTileIsCalledWhatItOpens) {
  Game game({.start = Start::kEmpty});
  OpenMenu(game);
  game.Press(Key::E).Run(1s).Picture("offline_tab");
  EXPECT_EQ(game.ActiveWindow(), PageKeys::kOfflineTab);
  // Down goes from the tab strip into the tiles, and four steps to the right reach the duel. The
  // focus is checked before Return, so that a moved tile fails here and not on a wrong page.
  game.Press(Key::DownArrow).Settle();
  for (int step = 0; step < 4; ++step) game.Press(Key::RightArrow).Settle();
  EXPECT_EQ(game.Focused(), "Free-kick duel");
  game.Press(Key::Return).WaitFor("400").Settle();
  EXPECT_EQ(game.ActiveWindow(), PageKeys::kFreeKickStart);
  EXPECT_EQ(game.Focused(), "Start");
  EXPECT_EQ(game.TextOf("text_subPageTitle"), "Free-kick duel");
  EXPECT_TRUE(game.Shows("The winner takes the pot"));
  game.Picture("free_kick_start_by_keys");
}

TEST(Replays, ASavedFileShowsItsSizeInWholeKilobytes) {
  Game game({.start = Start::kEmpty});
  OpenMenu(game);
  // A kilobyte counts 1,000 bytes and the rest is dropped: 2,500,000 bytes give 2500Kb, and 999
  // bytes give 0Kb, not 1Kb.
  for (const auto& [side, bytes] : {std::pair("Rovers", 2'500'000), {"Wanderers", 999}}) {
    protobuf::RecordLocalInfo info;
    info.set_rname(side);
    GameCommonTool::SaveToLocalRecord(ReplayFileName(info), std::string(bytes, 'x'));
  }
  OpenPage(game, PageKeys::kReplays);
  game.Settle();
  EXPECT_THAT(game.Texts(), testing::IsSupersetOf({"2500Kb", "0Kb"}));
}

// Every file of the folder has its row, whatever its name. Offline, a number that a listed file
// carries is taken from that file, before any login is asked for.
TEST(Replays, EveryFileHasARowAndAListedNumberIsPlayedWithoutALogin) {
  Game game({.start = Start::kEmpty});
  OpenMenu(game);
  protobuf::RecordLocalInfo info;
  info.set_rname("Rovers");
  info.set_matchid(7);
  GameCommonTool::SaveToLocalRecord(ReplayFileName(info), std::string(3000, 'x'));
  const std::filesystem::path folder = GameCommonTool::GetMatchRecordPath();
  // These two names do not come from ReplayFileName, and one has a letter outside ASCII. The
  // different lengths let each row be known by its size.
  engine::WriteFileAtomically(folder / "Cup final", std::string(4000, 'x'));
  engine::WriteFileAtomically(folder / "Finale gegen Bären", std::string(5000, 'x'));
  OpenPage(game, PageKeys::kReplays);
  game.Settle();
  EXPECT_THAT(game.Texts(), testing::IsSupersetOf({"3Kb", "4Kb", "5Kb", "Rovers"}));
  EXPECT_EQ(GameCommonTool::MatchReplayNum(), 3);

  const std::string login = Localization::GetText("请登录游戏");
  // Number 7 is in the list, so its file is opened. It holds nothing but the letter x, so the
  // message is that it cannot be played, which proves that the file was reached without a login.
  game.Type("inputMatchId", "7").Click("btnConfirm");
  game.WaitFor(Localization::GetText("ReplayUnplayable"));
  EXPECT_FALSE(game.Shows(login));
  // No listed file carries number 8, so this one would have to come from the server, and the login
  // is asked for.
  game.Click("button1").Type("inputMatchId", "8").Click("btnConfirm").WaitFor(login);
}

TEST(Replays, OneIsSavedUploadedDeletedAndFetchedByItsNumber) {
  Game game({.start = Start::kEmpty, .server = true});
  LogInAsGuest(game);
  OpenPage(game, PageKeys::kReplays);
  game.Picture("replays_empty")
      .Click("btnConfirm")
      .WaitFor("Enter a match number")
      .Click("button1");
  game.Run(1s).Press(Key::Escape).Run(1s);
  OpenNewSeason(game, PageKeys::kCup);
  StartFromLineup(game.Click("btnNextMatch"));
  // Plays until either side has scored, so that the replay has a result other than 0-0 to be
  // compared with.
  game.RunUntil(
      [] {
        return MatchManager::Instance().ScoreOf(true) + MatchManager::Instance().ScoreOf(false) > 0;
      },
      400s);
  const auto score = [] {
    return std::pair(MatchManager::Instance().ScoreOf(true),
                     MatchManager::Instance().ScoreOf(false));
  };
  // The score and the match number are noted while the match still exists, as both are needed
  // after it has been left and the game restarted.
  const auto played = score();
  const std::string number = std::to_string(MatchDatas::Instance().matchId);
  game.Run(1s).Press(Key::Escape).Click("buttonSaveToLocal").Click("button1");
  game.Run(1s).Click("button2").Run(1s);

  // The account is copied before the restart, so that the same guest can log in again and find his
  // replay.
  const std::string account = *HttpRequestBase::ACCOUNT;
  LogIn(game.Restart(), account);
  OpenPage(game, PageKeys::kReplays);
  game.Picture("replays")
      .Click("button_upload")
      .WaitFor("The replay has been uploaded.")
      .Click("button1");
  // With the local file deleted, the number typed next can only be answered by the uploaded copy.
  game.Click("button_delete").Click("button1").WaitFor("No replays yet");
  game.Type("inputMatchId", number).Click("btnConfirm");
  game.RunUntil([] { return bool(ZOR_UIManager::FindWindow("NotToBundle/UI/Pop/PopTeamVS")); },
                60s);
  game.Run(2s).Picture("replay_loading");
  EXPECT_FALSE(game.Shows("toggle_Record")) << "a replay is not recorded again";
  EXPECT_FALSE(game.Shows("Record the match"));
  // Existing comes first, so that the score is not asked for before the replay has made its match.
  // The limit is longer than the 400 seconds allowed for the goal, as the replay has to run
  // through the same stretch.
  game.RunUntil([&] { return MatchManager::Existing() && score() == played; }, 430s);
  LeaveEndScreen(game, PageKeys::kReplays);
  game.WaitFor("Match no. " + number);

  DialogPopMatchRecordItem::Show(kZero);
  game.WaitFor("(1)").Picture("replay_by_number");
}

}  // namespace
}  // namespace soccer::test
