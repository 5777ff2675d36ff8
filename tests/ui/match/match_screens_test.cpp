// The match's screens and controls, in real matches.
#include <future>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "actors/actor_controller_ex.h"
#include "actors/hud/hud_player_cursor.h"
#include "ai/ai_team_base.h"
#include "app/application.h"
#include "app/server_link.h"
#include "ball/match_ball.h"
#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/focus.h"
#include "engine/canvas/image.h"
#include "engine/canvas/inspection.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/text.h"
#include "engine/canvas/text/text_layout.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "foundation/game_preferences.h"
#include "foundation/localization.h"
#include "gamedata/match_datas.h"
#include "gamedata/shop_datas.h"
#include "match/game_data_statistics.h"
#include "match/main_view_choice_player_datas.h"
#include "match/match_cues.h"
#include "match/match_manager.h"
#include "match/replay/replay_files.h"
#include "net/backends/virtual_net_work.h"
#include "net/global_game_manager.h"
#include "net/servercalls/match_calls.h"
#include "server/server.h"
#include "server/store/store.h"
#include "support/account.h"
#include "support/match.h"
#include "support/menu.h"
#include "ui/match/controls/control_widgets.h"
#include "ui/match/controls/input_panels.h"
#include "ui/match/game_ui_match_end.h"
#include "ui/match/game_ui_match_game.h"
#include "ui/match/match_widgets.h"
#include "ui/match/match_windows.h"
#include "ui/match/tutorial/game_ui_tourist_match.h"
#include "ui/shell/page_keys.h"
#include "ui/shell/start/tutorial_match.h"
#include "ui/toolkit/controls/button_ex.h"
#include "ui/toolkit/controls/gestures.h"
#include "ui/toolkit/controls/key_icons.h"

namespace soccer::test {
namespace {

using enum WndMessaeID;

// Plays whole matches in a simulated Game and checks what the screens, the controls, the tips and
// the end pages show for them. A test builds a Game, kicks off, then alternates input by key,
// touch or pad with stretches of simulated time, and reads the outcome from what is on screen,
// from the widgets themselves or from the game's singletons. Those singletons are the state that a
// test shares with the game, so the short helpers fetch them at each call instead of keeping a
// reference from one match to the next. Order matters: the kick-off comes before anything asks for
// the match's windows or controls, and StartPlay follows it where a test needs the ball in play.
// The tests of rewards also log in and have the server open the match first, so that a later login
// can compare the profile with the server's own record.
MatchManager& Match() { return MatchManager::Instance(); }
UserGlobalInfo& Profile() { return UserGlobalInfo::Instance(); }
bool IsInPlay() { return Match().matchState == ENUM_MATCH_STATE::matching; }

// Gives the panel through its common base, which is enough for button states and the stick. Tests
// that need the hints or the touch buttons cast once more, to InputKeyBoard on the desktop or to
// InputVirtualJoyStick on the phone, so such a cast has to fit the edition that the Game was
// started with.
Ref<InputPanel> Controls() {
  return InputJoyStickBase::GetInputController(InputJoyStickBase::kUserController).As<InputPanel>();
}

// Takes the kick-off, and waits until a team mate has the ball.
void StartPlay(Game& game) {
  // Remembered before the pass, because control moves to the receiver. Without it the wait below
  // could end while the taker himself still stands on the ball.
  const auto taker = Match().controlPlayerByUser;
  game.Run(1s);
  // Both branches aim to the left and pass. On the phone finger 0 works the stick, dragged 100
  // pixels from x 300 to x 200, while finger 1 taps Pass; the direction is held for another 0.3s
  // and then let go, so that the next player does not start off with a pushed stick.
  if (GamePreferences::Instance().IsDesktop()) {
    game.Hold(Key::A).Press(Key::J).Run(0.3s).Release(Key::A);
  } else {
    game.Touch({300, 300}, 0).Touch({200, 300}, 0).Touch("Pass", 1).Lift(1).Run(0.3s).Lift(0);
  }
  // Three things must hold at once: the ball is in play, control has left the taker, and the newly
  // controlled player has had the ball. Tests that go on to shoot, pass or use a prop rely on that
  // last part.
  game.RunUntil(
      [&] {
        const auto player = Match().controlPlayerByUser;
        return IsInPlay() && player != taker && player->HadBall();
      },
      5s);
}

// Stops the red side only. The user plays blue in the tests that call this, so his own team mates
// keep moving, while no opponent comes to take the ball from him.
void FreezeOpponents() { Match().GetOurAIT_(true)->SetAllAILogicStop(true); }

// A match that the server knows of, with the user's own players, whom it can reward.
void KickOffWithOwnSquad(Game& game) {
  SkipTutorials();
  // Enough matches that the profile is not taken for a newcomer's, who is led through other pages
  // after a match.
  Profile().totalCount = 20;
  Profile().isDailyFirstLogin = false;
  MatchDatas& setUp = MatchDatas::Instance();
  setUp.matchType = protobuf::CHALLENGE;
  // The server answers a match start with the new match's id in the status code. Keeping it in
  // MatchDatas ties the settlement at the end to a match that the server knows of; the rewards
  // hang on that.
  setUp.matchId =
      Ask<protobuf::VexaStatusCode>(game, RequestMatchStart(setUp.matchType)).statuscode();
  setUp.listMyLineUpPlayer = Profile().myLineupOrder();
  // Cuts the saved order down to six players. An order shorter than six would be filled up with
  // default values, so this counts on a profile with a full side.
  setUp.listMyLineUpPlayer.resize(6);
  GlobalGameManager::SetCurrentGameNetWork(VirtualNetWork::Instance());
  MatchManager::SetMasterClientUserID(Profile().myUserId);
  // The user is entered as the home side and a bot as the opponent before ReadyForOffline is
  // called, as that call works with the line-up as it stands. The function returns only after the
  // kick-off, so a caller can use the match at once.
  MainViewChoicePlayerDatas& lineUp = MainViewChoicePlayerDatas::Instance();
  lineUp.SetIsMeHome(true);
  lineUp.addPlayer(Profile().str_myNick, false, true, 60, 2, Profile().myUserId, "0", "0");
  lineUp.opponentInfo = ShopDatas::GetBotPlayer(3, 6);
  lineUp.ReadyForOffline();
  game.RunUntil(sim::HasKickedOff);
}

// Sets blue's score first and red's second, then ends the match. The scores go in before
// EnterMatchOver so that the end screens and the settlement find the final result.
void Finish(int blue, int red) {
  Match().SetScore(blue, false);
  Match().SetScore(red, true);
  Match().EnterMatchOver();
}

// A golden goal ends the match while its banner is still up; the banner must not bring the keys and
// the scoreboard back over the end screens when it folds.
TEST(MatchScreen, TheBannerOfADecidingGoalFoldsWithoutTheControls) {
  Game game({.start = Start::kEmpty});
  KickOff(game);
  StartPlay(game);
  TellMatchScreen(UIMatch_进球界面动画, {0, 0, false});
  // Half a second is short enough that the banner still stands when the match ends. The 8s further
  // on outlast it, so the second look at the controls comes after it has folded, which is the
  // moment that could bring them back.
  game.Run(0.5s);
  Finish(1, 0);
  EXPECT_FALSE(Controls()->go_root->Active());
  game.Run(8s);
  EXPECT_FALSE(Controls()->go_root->Active());
  EXPECT_FALSE(game.Shows("Hints"));
}

TEST(MatchScreen, ShowsWhatItIsTold) {
  Game game({.start = Start::kEmpty});
  KickOff(game);
  const auto screen = game.Find<GameUIMatchGame>();
  // The clock cuts fractions off rather than round them, so 59.9 seconds read 00:59 and not 01:00.
  // Minutes do not roll over into hours: 6000 / 60 gives 100:00. The zero is a form of its own,
  // with a point and one decimal.
  for (const auto& [seconds, shown] :
       {std::pair{0.f, "00.0"}, {59.9f, "00:59"}, {2700, "45:00"}, {6000, "100:00"}}) {
    TellMatchScreen(UIMatch_刷新比赛时间, {seconds});
    EXPECT_EQ(screen->text_timelimit->GetText(), shown);
  }
  // The lag is in seconds and exactly one of the three icons is lit. Among the measured values a
  // shorter lag lights a higher index: 0.05 gives 2, 0.08 gives 1, 0.2 gives 0. A lag of 0 does
  // not count as the best one but lights the middle icon.
  for (const auto& [lag, lit] : {std::pair{0.f, 1}, {0.05f, 2}, {0.08f, 1}, {0.2f, 0}}) {
    TellMatchScreen(UIMatch_更新延迟显示, {lag});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(screen->go_NetLag[i]->Active(), i == lit) << lag;
  }
  // The second message must leave the label alone: a kick-off after a goal keeps the name of the
  // half that is being played.
  TellMatchScreen(UIMatch_刷新开球类型, {protobuf::MatchSecond});
  TellMatchScreen(UIMatch_刷新开球类型, {protobuf::MatchGoal});
  EXPECT_EQ(screen->text_kickOffType->GetText(), "2nd");

  // Both scores are sent after every goal, but only one has changed.
  screen->sencondRoundTotalScore->SetActive(true);
  // As the first leg leaves them.
  screen->red.aggregateGoals = 2;
  screen->blue.aggregateGoals = 1;
  // The number and its label are separate, so both are set. The game adds to the number, and the
  // checks below read the label.
  screen->red.aggregate->SetText("2");
  screen->blue.aggregate->SetText("1");
  // Blue's score goes from 0 to 1, so its aggregate goes from 1 to 2. Red's message repeats the 0
  // that it already had, and its aggregate has to stay at 2. Adding the sent score instead of the
  // change would go wrong as soon as a side had scored twice.
  TellMatchScreen(UIMatch_进球刷新比分, {1, false});
  TellMatchScreen(UIMatch_进球刷新比分, {0, true});
  TellMatchScreen(UIMatch_对方请求本方重新发球);
  game.Click("buttonCamera").Run(2s).Picture("match_second_leg");
  EXPECT_EQ(screen->blue.score->GetText(), "1");
  EXPECT_EQ(screen->blue.aggregate->GetText(), "2");
  EXPECT_EQ(screen->red.aggregate->GetText(), "2");
  EXPECT_EQ(game.TextOf("buttonCamera"), "View 2");
  game.Click("Cancel").WaitUntilGone("Confirm");
}

// Where the user lands when a match against the computer is over. A newcomer who has played only
// once and has the tutorial ahead goes home rather than back to the quick-match page.
TEST(MatchScreen, AMatchReturnsToThePageThatItWasStartedFrom) {
  // The first two rows differ only in the tutorial, which alone decides between the home page and
  // the quick-match page. The third shows that two matches are enough to be sent to the
  // quick-match page with the tutorial still ahead. The last goes home although nothing about its
  // user is new, since that follows from the match type.
  struct Case {
    const char* edition;
    protobuf::ENUM_MATCH_TYPE type;
    int matches;
    bool isTutorialDone;
    const char* page;  // none for the home page
  };
  for (const Case& it :
       {Case{"phone", protobuf::QUICK_MATCH, 1, false, nullptr},
        Case{"phone", protobuf::QUICK_MATCH, 1, true, PageKeys::kQuickMatch},
        Case{"phone", protobuf::CHALLENGE, 2, false, PageKeys::kQuickMatch},
        Case{"desktop", protobuf::QUICK_MATCH, 1, false, nullptr},
        Case{"desktop", protobuf::QUICK_MATCH, 5, true, PageKeys::kDesktopQuickMatch},
        Case{"desktop", protobuf::CareerMatch, 5, true, PageKeys::kCareer},
        Case{"desktop", protobuf::TRANNING, 5, true, nullptr}}) {
    SCOPED_TRACE(
        fmt::format("{} {} {}", it.edition, protobuf::ENUM_MATCH_TYPE_Name(it.type), it.matches));
    Game game({.start = Start::kEmpty, .edition = it.edition});
    if (it.isTutorialDone) SkipTutorials();
    KickOff(game, {.type = it.type});
    // Set after the kick-off and just before the message that ends the match, so that the landing
    // page is chosen with exactly this row's count.
    Profile().totalCount = it.matches;
    TellMatchScreen(UIMatch_比赛返回);
    game.RunUntil([&] { return game.IsOpen(kMainMenuWindow); }, 2s).Run(1s);
    EXPECT_FALSE(MatchManager::Existing());
    for (const char* page :
         {PageKeys::kQuickMatch, PageKeys::kDesktopQuickMatch, PageKeys::kCareer}) {
      // The table and this list use the same PageKeys constants, so comparing the pointers is
      // enough. A null page equals none of them, which means that all three must be closed when
      // the user lands at home.
      EXPECT_EQ(game.IsOpen(page), it.page == page) << page;
    }
  }
}

TEST(MatchScreen, TheDeveloperEditionShowsTheSystemLostFlagBelowTheBlueName) {
  Game game({.start = Start::kEmpty, .edition = "developer"});
  KickOff(game);
  const auto screen = game.Find<GameUIMatchGame>();
  // Matching the end leaves the player's name free, while the newline pins the flag to a line of
  // its own beneath it.
  EXPECT_THAT(screen->blue.name->PlainText(), testing::EndsWith("\nisSystemLost :False"));
  EXPECT_THAT(screen->red.name->PlainText(), testing::Not(testing::HasSubstr("isSystemLost")));
  // The picture check fails on a cut name.
  game.Picture("match_developer");
}

TEST(MatchScreen, TheDeveloperEditionsStatuesStandStillAndTheMatchPlaysOn) {
  Game game({.start = Start::kEmpty, .edition = "developer"});
  KickOff(game);
  // Counted before the statues are made. The number serves twice: there must be as many statues as
  // players, and the match's own list must not have grown by them.
  const size_t players = Match().dicPlayerAnimControl.size();
  game.Click("button_test").Run(3s);
  // Each statue is a second drawing of its player, and nothing of it runs: a part left running
  // would reach for the player that it was copied from and fail the test.
  std::vector<Ref<engine::Object>> statues;
  for (const Ref<engine::Object>& object : Match().Root()->Children()) {
    // A statue is told from a player by what it lacks: it has a skinned mesh somewhere below it
    // but no actor controller on the object itself. Hidden parts are included in both searches,
    // since a switched-off component left in the copy would matter as soon as something switched
    // it on.
    if (!object->GetComponent<ZOR_ActorControllerEX>() &&
        object->GetComponentInChildren<engine::SkinnedMeshRenderer>(engine::Hidden::kInclude)) {
      statues.push_back(object);
      EXPECT_THAT(object->GetComponentsInChildren<engine::Component>(engine::Hidden::kInclude),
                  testing::Each(testing::Truly([](const Ref<engine::Component>& part) {
                    return dynamic_cast<engine::Renderer*>(part.Get()) != nullptr;
                  })))
          << object->Name();
    }
  }
  EXPECT_EQ(statues.size(), players);
  game.Run(5s);
  EXPECT_EQ(Match().dicPlayerAnimControl.size(), players);
}

// Around the letters of a name over a player, in pixels.
engine::Rect InkOnScreen(const engine::Text& name) {
  const auto camera = engine::Camera::Main();
  // Starts inside out, with the minimum at plus infinity and the maximum at minus infinity, so the
  // first corner sets both and no made-up starting point stretches the result. A text without a
  // visible glyph gives back this inside-out rectangle, so callers first make sure that the name
  // shows.
  engine::Rect ink{Vec2(engine::kInfinity), Vec2(-engine::kInfinity)};
  for (const engine::PlacedGlyph& glyph : name.Layout().glyphs) {
    // Spaces and control codes have a place in the layout but draw nothing. Counting them would
    // widen the rectangle beyond the letters.
    if (glyph.code <= ' ') continue;
    // Two opposite corners of a glyph go from the text's own space to the world and then through
    // the main camera to pixels. The minimum and maximum sort them again, so it does not matter
    // which of the two lands lower or further left on the screen.
    for (const Vec2& corner : {glyph.box.min, glyph.box.max}) {
      const Vec3 world = name.GetObject().TransformPoint(Vec3(name.Origin() + corner, 0));
      const Vec2 pixel(camera->WorldToScreen(world));
      ink = {glm::min(ink.min, pixel), glm::max(ink.max, pixel)};
    }
  }
  return ink;
}

TEST(MatchScreen, NamesOfPlayersWhoStandTogetherStayApart) {
  Game game({.start = Start::kEmpty});
  KickOff(game);
  FreezeOpponents();
  // With the user's side stopped as well, the players stay where they are put, and the names alone
  // have to make room.
  Match().GetOurAIT_(false)->SetAllAILogicStop(true);
  std::vector<Ref<ZOR_ActorControllerEX>> crowd;
  for (const auto& [id, player] : Match().dicPlayerAnimControl) {
    if (player != Match().controlPlayerByUser && crowd.size() < 3) crowd.push_back(player);
  }
  // The user's player goes in last, after three others, so that crowd.back() is known to be his
  // further down.
  crowd.push_back(Match().controlPlayerByUser);
  for (size_t i = 0; i < crowd.size(); ++i) {
    // Steps of 0.3 across and 0.2 in depth put the four within about one unit of each other, from
    // x -6 to x -5.1, far closer than their names are wide.
    crowd[i]->SetPosition({-6 + 0.3f * static_cast<float>(i), 0, 3 - 0.2f * static_cast<float>(i)});
    crowd[i]->playerCursor->SetShowPlayerName(true);
  }
  game.Run(2.5s).Picture("match_names_apart");
  for (size_t i = 0; i < crowd.size(); ++i) {
    const engine::Text& name = *crowd[i]->playerCursor->text_playerName;
    ASSERT_TRUE(name.GetObject().Showing());
    // Takes each pair once by comparing a name with those before it. For four players that makes
    // six comparisons.
    for (size_t j = 0; j < i; ++j) {
      EXPECT_FALSE(
          InkOnScreen(name).Overlaps(InkOnScreen(*crowd[j]->playerCursor->text_playerName)))
          << name.GetText() << " covers " << crowd[j]->playerCursor->text_playerName->GetText();
    }
  }
  // The user's own player keeps his name where it was.
  const auto& own = crowd.back()->playerCursor;
  // Compared exactly: the others move out of the way of this name, and it must not shift even by a
  // fraction.
  EXPECT_EQ(own->text_playerName->GetRect().AnchoredPosition().y, own->f_nameRestY);

  // Apart again, every name comes back down.
  for (size_t i = 0; i < crowd.size(); ++i) {
    // Now 4 units apart across and 2 in depth: x runs -8, -4, 0, 4 and z runs 3, 1, -1, -3. No
    // name has a neighbour to avoid, so each has to be back at its resting height, and within
    // 0.2s.
    crowd[i]->SetPosition({-8 + 4.f * static_cast<float>(i), 0, 3 - 2.f * static_cast<float>(i)});
  }
  game.Run(0.2s);
  for (const auto& player : crowd) {
    EXPECT_EQ(player->playerCursor->text_playerName->GetRect().AnchoredPosition().y,
              player->playerCursor->f_nameRestY);
  }
}

TEST(MatchScreen, AHeldShotScoresAndPlayRestarts) {
  Game game({.start = Start::kEmpty});
  KickOff(game);
  // Set so that the goal does not hang on what the keeper does; the test is about the shot, the
  // banner and the restart.
  GamePreferences::Instance().isGoalKeeperMissBall = true;
  StartPlay(game);
  FreezeOpponents();
  const auto striker = Match().controlPlayerByUser;
  // Blue attacks towards positive x, so this puts the striker in front of red's goal, and holding
  // D runs him at it.
  striker->SetPosition({17, 0, 1});
  game.Hold(Key::D).Run(0.3s).Hold(Key::K).Run(0.15s);
  // Read after K has been down for 0.15s. The bounds want a charge that is well under way but not
  // yet full, which shows that the power grows while the key is held. The shot itself goes off at
  // the release, 0.2s later.
  EXPECT_THAT(striker->playerCursor->GetShootPower(),
              testing::AllOf(testing::Gt(25), testing::Lt(75)));
  game.Run(0.2s).Release(Key::K).Release(Key::D);

  game.RunUntil([] { return Match().blueTeamScore == 1; }, 5s);
  // The first picture catches the banner while it moves. By the second, 2.5s after the text
  // appeared, the new score must have slid to its resting place at y 0, as checked below.
  game.WaitFor("GOAL").Run(0.9s).Snapshot("match_goal").Run(1.6s).Picture("match_goal_banner");
  const auto screen = game.Find<GameUIMatchGame>();
  EXPECT_EQ(screen->blue.score->GetText(), "1");
  EXPECT_EQ(screen->uIMatchGoalAnim->textNewScore_blue->GetRect().AnchoredPosition().y, 0);
  EXPECT_FALSE(game.Shows("Hints"));

  game.RunUntil([] { return Match().matchState == ENUM_MATCH_STATE::kickOff; }, 15s);
  EXPECT_TRUE(game.Shows("Hints"));
  EXPECT_TRUE(game.Shows("Tackle"));
  for (const auto& [id, player] : Match().dicPlayerAnimControl) {
    // At a kick-off red stands on the positive side and blue on the negative one. The sign turns
    // both into a distance into their own half: red at x 5 and blue at x -5 both give 5. The limit
    // of -1 allows one unit over the halfway line.
    EXPECT_GT(player->Position().x * (player->isRedTeam ? 1 : -1), -1) << id;
  }
}

TEST(MatchScreen, PropsCountDownAndTheMagicBarFills) {
  Game game({.start = Start::kEmpty});
  KickOff(game, {.props = true, .pitch = 3});
  const auto button = Controls()->stickForPropAttack->arrayButtonProps[0].As<ButtonForPropAttack>();
  // Two uses and a wait of 3 seconds between them. One use therefore leaves 1 on the button and
  // disables it, and the 3s run at the end is just long enough to enable it again.
  button->m_propAbility->set_propammount(2);
  button->m_propAbility->set_f_freeztime(3);
  StartPlay(game);
  FreezeOpponents();
  // Blue's full bar brings up the power shot. Red's is filled only in part, because a full or an
  // empty bar could not show that its length follows the energy.
  Match().GetOurAIT_(false)->AddMagicBallEnergy(100);
  Match().GetOurAIT_(true)->AddMagicBallEnergy(40);
  game.Hold(Key::Alpha1, 1s).Picture("match_desktop");
  // Red's bar slides in from the right of its window.
  const Object& bar = game.Find<GameUIMatchGame>()->red.newMagicBar->GetObject();
  const engine::Rect window = engine::RectOf(bar.Parent())->WorldRect();
  // The distance from the bar to the window's right edge, as a percentage of the window's width,
  // is the energy that it shows: 80 units in a window 200 wide make 40. It is compared with the
  // team's present energy rather than with the 40 given above, as play may have changed that in
  // the meantime.
  EXPECT_NEAR((window.max.x - bar.Position().x) / window.Width() * 100,
              Match().GetOurAIT_(true)->f_magicBallEnergy, 1);
  EXPECT_TRUE(game.Shows("Power shot"));
  EXPECT_FALSE(button->isButtonEnable);
  EXPECT_EQ(button->text_propAmount->GetText(), "1");
  game.Run(3s);
  EXPECT_TRUE(button->isButtonEnable);
}

TEST(MatchScreen, ADuelShowsItsRoundsAndEndsWithThePot) {
  Game game({.start = Start::kEmpty});
  KickOff(game, {.type = protobuf::FREE_KICK});
  const auto screen = game.Find<GameUIMatchGame>();
  // While the other side builds its wall no key plays, so none is offered.
  game.WaitFor("They are placing their wall", 10s);
  EXPECT_FALSE(game.Shows("Hints"));
  // The duel moves on by itself, so the test waits for the part of the screen that belongs to each
  // stage, first the sight for the shot and later the controls for the wall, instead of counting
  // seconds.
  game.RunUntil([&] { return screen->go_rootFreeKickShootSight->Showing(); });
  game.Run(0.3s).Snapshot("match_free_kick_aim");
  EXPECT_FALSE(game.Shows("Hints"));
  game.RunUntil([&] { return screen->go_rootFreeKickUI->Showing(); });
  game.Press(Key::RightArrow).Picture("match_free_kick_wall");
  EXPECT_GT(Match().GetOurAIT_(false)->f_freeKickWallValue, 0.5f);
  EXPECT_TRUE(screen->blue.freeKickScores->img_Scores[0]->IsRunning());

  GameUIFreeKickScoreGroup& rounds = *screen->red.freeKickScores;
  // Rounds are counted from 0, and the row has five places. After a goal in round index 4 the row
  // moves on by one, so its labels run from 2 to 6. The goal of the fifth round has moved with it
  // to place 3, and the miss at index 5 lands in place 4.
  rounds.SetScore(4, true);
  rounds.FreshNextRoundAbove4();
  rounds.SetScore(5, false);
  EXPECT_EQ(rounds.textRound[0]->GetText(), "2");
  EXPECT_EQ(rounds.textRound[4]->GetText(), "6");
  EXPECT_EQ(rounds.img_Scores[3]->color, rounds.get);
  EXPECT_EQ(rounds.img_Scores[4]->color, rounds.miss);

  SkipTutorials();
  // Red wins 3-1, so the user, who is blue, has lost. The amount must be seen at X400 first and at
  // X0 afterwards; the two waits in this order show that it is counted down in front of him rather
  // than simply missing.
  Finish(1, 3);
  game.WaitFor("X400", 30s).Run(0.4s).Picture("match_end_duel").WaitFor("X0");
  game.Press(Key::Escape).RunUntil([&] { return game.IsOpen(kMainMenuWindow); }, 1s);
}

// The first start goes straight into a match, where the keys that run are offered beside the
// others, and light while they are held; with a pad, its stick is.
TEST(MatchControls, TheFirstMatchSaysHowToRun) {
  // Starts without Start::kEmpty, so it takes the whole way of a first start: the login window, a
  // key press, and then the match without a menu in between.
  Game game({.server = true, .pictures = true});
  game.RunUntil([&] { return game.IsOpen(kLoginWindow); }, 30s).RunFrames(2).Press(Key::Space);
  game.RunUntil([&] { return game.IsOpen(kMatchWindow); }, 30s).RunUntil(sim::HasKickedOff);
  game.Run(1s);
  const auto keys = Controls().As<InputKeyBoard>();
  // Asserted because the checks below index the list. Its order is W, A, S, D, as the joined
  // sprite names confirm, so index 3 is the D that is held next and index 0 is the W that must
  // stay dark.
  ASSERT_EQ(keys->moveHints.size(), 4u);
  EXPECT_TRUE(game.Shows("Move"));
  std::string shown;
  for (const auto& hint : keys->moveHints) {
    EXPECT_TRUE(hint->GetObject().Showing());
    shown += hint->img_normal->sprite.Name() + " ";
  }
  EXPECT_EQ(shown, "key_W key_A key_S key_D ");
  game.Hold(Key::D).RunFrames(2);
  EXPECT_EQ(keys->moveHints[3]->img_highlight->color.a, 1);
  EXPECT_EQ(keys->moveHints[0]->img_highlight->color.a, 0);
  game.Picture("match_first_keys").Release(Key::D).RunFrames(2);
  EXPECT_EQ(keys->moveHints[3]->img_highlight->color.a, 0);

  game.PlugPad().Run(0.5s);
  // A pad has one stick in place of four keys, so the first hint takes on the stick's picture and
  // the other three hide. From then on the first hint lights for the stick as it did for its key.
  EXPECT_EQ(keys->moveHints[0]->img_normal->sprite.Name(), "pad_xbox_4");
  for (size_t i = 1; i < keys->moveHints.size(); ++i) {
    EXPECT_FALSE(keys->moveHints[i]->GetObject().Showing()) << i;
  }
  game.Stick({0, 1}).RunFrames(3);
  EXPECT_EQ(keys->moveHints[0]->img_highlight->color.a, 1);
  game.Stick({0, 0}).Picture("match_first_pad");
}

TEST(MatchControls, KeysFollowTheirSavedBindings) {
  Game game({.start = Start::kEmpty});
  // Written before the kick-off, so that the controls find it when they are set up. Jump then
  // answers to P and no longer to O.
  engine::Preferences::Current().SetInt("keyboard7", static_cast<int>(Key::P));
  KickOff(game);
  game.Hold(Key::O).RunFrames(2);
  EXPECT_EQ(Controls()->GetButtonState(kButtonJump), InputButtonState::Empty);
  // O is still down here. It gave nothing on its own, so the state that now shows comes from P;
  // after two frames a held key reads Stay.
  game.Hold(Key::P).RunFrames(2);
  EXPECT_EQ(Controls()->GetButtonState(kButtonJump), InputButtonState::Stay);

  // Right wins over left, up over down, and keys over the pad.
  game.Stick({-1, -1}).Hold(Key::A).Hold(Key::D).Hold(Key::W).Hold(Key::DownArrow).RunFrames(2);
  EXPECT_EQ(Controls()->GetLeftStickValue(), Vec2(1, 1));
}

TEST(MatchControls, AChargedPowerShotIsOfferedFromTheKickOffOnlyOnTheKeyboard) {
  using enum ENUM_TEAM_STATE;
  struct Case {
    ENUM_TEAM_STATE state;
    bool isOfferedByKeys, isOfferedByThumbs;
  };
  const Case cases[] = {{KICK_OFF, true, false},
                        {OFFENCE, true, true},
                        {OFFENCE_CORNER_KICK, false, false},
                        {DEFENCE, false, false}};
  for (const char* edition : {"desktop", "phone"}) {
    Game game({.start = Start::kEmpty, .edition = edition});
    KickOff(game);
    for (const Case& c : cases) {
      // Given again for each case, so that the charge is there whatever the previous state did
      // with it. What then decides whether the shot is offered is the state alone.
      Match().GetOurAIT_(Match().IsMeRedTeam)->is_canShootMagicBall = true;
      // Going through DEFENCE first puts the buttons back to one known state. A case can then not
      // pass on what the case before it left on the screen.
      TellAllWindows(Joystick设置摇杆按钮文字, {DEFENCE});
      TellAllWindows(Joystick设置摇杆按钮文字, {c.state});
      // The string_view makes this a comparison of the text; two plain char pointers would compare
      // by address.
      EXPECT_EQ(game.Shows("Power shot"),
                edition == std::string_view("desktop") ? c.isOfferedByKeys : c.isOfferedByThumbs)
          << edition << " " << EnumName(c.state);
    }
  }
}

TEST(MatchControls, ThumbsPlayOnAPhone) {
  Game game({.start = Start::kEmpty, .edition = "phone", .prepare = [] {
               // With automatic sprint the phone shows no Sprint button, and the touch on it below
               // would find nothing.
               GlobalGameSettings::SetIsOpenAutoSprint(false);
             }});
  KickOff(game, {.props = true, .pitch = 2});
  StartPlay(game);
  FreezeOpponents();
  const auto player = Match().controlPlayerByUser;
  const float from = player->Position().z;
  // Finger 0 drags the stick 100 pixels up, which moves the player towards positive z, while
  // finger 1 holds Sprint. Both stay down through the checks, so the movement and the button state
  // are read while two fingers are at work.
  game.Touch({300, 300}, 0).Touch({300, 400}, 0).Touch("Sprint", 1).Run(1s);
  Match().GetOurAIT_(false)->AddMagicBallEnergy(100);
  game.Run(0.2s).Snapshot("match_phone");
  EXPECT_GT(player->Position().z, from + 2);
  EXPECT_EQ(Controls()->GetButtonState(kButtonSprint), InputButtonState::Stay);
  EXPECT_EQ(Controls()->GetButtonState(9), InputButtonState::Empty);
  game.Lift(0).Lift(1).Run(0.3s);
  EXPECT_EQ(Controls()->GetLeftStickValue(), Vec2(0));

  // The state comes first and the call for the power shot second. In defence that call must not
  // bring the button up, even though it asks for it outright.
  TellAllWindows(Joystick设置摇杆按钮文字, {ENUM_TEAM_STATE::DEFENCE});
  TellAllWindows(Joystick打开或显示暴力射门按钮, {true});
  EXPECT_EQ(game.TextOf("Shoot"), "Tackle");
  EXPECT_FALSE(game.Shows("PowerShot"));
  // Showing one button by its id hides the others. The state message that follows changes the
  // label of Shoot to Dive, and must not bring Pass back while it does so.
  TellAllWindows(JoyStick根据ID设置显示按钮, {kButtonShoot});
  TellAllWindows(Joystick设置摇杆按钮文字, {ENUM_TEAM_STATE::DEFENCE_FREE_KICK});
  EXPECT_EQ(game.TextOf("Shoot"), "Dive");
  EXPECT_FALSE(game.Shows("Pass"));

  game.Tap("button_LeaveMatch").Run(1s).Picture("match_pause_phone").Tap("Resume").WaitFor("Shoot");
}

// The phone's back key pauses the match, and asks nothing more: not whether to leave the game.
TEST(MatchControls, OnAPhoneTheBackKeyPausesPlay) {
  Game game({.start = Start::kEmpty, .edition = "phone"});
  KickOff(game);
  StartPlay(game);
  // The phone's back key reaches the game as Escape. A time scale of 0 means that the match stands
  // still, and the second press both closes the page and starts time again.
  game.Press(Key::Escape).WaitFor("Paused").Run(1s);
  EXPECT_FALSE(game.Shows("Leave the game?"));
  EXPECT_EQ(Time().Scale(), 0);
  game.Press(Key::Escape).Run(1s);
  EXPECT_FALSE(game.Shows("Paused"));
  EXPECT_FALSE(game.Shows("Leave the game?"));
  EXPECT_EQ(Time().Scale(), 1);
}

// A beginner is told what to press for his kick-off until it is taken: by him, or after a while by
// the game. Either way play moves on, and the hint goes with it rather than stay over the controls.
TEST(MatchControls, ABeginnersKickOffHintGoesWithTheKickOff) {
  for (const bool isTakenByHand : {true, false}) {
    Game game({.start = Start::kEmpty, .edition = "phone"});
    // A count of 0 is what makes the user a beginner. It has to be set before the first match is
    // opened, because the hint belongs to that match.
    Profile().totalCount = 0;
    GameCommonTool::GotoNewbeeFirstMatch();
    game.RunUntil(sim::HasKickedOff, 30s).Run(1s);
    ASSERT_TRUE(game.Shows("Tap Pass to kick off.")) << isTakenByHand;
    // The hint speaks of Pass, so the button that it means has to carry that very word.
    EXPECT_EQ(Controls()->localizationButton.at(kButtonPass)->GetText(), "Pass");
    if (isTakenByHand) {
      const auto panel = Controls().As<InputVirtualJoyStick>();
      // Aims at the middle of the button's own rectangle, taken from the panel. The hint on the
      // screen holds the word Pass too, so finding the target by its text would be less certain.
      game.Touch(RectOf(panel->buttonArray.at(kButtonPass))->ScreenRect().Center()).Lift();
    }
    // When nobody touches the button, these 10s have to be enough for the game to take the
    // kick-off by itself. The 2s after it give the hint time to go.
    game.RunUntil(IsInPlay, 10s).Run(2s);
    EXPECT_FALSE(game.Shows("Tap Pass to kick off.")) << isTakenByHand;
  }
}

TEST(MatchControls, WithAutomaticSprintTheShotTakesTheSprintsPlace) {
  Game game({.start = Start::kEmpty, .edition = "phone", .prepare = [] {
               GlobalGameSettings::SetIsOpenAutoSprint(true);
             }});
  KickOff(game);
  const auto panel = Controls().As<InputVirtualJoyStick>();
  const LayoutRect& sprint = panel->buttonArray[kButtonSprint]->GetRect();
  const LayoutRect& shoot = panel->buttonArray[kButtonShoot]->GetRect();
  EXPECT_FALSE(game.Shows("Sprint"));
  // Place and size must match exactly. The touch below then shows that the spot belongs to the
  // shot, as Sprint stays Empty although the finger is where its button used to be.
  EXPECT_EQ(shoot.AnchoredPosition(), sprint.AnchoredPosition());
  EXPECT_EQ(shoot.Size(), sprint.Size());
  game.Touch("Shoot", 1).RunFrames(2);
  EXPECT_EQ(Controls()->GetButtonState(kButtonShoot), InputButtonState::Stay);
  EXPECT_EQ(Controls()->GetButtonState(kButtonSprint), InputButtonState::Empty);
  game.Lift(1);

  // A defended free kick after an attack relabels only the shot; showing two buttons shows those.
  TellAllWindows(Joystick设置摇杆按钮文字, {ENUM_TEAM_STATE::OFFENCE});
  TellAllWindows(Joystick设置摇杆按钮文字, {ENUM_TEAM_STATE::DEFENCE_FREE_KICK});
  TellAllWindows(JoyStick根据ID设置显示按钮, {kButtonPass, kButtonShoot});
  EXPECT_EQ(game.TextOf("Shoot"), "Dive");
  EXPECT_EQ(game.TextOf("Pass"), "Pass");
  EXPECT_FALSE(game.Shows("Jump"));
}

TEST(Pause, FreezesTheMatchAndContinuingByPadPlaysNoPass) {
  Game game({.start = Start::kEmpty});
  // Escape is pressed straight after the kick-off position is reached, before the ball is played,
  // and must do nothing there. Pausing becomes possible once StartPlay has the ball in play.
  KickOff(game).PlugPad().Press(Key::Escape);
  EXPECT_FALSE(game.IsOpen(kPauseWindow)) << "not before the ball is in play";
  StartPlay(game);
  FreezeOpponents();
  const auto holder = Match().controlPlayerByUser;
  game.Press(Key::Escape).Run(1s).Picture("match_pause");
  EXPECT_TRUE(game.Shows("Paused"));
  // Taken when the match has already been paused for a second, so after 3s more the clock has to
  // read exactly the same.
  const float clock = Match().timeManager.f_currentMatchTime;
  game.Run(3s);
  EXPECT_EQ(Match().timeManager.f_currentMatchTime, clock);

  // Escape on the page of controls goes back to the pause screen and no further; the match has to
  // be still paused for the next step to mean anything.
  game.Click("Controls").Run(1s).Picture("match_pause_controls").Press(Key::Escape).Run(1s);
  // The south button confirms in a menu and passes in play. The press that closes the pause is
  // held for 0.2s, so it is still down as play resumes, and must not count as a pass: the holder
  // keeps the ball. The fresh press at the end does pass, which shows that the button was not
  // simply dead.
  game.Hold(PadButton::kSouth, 0.2s).Run(1s);
  EXPECT_FALSE(game.IsOpen(kPauseWindow));
  EXPECT_GT(Match().timeManager.f_currentMatchTime, clock);
  EXPECT_TRUE(holder->HadBall());
  game.Press(PadButton::kSouth).RunUntil([&] { return !holder->HadBall(); }, 2s);
}

TEST(Pause, AnUnpluggedPadOrALostFocusLosesNothing) {
  Game game({.start = Start::kEmpty});
  KickOff(game).PlugPad();
  StartPlay(game);
  game.UnplugPad().Run(1s);
  EXPECT_EQ(Time().Scale(), 0);
  game.Press(Key::Escape).Run(1s);
  EXPECT_EQ(Time().Scale(), 1);

  // Losing the window's focus pauses the match, and getting it back does not resume it. Unplugging
  // the pad then lays a notice over a match that is paused already, and confirming that notice
  // must leave the pause beneath it in place.
  game.PlugPad().SetWindowFocus(false).SetWindowFocus(true).WaitFor("Resume");
  game.UnplugPad().Click("Confirm").Run(1s);
  EXPECT_EQ(Time().Scale(), 0) << "still paused";
  game.Press(Key::Escape).Run(1s);
  EXPECT_EQ(Time().Scale(), 1);
}

TEST(Pause, OnlineTheMatchRunsOnAndEscapeClosesTheScreen) {
  Game host({.start = Start::kEmpty}), guest({.start = Start::kEmpty});
  KickOff(host, guest, 40ms);
  // Two games live side by side here, and the singletons answer for the current one. This makes
  // Time() and IsInPlay speak for the host in all that follows.
  host.MakeCurrent();
  host.Run(1s).Press(Key::J).RunUntil(IsInPlay, 5s).Press(Key::Escape).Run(1s);
  EXPECT_TRUE(host.IsOpen(kPauseWindow));
  // The other player cannot be stopped, so the screen opens over a match that runs on at full
  // speed, and says so instead of reading Paused.
  EXPECT_EQ(Time().Scale(), 1);
  host.Picture("match_pause_online");
  EXPECT_TRUE(host.Shows("The match goes on"));
  EXPECT_FALSE(host.Shows("Paused"));
  host.Press(Key::Escape).Run(1s);
  EXPECT_FALSE(host.IsOpen(kPauseWindow));
}

TEST(Pause, QuittingAsksOnlyOnceThereIsAScore) {
  Game game({.start = Start::kEmpty});
  SkipTutorials();
  // One Game plays three matches in a row. The question depends on whether a goal has been scored
  // and not on who leads, so 1-1 asks just as 1-0 does, while 0-0 leaves at once.
  for (const auto& [red, blue] : {std::pair{0, 0}, {1, 0}, {1, 1}}) {
    KickOff(game);
    StartPlay(game);
    // The icon is text in the match's data and a number in the record, so "100" has to come out as
    // 100.
    MatchDatas::Instance().listUserPlayerInfo.at(1)->icon = "100";
    EXPECT_EQ(MatchSummaryPage::GetRecordLocalInfo().ricon(), 100);
    Match().SetScore(red, true);
    Match().SetScore(blue, false);
    game.Press(Key::Escape).Click("Quit match");
    if (red + blue > 0) {
      // Thought better of: the match waits, paused, behind the page.
      game.WaitFor("Quit this match?").Click("button2").Run(1s);
      EXPECT_TRUE(game.IsOpen(kPauseWindow));
      EXPECT_EQ(Time().Scale(), 0);
      game.Click("Quit match").WaitFor("Quit this match?").Click("button1");
    }
    game.RunUntil([&] { return game.IsOpen(PageKeys::kDesktopQuickMatch); }, 3s).Run(1s);
    EXPECT_FALSE(MatchManager::Existing());
    // Time has to run again after quitting from a pause. Otherwise the next match of this loop
    // would start frozen.
    EXPECT_EQ(Time().Scale(), 1);
  }
}

// Red wears its away kit unless it could be taken for blue's home kit: here both sides have a red
// and white home kit and a white and red away kit, so red plays in the first kit that stands apart.
TEST(MatchLooks, TheSidesTakeTheFieldInKitsThatStandApart) {
  Game game({.start = Start::kEmpty});
  Profile().homeGameClothId = 1101;
  Profile().awayGameClothId = 1001;
  KickOff(game, {.user_plays = false});
  // Collects the shirts that a side wears. Equipment ids are text; among those of four characters,
  // comparing as text orders them as numbers, so those below "2000" are the 1xxx ones, which are
  // taken for shirts. As the result is a set, a single entry also proves that the whole side is
  // dressed alike.
  const auto shirtOf = [](const ActorList& side) {
    std::set<std::string> shirts;
    for (const auto& player : side) {
      for (const std::string& id : player->playerInfo->list_boostequipment()) {
        if (id.size() == 4 && id < "2000") shirts.insert(id);
      }
    }
    return shirts;
  };
  EXPECT_EQ(shirtOf(Match().PlayersOf(false)), std::set<std::string>{"1101"});
  EXPECT_EQ(shirtOf(Match().PlayersOf(true)), std::set<std::string>{"1002"});
  game.Run(2s).Picture("kits_apart");
}

TEST(EndScreen, ShowsTheRewardsAndCountsThemOnce) {
  for (const std::string edition : {"desktop", "phone"}) {
    Game game({.start = Start::kEmpty, .server = true, .edition = edition});
    const std::string account = LogInAsGuest(game);
    KickOffWithOwnSquad(game);
    const uint64_t silver = Profile().SilverCoins;
    // The raw counts do not fit together on purpose. Blue has 2 goals from 2 shots with 1 on
    // target, and red has 1 shot with 2 on target.
    for (const auto& [isRed, type] : {std::pair{false, protobuf::Score},
                                      {false, protobuf::Score},
                                      {false, protobuf::Shoot},
                                      {false, protobuf::Shoot},
                                      {false, protobuf::Shoot_Goal_range},
                                      {true, protobuf::Shoot},
                                      {true, protobuf::Shoot_Goal_range},
                                      {true, protobuf::Shoot_Goal_range},
                                      {true, protobuf::Steal},
                                      // Three catches, of which only one can have been a save of
                                      // the one shot on target; the other two were crosses.
                                      {false, protobuf::Pounce_the_ball},
                                      {false, protobuf::Pounce_the_ball},
                                      {false, protobuf::Pounce_the_ball},
                                      {true, protobuf::Pounce_the_ball}}) {
      // Everything is credited to the last player of the side, as only the side's totals are
      // checked.
      GameDataStatistics::Instance().addData(Match().PlayersOf(isRed).back()->playerID, type);
    }
    Finish(2, 0);
    game.WaitFor("Player progress", 30s).Run(5s).Picture("match_end_players_" + edition);
    game.Click("Result and rewards").Run(20s).Picture("match_end_" + edition);
    const auto end = game.Find<GameUIMatchEnd>();
    EXPECT_TRUE(game.Shows("Victory"));
    // Two goals need two shots on target, so blue's 1 is shown as 2. Red's 2 on target cannot
    // exceed its single shot, so 1 is shown. That one shot did not go in, which leaves blue one
    // save out of three catches. Both of blue's went in, so red's catch counts for nothing.
    EXPECT_EQ(end->textBlue[0]->GetText(), "2(2)");
    EXPECT_EQ(end->textRed[0]->GetText(), "1(1)");
    EXPECT_EQ(end->textBlue[5]->GetText(), "1");
    EXPECT_EQ(end->textRed[5]->GetText(), "0");
    EXPECT_FALSE(game.Shows("Possession")) << "nobody times it, so it would always read 50%";
    EXPECT_GT(Profile().SilverCoins, silver);
    const auto shownSilver = [&] {
      // The total is written with commas between the thousands, which stoull would stop at:
      // "12,345" would be read as 12.
      return std::stoull(engine::ReplaceAll(end->textSilverRightTop->GetText(), ",", ""));
    };
    EXPECT_EQ(shownSilver(), Profile().SilverCoins);
    EXPECT_EQ(end->textSilverRightTop->style.size, 26) << "the counted total stands out";

    // Going to the other panel and back must not start the count again or add the reward a second
    // time.
    game.Click("Players").Click("Result and rewards").Run(3s);
    EXPECT_EQ(shownSilver(), Profile().SilverCoins);
    game.Click("Continue").RunUntil([&] { return game.IsOpen(kMainMenuWindow); }, 1s).Run(1s);
    // What the game itself has credited. The login that follows loads the profile from the server,
    // so equal numbers mean that both sides booked the same sum.
    const uint64_t credited = Profile().SilverCoins;
    LogIn(game, account);
    EXPECT_EQ(Profile().SilverCoins, credited);
  }
}

// What a match counts is each device's own view of the play: a goal can come of a shot that was
// planned wide, an own goal counts for the player who put it in, and a keeper's catch of a cross
// counts as a save. What the end screen shows adds up all the same, and the statistics page adds up
// what the end screens showed.
TEST(EndScreen, TheFiguresAddUpWithTheScore) {
  Game game({.start = Start::kEmpty, .server = true});
  LogInAsGuest(game);
  KickOffWithOwnSquad(game);
  struct Counts {
    bool isRed;
    protobuf::Enum_MatchDataType type;
    int times;
  };
  // Blue wins 3-1: three goals from two shots on target, and the own goal that gave red its one.
  for (const Counts& counts : {Counts{false, protobuf::Score, 4},
                               {false, protobuf::Shoot, 3},
                               {false, protobuf::Shoot_Goal_range, 2},
                               {false, protobuf::Pounce_the_ball, 9},
                               {false, protobuf::Pounce, 5},
                               {true, protobuf::Shoot, 6},
                               {true, protobuf::Shoot_Goal_range, 5},
                               {true, protobuf::Pounce_the_ball, 4}}) {
    for (int i = 0; i < counts.times; ++i) {
      GameDataStatistics::Instance().addData(Match().PlayersOf(counts.isRed).back()->playerID,
                                             counts.type);
    }
  }
  Finish(3, 1);
  game.WaitFor("Player progress", 30s).Click("Result and rewards").Run(3s);
  game.Picture("match_end_figures");
  const auto end = game.Find<GameUIMatchEnd>();
  // Blue's 2 on target rise to its 3 goals, giving 3(3), and red's 6(5) can stand as counted. Red
  // had 5 on target and scored 1, so 4 of blue's 9 catches can be saves. All 3 of blue's on target
  // went in, so red has none.
  EXPECT_EQ(end->textBlue[0]->GetText(), "3(3)");
  EXPECT_EQ(end->textRed[0]->GetText(), "6(5)");
  EXPECT_EQ(end->textBlue[5]->GetText(), "4") << "four of red's five shots on target did not go in";
  EXPECT_EQ(end->textRed[5]->GetText(), "0") << "all of blue's went in";

  game.Click("Continue").RunUntil([&] { return game.IsOpen(kMainMenuWindow); }, 1s).Run(1s);
  OpenPage(game, PageKeys::kStatistics);
  game.WaitFor("1/0/0");
  // Goals come from the score, 3, and not from the 4 that were counted, one of which was the own
  // goal. Three of three shots on target make 100.0%, and 4 saves from 5 dives make 80.0%.
  EXPECT_EQ(game.TextOf("textGoal"), "3");
  EXPECT_EQ(game.TextOf("textShootInfo"), "3(100.0%)");
  EXPECT_EQ(game.TextOf("textPounceInfo"), "5(80.0%)") << "four saves from five dives";
}

// A duel counts as a match on the statistics page, and so do its goals; its table holds no shots
// of its own, and every goal was one on target.
TEST(EndScreen, ADuelsGoalsCountWithTheMatchesOnTheStatisticsPage) {
  Game game({.start = Start::kEmpty, .server = true});
  LogInAsGuest(game);
  // The duel is opened and settled by direct requests, with no match played. The id from the first
  // reply goes into the second, so the server can tell which match is being settled.
  const int duel =
      Ask<protobuf::VexaStatusCode>(game, RequestMatchStart(protobuf::FREE_KICK)).statuscode();
  Ask<protobuf::MATCH_END_DATA>(
      game, RequestGameBalance({}, {{"matchId", duel},
                                    {"mScore", 3},
                                    {"oScore", 1},
                                    {"allData", nlohmann::ordered_json::object()},
                                    {"myTeamData", nlohmann::ordered_json::object()}}));
  OpenPage(game, PageKeys::kStatistics);
  game.WaitFor("1/0/0");
  EXPECT_EQ(game.TextOf("textTotalCount"), "1");
  EXPECT_EQ(game.TextOf("textGoal"), "3");
  EXPECT_EQ(game.TextOf("textShootInfo"), "3(100.0%)");
}

// Nothing of the match's own marks stands over the end screen: no name, no bars.
TEST(EndScreen, HidesThePlayersNamesBehindIt) {
  Game game({.start = Start::kEmpty, .server = true, .pictures = true});
  LogInAsGuest(game);
  KickOffWithOwnSquad(game);
  const auto names = [] {
    int shown = 0;
    for (const auto& [id, player] : Match().dicPlayerAnimControl) {
      // Adds 1 for a player whose name has a place on the screen, and 0 for one without.
      shown += player->playerCursor->NameOnScreen().has_value();
    }
    return shown;
  };
  // Names must have been seen during play first, or finding none at the end would prove nothing.
  game.RunUntil([&] { return names() > 0; }, 5s);
  Finish(1, 0);
  game.RunUntil([&] { return game.IsOpen(kMatchEndWindow); }, 10s);
  game.WaitFor("Player progress", 30s).Click("Result and rewards").Run(3s);
  EXPECT_EQ(names(), 0);
  for (const auto& [id, player] : Match().dicPlayerAnimControl) {
    // Asks for the name and the power bar again on each player while the end screen is up, as late
    // events of the match might. Both have to stay out of sight all the same.
    player->playerCursor->SetShowPlayerName(true);
    player->playerCursor->SetActiveShootPower(true);
  }
  game.Run(0.5s).Picture("match_end_no_names");
  EXPECT_EQ(names(), 0) << "a name shown anew stays behind the screen";
}

// The replay of a match that is over is kept once: the button then says so and takes no press, and
// the keys go on to the way out.
TEST(EndScreen, AKeptReplayIsNotOfferedAgain) {
  Game game({.start = Start::kEmpty, .server = true});
  LogInAsGuest(game);
  KickOffWithOwnSquad(game);
  Finish(1, 0);
  game.WaitFor("Player progress", 30s).Settle().Run(2s);
  // Escape leaves the players' panel for the result, where Continue has the focus, and the left
  // arrow leads from there to the replay button. The focus is asserted next because the Return
  // that follows acts on whatever is focused.
  game.Press(Key::Escape).WaitUntilGone("Player progress").Settle().Run(1s);
  game.Press(Key::LeftArrow).Settle();
  ASSERT_EQ(game.Focused(), "Save replay");
  // Three boxes come one after another: the question, the note that the replay is saved, and the
  // note that it is uploaded. Each is left to settle before its Return, so that one press does not
  // answer two of them.
  game.Press(Key::Return).WaitFor(Localization::GetText("确定保存比赛视频到本地吗"));
  game.Settle().Press(Key::Return).WaitFor(Localization::GetText("录像保存成功"));
  game.Settle().Press(Key::Return).WaitFor(Localization::GetText("录像上传成功"));
  game.Settle().Press(Key::Return).WaitUntilGone(Localization::GetText("录像上传成功"));
  game.Settle().Run(2s);
  EXPECT_EQ(game.Focused(), "Continue");
  EXPECT_TRUE(game.Shows("Replay saved"));
  EXPECT_FALSE(game.CanClick("buttonSaveToLocal"));
  EXPECT_EQ(GameCommonTool::LocalReplayFiles().size(), 1u);
  // The left arrow, which led from Continue to the replay button before, now goes straight on to
  // Players.
  game.Press(Key::LeftArrow).Settle();
  EXPECT_EQ(game.Focused(), "Players") << "the kept replay's button is passed over";
  game.Press(Key::RightArrow).Settle().Press(Key::Return);
  game.RunUntil([&] { return game.IsOpen(kMainMenuWindow); }, 2s);
}

TEST(EndScreen, CreditsAReplyThatComesAfterTheUserHasLeft) {
  Game game({.start = Start::kEmpty, .server = true});
  const std::string account = LogInAsGuest(game);
  KickOffWithOwnSquad(game);
  const uint64_t silver = Profile().SilverCoins;
  TellMatchScreen(UIMatch_结算);
  // Pressed directly and without letting any time run after the settlement was asked for. The
  // reply can therefore not have been handled yet, as the unchanged silver shows; it arrives
  // during the 2s that follow, when the screen has been left.
  game.Find<GameUIMatchEnd>()->buttonQuit->Press();
  EXPECT_EQ(Profile().SilverCoins, silver);
  game.Run(2s);
  const uint64_t credited = Profile().SilverCoins;
  EXPECT_GT(credited, silver);
  LogIn(game, account);
  EXPECT_EQ(Profile().SilverCoins, credited);
}

// The end screen gives the keys back to the control that last had them: after a card's skills, to
// that card's button; after a question, to the button that asked it; after a slide, to the main
// button of the panel that has come, as the other panel's buttons have gone.
TEST(EndScreen, GivesTheFocusBackToTheControlThatLastHadIt) {
  for (const std::string edition : {"desktop", "phone"}) {
    SCOPED_TRACE(edition);
    Game game({.start = Start::kEmpty, .server = true, .edition = edition});
    LogInAsGuest(game);
    KickOffWithOwnSquad(game);
    Finish(1, 0);
    game.WaitFor("Player progress", 30s).Settle().Run(2s);
    game.Press(Key::UpArrow).Settle();
    // Keeps the control itself and not just its name. Other cards may have a button of the same
    // name, so a comparison by name could pass with the focus on the wrong card.
    const Ref<engine::Selectable> skills = engine::Focus::Instance().Selected();
    ASSERT_EQ(game.Focused(), "button_showSkill");
    game.Press(Key::Return).RunUntil([&] {
      return game.IsOpen("NotToBundle/UI/Pop/PopPlayerSkill");
    });
    game.Settle().Press(Key::Escape);
    game.RunUntil([&] { return !game.IsOpen("NotToBundle/UI/Pop/PopPlayerSkill"); })
        .Settle()
        .Run(1s);
    EXPECT_TRUE(engine::Focus::Instance().Selected() == skills) << "on " << game.Focused();

    // The cancel key goes back to the result, as "Result and rewards" does.
    game.Press(Key::Escape).WaitUntilGone("Player progress").Settle().Run(1s);
    EXPECT_EQ(game.Focused(), "Continue");
    game.Press(Key::LeftArrow).Settle();
    ASSERT_EQ(game.Focused(), "Save replay");
    game.Press(Key::Return).WaitFor(Localization::GetText("确定保存比赛视频到本地吗"));
    game.Settle().Press(Key::Escape).Settle().Run(1s);
    EXPECT_EQ(game.Focused(), "Save replay");
  }
}

// While the server has not settled the match, the way back is open, by the keys on the desktop and
// by a tap on a phone, and a server that never answers only says so. What the server pays reaches
// the profile once, whether the reply comes after the user has left or after a retry, and the
// next login finds the same.
TEST(EndScreen, TheWayBackStaysOpenWhileTheSettlementIsOutstanding) {
  enum class Then { kLeave, kTimeOutAndRetry, kTimeOutAndLeave };
  struct Case {
    std::string edition;
    Then then;
  };
  for (const Case& c : {Case{"desktop", Then::kLeave},
                        {"desktop", Then::kTimeOutAndRetry},
                        {"phone", Then::kLeave},
                        {"phone", Then::kTimeOutAndLeave}}) {
    SCOPED_TRACE(fmt::format("{} {}", c.edition, static_cast<int>(c.then)));
    Game game({.start = Start::kEmpty, .server = true, .edition = c.edition});
    // Gone before the game, so that the server is never left waiting on it.
    std::promise<void> settle;
    const std::string account = LogInAsGuest(game);
    KickOffWithOwnSquad(game);
    const uint64_t silver = Profile().SilverCoins;
    // The shared way out of all the endings. On the desktop the focus must already be on Continue,
    // so that Return alone is enough; on the phone it is tapped.
    const auto leave = [&] {
      ASSERT_TRUE(game.CanClick("Continue")) << "covered by the busy box";
      if (c.edition == "desktop") {
        EXPECT_EQ(game.Focused(), "Continue");
        game.Press(Key::Return);
      } else {
        game.Click("Continue");
      }
      game.RunUntil([&] { return game.IsOpen(kMainMenuWindow); }, 2s);
      EXPECT_FALSE(game.IsOpen(kMatchEndWindow));
    };
    // The server's records are kept busy until the test lets them go.
    game.StopWaitingForReplies();
    // The task sits in the queue of the server's state and blocks there, so the settlement has to
    // queue up behind it. The future is shared because a lambda that holds a plain one could not
    // be copied.
    game.App().Server().Embedded()->State().Post(
        [until = settle.get_future().share()](server::World&) { until.wait(); });
    TellMatchScreen(UIMatch_结算);
    game.RunUntil([&] { return game.IsOpen(kMatchEndWindow); }).Run(2s);
    EXPECT_TRUE(game.Shows("Draw")) << "the result shows while it is settled";
    game.Picture("match_end_settling_" + c.edition);

    const std::string timedOut = Localization::GetText("请求超时");
    if (c.then == Then::kLeave) {
      leave();
      settle.set_value();
    } else {
      // Together with the 2s above, 31s have gone by when the wait for the notice begins, and it
      // has 2s more to show.
      game.Run(29s);
      game.WaitFor(timedOut, 2s);
      if (c.then == Then::kTimeOutAndRetry) {
        // The server is let go before the retry, so the first request and the second can both be
        // answered. The silver must rise all the same by one payment only, which the comparison
        // after the login confirms.
        settle.set_value();
        game.Click(Localization::GetText("重试"));
        game.RunUntil([&] { return Profile().SilverCoins > silver; }, 5s);
        game.WaitFor("Player progress", 10s).Settle();
        game.Click("Result and rewards").Settle().Run(1s);
        leave();
      } else {
        game.Click(Localization::GetText("CANCEL")).Settle();
        EXPECT_EQ(Profile().SilverCoins, silver) << "nothing has come";
        leave();
        settle.set_value();
      }
    }
    game.App().waits_for_replies = true;
    game.Run(3s);
    const uint64_t credited = Profile().SilverCoins;
    // After a timeout and a cancel it is left open whether the late reply still reaches the
    // profile. What has to hold in that case too is that the next login brings the payment, as the
    // server settled the match anyway.
    if (c.then != Then::kTimeOutAndLeave) EXPECT_GT(credited, silver);
    LogIn(game, account);
    // The server settled a match that it heard of once, whatever the game did after.
    EXPECT_GT(Profile().SilverCoins, silver);
    if (c.then != Then::kTimeOutAndLeave) EXPECT_EQ(Profile().SilverCoins, credited);
  }
}

TEST(EndScreen, CountsMatchesButNotReplays) {
  struct Case {
    protobuf::ENUM_MATCH_TYPE type;
    int mine, theirs;
    const char* banner;
    int wins, matches;
    bool isHugeWin;
  };
  // A win by four goals, 5-1, is a huge one, and a win by three, 4-1, is not. A draw adds a match
  // but no win. The replay has the score of the first row and shows its banner, yet it changes
  // neither count and is not a huge win.
  for (const Case& result : {Case{protobuf::CHALLENGE, 5, 1, "Victory", 1, 1, true},
                             Case{protobuf::CHALLENGE, 4, 1, "Victory", 1, 1, false},
                             Case{protobuf::CHALLENGE, 1, 1, "Draw", 0, 1, false},
                             Case{protobuf::GameReplay, 5, 1, "Victory", 0, 0, false}}) {
    Game game({.start = Start::kEmpty});
    KickOff(game);
    const int wins = Profile().winCount, matches = Profile().totalCount;
    // The type is changed after an ordinary kick-off, so the four rows play the same match and
    // differ only in how its end is counted.
    MatchDatas::SetMatchType(result.type);
    Match().SetScore(result.mine, false);
    Match().SetScore(result.theirs, true);
    TellMatchScreen(UIMatch_结算);
    game.WaitFor(result.banner);
    EXPECT_EQ(Profile().winCount - wins, result.wins);
    EXPECT_EQ(Profile().totalCount - matches, result.matches);
    EXPECT_EQ(GlobalGameSettings::IsHugeWin(), result.isHugeWin);
  }
}

// Where a text's capitals are drawn, in pixels.
engine::Rect DrawnInk(const Text& text) {
  // Takes the rectangle around the drawn letters and converts its two corners to pixels, so that
  // sizes can be compared as the user sees them, whatever the canvas is scaled by.
  const engine::Rect ink = engine::InkOf(text);
  return {engine::Canvas::WorldToScreen(Vec3(ink.min, 0)),
          engine::Canvas::WorldToScreen(Vec3(ink.max, 0))};
}

// Each amount swells on its odd steps as it is counted, and keeps its place at the right of its
// row while it does; once counted, every amount on the page is drawn at one size, whether it
// reads "X1" or "X20", was counted or stayed at "X0".
TEST(EndScreen, EveryRewardSettlesAtOneSizeAndCountsInLine) {
  struct Case {
    std::string edition;
    engine::SystemLanguage language;
    glm::ivec2 screen;
    protobuf::ENUM_MATCH_TYPE type;
    int ground, mine, theirs;
    bool isBlurredMidCount;
    std::array<std::string, 4> amounts;  // tickets, shirts, prize, bonus
  };
  using enum engine::SystemLanguage;
  const glm::ivec2 wide{2400, 1080};
  // clang-format off
  const Case kCases[] = {
      {"desktop", kEnglish, {1280, 720}, protobuf::CHALLENGE, 1, 2, 0, false, {"X20", "X8", "X50", "X3"}},
      {"desktop", kEnglish, {1280, 720}, protobuf::CUP, 3, 1, 1, false, {"X20", "X4", "X40", "X1"}},
      {"desktop", kEnglish, {1920, 1080}, protobuf::CareerMatch, 1, 0, 1, false, {"X10", "X0", "X15", "X0"}},
      {"desktop", kGerman, {1280, 960}, protobuf::ONLINERoomCreate2User, 1, 3, 1, true, {"X20", "X12", "X50", "X3"}},
      {"phone", kEnglish, wide, protobuf::CHALLENGE, 1, 5, 5, false, {"X15", "X20", "X30", "X1"}},
      {"phone", kJapanese, wide, protobuf::ONLINEBluetooth2User, 2, 1, 0, true, {"X23", "X4", "X57", "X3"}},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(fmt::format("{} {} {}-{} on ground {}", c.edition,
                             protobuf::ENUM_MATCH_TYPE_Name(c.type), c.mine, c.theirs, c.ground));
    Game game({.start = Start::kEmpty,
               .server = true,
               .edition = c.edition,
               .language = c.language,
               .screen = c.screen});
    LogInAsGuest(game);
    EditUser(game,
             [&](protobuf::StoredUser& user) { user.mutable_profile()->set_courtlevel(c.ground); });
    KickOffWithOwnSquad(game);
    MatchDatas::SetMatchType(c.type);
    Match().SetScore(c.mine, false);
    Match().SetScore(c.theirs, true);
    TellMatchScreen(UIMatch_结算);
    game.WaitFor("buttonShowMatchInfo", 30s).Run(1s).Click("buttonShowMatchInfo").Run(0.5s);

    const auto end = game.Find<GameUIMatchEnd>();
    const std::array<Ref<Text>, 4> rows = {end->textSilverRewardForTicketSales,
                                           end->textSilverRewardForJerseySales,
                                           end->textSilverRewardForMatch, end->text_goldReward};
    const auto amounts = [&] {
      std::array<std::string, 4> shown;
      std::ranges::transform(rows, shown.begin(),
                             [](const Ref<Text>& row) { return row->GetText(); });
      return shown;
    };
    // Has to hold before the measuring below. The places and heights that the amounts are later
    // held against are those of "X0" in each row.
    ASSERT_THAT(amounts(), testing::Each(std::string("X0"))) << "the count has not begun";
    std::array<engine::Rect, 4> before;
    std::ranges::transform(rows, before.begin(),
                           [](const Ref<Text>& row) { return DrawnInk(*row); });
    const float capitals = before[0].Height();
    const float settledSize = rows[0]->Layout().font_size;

    // The first few amounts seen out of their row's place, or swollen more than a step's swell.
    std::set<std::string> strays;
    // Run on each frame of the count. An amount may grow to the left as it gains digits, but its
    // right edge and its middle must stay within one pixel. The height may swell by 22/17, so
    // capitals 17 pixels high may reach 22, with half a pixel for rounding. Five strays are enough
    // to explain a failure, so it stops collecting there.
    const auto inLine = [&] {
      for (size_t i = 0; i < rows.size() && strays.size() < 5; ++i) {
        const engine::Rect ink = DrawnInk(*rows[i]);
        if (std::abs(ink.max.x - before[i].max.x) > 1 ||
            std::abs(ink.Center().y - before[i].Center().y) > 1 ||
            ink.Height() > capitals * 22 / 17 + 0.5f) {
          strays.insert(fmt::format("{} drawn {:.1f} high to x {:.1f}, where its row ends at {}",
                                    rows[i]->GetText(), ink.Height(), ink.max.x, before[i].max.x));
        }
      }
    };
    bool isBlurred = false;
    game.RunUntil(
        [&] {
          inLine();
          // Takes the focus away once, in the middle of the prize's count, and gives it back only
          // after the end. The count has to reach its amounts and settle while the window is in
          // the background.
          if (c.isBlurredMidCount && !isBlurred && rows[2]->GetText() == "X5") {
            game.SetWindowFocus(false);
            isBlurred = true;
          }
          return amounts() == c.amounts;
        },
        15s);
    // The amounts are right one step before the last swell has gone down. These 30 frames let it
    // settle while the line is still being watched.
    for (int frame = 0; frame < 30; ++frame) game.RunFrames(1), inLine();
    EXPECT_THAT(strays, testing::IsEmpty());
    game.SetWindowFocus(true);
    EXPECT_EQ(amounts(), c.amounts);
    for (const Ref<Text>& row : rows) {
      // Equal font sizes mean that a longer amount was not shrunk to fit its row. The height and
      // the scale make sure that no swell was left behind.
      EXPECT_EQ(row->Layout().font_size, settledSize) << row->GetText();
      EXPECT_NEAR(DrawnInk(*row).Height(), capitals, 0.01f) << row->GetText();
      EXPECT_EQ(row->GetObject().LocalScale(), kOne) << row->GetText();
    }
    game.Picture(
        fmt::format("match_end_counted_{}_{}", c.edition, protobuf::ENUM_MATCH_TYPE_Name(c.type)));
  }
}

TEST(MatchTips, TickOffWhatTheUserDoes) {
  Game game({.start = Start::kEmpty});
  KickOff(game);
  const auto tips = game.Open<GameUITouristMatch>(kTutorialMatchWindow);
  const auto situation = [&](ENUM_TEAM_STATE state) {
    // Sent straight to the tips' window, so that the situation changes when the test wants it and
    // not when play happens to bring it about.
    tips->OnWindowMessage(UITutorialMatch_更改比赛引导事件, {state});
    game.Run(1.5s);
  };
  situation(ENUM_TEAM_STATE::OFFENCE);
  // The sprint is a red player's and the pass a blue one's. The user is blue, so only the pass may
  // tick a tip; the second row stays open although something was done by the other side.
  Match().OnSpintEvent(Match().PlayersOf(true).back());
  Match().OnPassEvent(protobuf::PASS_TYPE_SHORT_PASS, Match().PlayersOf(false).back());
  game.Run(0.5s).Picture("match_tips");
  EXPECT_TRUE(tips->elementstourist[0]->go_check->Active());
  EXPECT_FALSE(tips->elementstourist[1]->go_check->Active());

  tips->OnWindowMessage(UITutorialMatch_关闭, {});
  // An event without listeners tests as false. Closing the window must take its listener off, or
  // the match would go on calling a window that has gone.
  EXPECT_FALSE(Match().OnPassEvent);
}

// With every tip of the situation done, the rows remind of two of them, ticked, and of the
// one alone when the list holds one.
TEST(MatchTips, OnceAllAreDoneRemindOfThemTicked) {
  Game game({.start = Start::kEmpty});
  KickOff(game);
  const auto tips = game.Open<GameUITouristMatch>(kTutorialMatchWindow);
  using enum DescriptionKey;
  // The match itself moves the situation on, so every situation has these tips.
  const auto give = [&](const GameUITouristMatch::Tips& list) {
    for (GameUITouristMatch::Tips* situation :
         {&tips->arrayForKickOff, &tips->arrayForOffence, &tips->arrayForDefence,
          &tips->arrayForThrowIn, &tips->arrayForCornerKick, &tips->arrayForGoalKick,
          &tips->arrayForGoalPassFromHands}) {
      *situation = list;
    }
  };
  // Three tips for two rows, so they cannot all be shown together.
  give({加速引导, 射门引导, 切换引导});
  const auto show = [&](ENUM_TEAM_STATE state) {
    tips->OnWindowMessage(UITutorialMatch_更改比赛引导事件, {state});
    game.Run(1.5s);
  };
  const auto row = [&](size_t i) { return tips->elementstourist[i]; };
  const auto user = Match().PlayersOf(Match().IsMeRedTeam).back();
  show(ENUM_TEAM_STATE::OFFENCE_THROW_IN);
  Match().OnSpintEvent(user);
  Match().OnShootEvent(user);
  // Shown again after the first two are done, so that the third tip gets its turn before the
  // switch ticks it off. From here on the list is finished and the rows turn to reminders.
  show(ENUM_TEAM_STATE::OFFENCE_THROW_IN);
  Match().OnSwitchEvent(user);
  game.Run(1.5s);

  std::set<std::string> first_rows;
  // Over twelve refreshes both rows have to be there and ticked, with two different tips in them.
  // The texts of the first row are gathered to see that it does not stick to one tip.
  for (int refresh = 0; refresh < 12; ++refresh) {
    show(ENUM_TEAM_STATE::OFFENCE_THROW_IN);
    ASSERT_TRUE(row(1)->GetObject().Active());
    EXPECT_TRUE(row(0)->go_check->Active());
    EXPECT_TRUE(row(1)->go_check->Active());
    EXPECT_NE(row(0)->textDescription->GetText(), row(1)->textDescription->GetText());
    first_rows.insert(row(0)->textDescription->GetText());
  }
  EXPECT_GT(first_rows.size(), 1u) << "the reminders are drawn, not always the same";

  // The shot was done earlier, under another list and in another situation, and still counts: its
  // tip comes up ticked at once. With nothing left for the second row, that row is hidden rather
  // than filled with the same tip again.
  give({射门引导});
  show(ENUM_TEAM_STATE::OFFENCE_GOAL_KICK);
  EXPECT_TRUE(row(0)->go_check->Active());
  EXPECT_FALSE(row(1)->GetObject().Active());
}

}  // namespace
}  // namespace soccer::test
