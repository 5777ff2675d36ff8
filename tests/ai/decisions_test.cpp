/*
 * Tests single decisions of the football AI on the state of a full match. SetUp plays the ordinary
 * start until kick-off, and Freeze then switches off minds, actors, ball and bus, so that little
 * moves unless a test asks for it. A test places players with Put, GiveBall or Kick, then sets a
 * state or calls an update by hand. It reads the result from state keys, control infos or the
 * commands left in the bus. Distances are remembered for a while, so the helpers let time pass
 * after moving something.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "actors/characters_position.h"
#include "ai/ai_support.h"
#include "ai/keeper/shot_reading.h"
#include "engine/scene/scene.h"
#include "foundation/vorm_debug_manager.h"
#include "gamedata/data_tables.h"
#include "gamedata/match_datas.h"
#include "gamedata/profile_cache.h"
#include "gamedata/shop_datas.h"
#include "gamedata/user_global_info.h"
#include "match/main_view_choice_player_datas.h"
#include "match/match_hooks.h"
#include "match/pitch/formation_point_pos.h"
#include "support/test_runtime.h"

namespace soccer::test {
namespace {

using ai::Ball, ai::Key, ai::Match;
using Player = Ref<AIPlayerBase>;

// A real match, frozen: the tests place players and ball, and run one AI at a time. The attackers
// play towards +x, and everyone starts out of the way along a touch line.
class Decisions : public testing::Test {
 protected:
  void SetUp() override {
    EasyDataManager::Instance().dataManager.Load();
    UserGlobalInfo& user = UserGlobalInfo::Instance();
    user.addUserData(ProfileCache::Load());
    user.SetOnlineMode(0);
    user.totalCount = 10;
    // An empty hook keeps the start of the match from opening screens.
    MatchHooks::Instance().openMatchScreens = [] {};
    MatchDatas::SetMatchType(protobuf::QUICK_MATCH);
    MatchDatas::Instance().listMyLineUpPlayer = ShopDatas::GetBotPlayer(2, 6)->players;
    auto& lineUp = MainViewChoicePlayerDatas::Instance();
    lineUp.SetIsMeHome(true);
    lineUp.SetOpponentTeamInfo(ShopDatas::GetBotPlayer(1, 6));
    lineUp.ReadyForOffline();
    // The start takes a varying number of frames, so it is polled up to 1200 times. If kick-off is
    // not reached, the assertion ends SetUp and the test body is skipped.
    for (int i = 0; i < 1200 && Match().matchState != ENUM_MATCH_STATE::kickOff; ++i) {
      runtime.RunFrames(1);
    }
    ASSERT_EQ(Match().matchState, ENUM_MATCH_STATE::kickOff);
    Freeze();
  }

  void Freeze() {
    Match().SetIsOurTeamControlByAI(true);
    Match().SetIsCurrentLotteryMode(false);
    Match().currentDifficulty = Enum_GameDifficulty::普通;
    // Either colour may play towards +x, so the attacking side is looked up from red's direction.
    attack = Match().GetOurAIT_(Match().redAIT_->isOffenceLeftToRight);
    defence = attack->opponentTeam;
    for (const auto& mind : engine::Scene::Instance().FindAll<AIEntity>()) mind->SetEnabled(false);
    for (const auto& [id, actor] : Match().dicPlayerAnimControl) {
      actor->SetEnabled(false);
      actor->animator->SetEnabled(false);
      // Current and previous action are both reset, so that nothing begun before the freeze counts
      // in a decision.
      actor->currentActionName = actor->preActionName = ENUM_ANIM::withoutBall_idle;
      actor->aiPlayer->CleanAISend();
      actor->aiPlayer->TranslateState(Key::P_空闲等待);
    }
    // Place i stands at x -24 + i, so the six are a metre apart, from -24 to -19.
    for (int i = 0; i < 6; ++i) {
      Attacker(i)->playerAnimBase->SetPosition({-24.f + i, 0, 12});
      Defender(i)->playerAnimBase->SetPosition({-24.f + i, 0, -12});
    }
    Ball().SetEnabled(false);
    // The ball may hang on a player at kick-off; under the match root it no longer moves with him.
    Ball().GetObject().SetParent(Match().Root());
    Ball().SetPlayer(nullptr);
    // With the bus off, commands stay in its list, where IsQueued can find them.
    ai::Bus::Instance().SetEnabled(false);
    ai::Bus::Instance().list_behaviourCommonds.clear();
    runtime.Run(0.2);
  }

  Player Attacker(int place) const { return attack->listMyTeamPlayer.at(place); }
  Player Defender(int place) const { return defence->listMyTeamPlayer.at(place); }

  // Also waits for remembered distances to expire.
  Player Put(Player player, float x, float z) {
    player->playerAnimBase->SetPosition({x, 0, z});
    runtime.Run(0.2);
    return player;
  }
  Player GiveBall(Player player, float x, float z) {
    // The ball is handed over and placed first, so that the wait in Put covers its distances too.
    Ball().SetPlayer(player->playerAnimBase);
    Ball().GetObject().SetPosition({x, 0.15f, z});
    return Put(player, x, z);
  }
  void Kick(Vec3 from, Vec3 velocity) {
    // The ball passes through attacker 5 and is released at once, which leaves it loose after a
    // touch by the attacking side.
    Ball().SetPlayer(Attacker(5)->playerAnimBase);
    Ball().SetPlayer(nullptr);
    Ball().UnableRigidBodyEffect();
    Ball().GetObject().SetPosition(from);
    // The wait comes before the velocity is set, so the flight begins at the given point when Kick
    // returns.
    runtime.Run(0.2);
    Ball().SetBallState(protobuf::idleEX);
    Ball().SetVelocity(velocity);
    // The forecast gets the same start and velocity as the ball, so that both describe one flight.
    Ball().GenerateBallJumpInfo(velocity, from, protobuf::idleEX);
  }
  static bool IsQueued(Enum_CommondID id) {
    return std::ranges::any_of(ai::Bus::Instance().list_behaviourCommonds,
                               [id](const auto& command) { return command.Id() == id; });
  }
  static int Count(const Ref<AITeamBase>& team, Key key) {
    return std::ranges::count_if(team->listMyTeamPlayer,
                                 [key](const auto& one) { return one->currentStateKey == key; });
  }

  TestRuntime runtime;
  Ref<AITeamBase> attack, defence;
};

TEST_F(Decisions, ATeamLargerThanItsFormationIsAnErrorWhateverTheLogsFilters) {
  std::vector<std::pair<engine::LogLevel, std::string>> lines;
  runtime->Diagnosis().log_enabled = true;
  runtime->Diagnosis().sink = [&](engine::LogLevel level, std::string_view line) {
    lines.emplace_back(level, line);
  };
  // Hiding this filter shows that the error gets through regardless of it.
  VormDebugManager::Instance().DicDibugFilter().at(DebugFilterType::TEST).isShow = false;
  CharactersPosition& layout = *attack->teamFormationPos;
  const Ref<Object> last = layout.tsTeam1Pos.back();
  // One point fewer leaves five for six players. It is put back after the call, as the layout
  // belongs to the match.
  layout.tsTeam1Pos.pop_back();
  layout.InitTeamFormationPoint(attack);
  layout.tsTeam1Pos.push_back(last);
  // The sink refers to the local list, so it has to go before the test returns.
  runtime->Diagnosis().sink = nullptr;
  EXPECT_THAT(lines, testing::Contains(
                         testing::Pair(engine::LogLevel::kError, "错误：读出了大于阵型的人数6")));
}

TEST_F(Decisions, APlaceIsScoredByGoalMarkerAndLane) {
  const Player player = Put(Attacker(5), 5.75f, 0);  // 20 m from goal: 120 points
  const struct {
    Player marker;
    // A marker 2 m away costs 117 points, in front or behind; at 4 m he costs nothing. Defender 0
    // does not count even at 2 m.
    float x, score;
  } cases[] = {{Defender(1), 7.75f, 120 - 117},
               {Defender(1), 3.75f, 120 - 117},
               {Defender(1), 1.75f, 120},
               {Defender(0), 7.75f, 120}};
  for (const auto& [marker, x, score] : cases) {
    Put(marker, x, 0);
    EXPECT_NEAR(player->GetPosScore({}).f_posScore, score, 0.1) << x;
    // The marker leaves again, so that the next case is scored without him.
    Put(marker, -15, -12);
  }

  // With a holder the lane counts: free, it adds 50, and blocked, it takes 50 away, with 10 off in
  // both cases. That gives 160 and then 60. The defender at x -2 is 7.75 m from the player and so
  // too far away to mark him.
  const Player holder = GiveBall(Attacker(3), -4.25f, 0);
  EXPECT_NEAR(player->GetPosScore(holder).f_posScore, 120 + 50 - 10, 0.1);
  Put(Defender(1), -2, 0);
  EXPECT_NEAR(player->GetPosScore(holder).f_posScore, 120 - 50 - 10, 0.1);
}

TEST_F(Decisions, AReceiverTurnsPastOpponentsButNotPastTeamMates) {
  const Player player = Put(Attacker(5), 0, 0);
  // A team mate 3 m ahead leaves the direction straight, while the opponent at 2 m bends it
  // towards +z.
  Put(Attacker(4), 3, 0);
  EXPECT_EQ(player->GetAImoveDirection(true), kRight);
  Put(Defender(1), 2, 0);
  EXPECT_GT(player->GetAImoveDirection(true).z, 0.7);
}

TEST_F(Decisions, TheHolderPassesToABetterPlacedManAndShootsFromClose) {
  const Player holder = GiveBall(Attacker(3), -5, 0), forward = Put(Attacker(5), 3, 5);
  const ZOR_ActorControllerEX& actor = *holder->playerAnimBase;
  holder->TranslateState(Key::P_持球进攻移动);
  // The minds are disabled, so an update has to be called by hand for the holder to decide.
  holder->OnLateUpdate();
  EXPECT_FALSE(actor.passControlInfo.isAISendPass);
  EXPECT_GT(holder->aiMoveInfo.vec3_faceForward.x, 0.5);

  // The opponent now stands about 2.2 m from the holder, ahead and slightly to the side, and the
  // same update chooses the pass it did not choose before.
  Put(Defender(1), -3, -1);
  holder->OnLateUpdate();
  EXPECT_TRUE(actor.passControlInfo.isAISendPass);
  EXPECT_EQ(actor.passControlInfo.passToCatchPlayer, forward->playerAnimBase);
  EXPECT_EQ(actor.passControlInfo.passType, protobuf::PASS_TYPE_THROUGH_SHORT_PASS);
  EXPECT_FALSE(actor.shootControlInfo.isAISendShoot);

  // The scores above put the goal at x 25.75, so from 17 the forward has 8.75 m to go.
  GiveBall(forward, 17, 0)->TranslateState(Key::P_持球进攻移动);
  forward->OnLateUpdate();
  EXPECT_TRUE(forward->playerAnimBase->shootControlInfo.isAISendShoot);
  EXPECT_EQ(forward->playerAnimBase->shootControlInfo.shootType, EnumShootType::直接射门);
}

TEST_F(Decisions, ACrossIsHeadedAtGoalExceptAtTheEasiestLevel) {
  const Player player = Put(Attacker(5), 19, 0);
  // The ball is expected at a height of 2 m, right where the player stands.
  player->playerAnimBase->vec3PreGetBallPoint = {19, 2, 0};
  // Both checks write to the same field, so the value returned is what remains after the pass
  // check and then the shot check.
  const auto decide = [&](Enum_GameDifficulty difficulty) {
    Match().currentDifficulty = difficulty;
    player->CheckOneTouchPassBall();
    player->CheckOneTouchShootBall();
    return player->actionAfterStopBall.ActionAfterStopBall;
  };
  EXPECT_EQ(decide(Enum_GameDifficulty::超易), EnumActionAfterStopBall::StopBall);
  EXPECT_EQ(decide(Enum_GameDifficulty::容易), EnumActionAfterStopBall::ShootBall);
}

TEST_F(Decisions, TheGoalSideDefenderPressesThoughAnotherIsNearer) {
  GiveBall(Attacker(5), 0, 0);
  // The defended goal lies towards +x. The defender at 6 is between ball and goal, while the one
  // at -2 is nearer but already passed.
  const Player beaten = Put(Defender(1), -2, 0), goalSide = Put(Defender(2), 6, 0);
  defence->SetTeamState(ENUM_TEAM_STATE::DEFENCE);
  EXPECT_EQ(goalSide->currentStateKey, Key::P_防守追击对方拿球球员);
  EXPECT_EQ(beaten->currentStateKey, Key::P_防守移动);
  EXPECT_EQ(defence->playerGK->currentStateKey, Key::P_守门员移动到有利位置);
  // His target lies between the ball and his own place, so he closes in from the goal side.
  EXPECT_GT(goalSide->aiMoveInfo.vec3_moveTarget.x, 0);
  EXPECT_LT(goalSide->aiMoveInfo.vec3_moveTarget.x, 6);
}

TEST_F(Decisions, ADefenceWithNobodyOnHisFeetKeepsItsPursuer) {
  GiveBall(Attacker(5), 0, 0);
  const Player pursuer = Put(Defender(1), -2, 0);
  // The pursuer is chosen while the players are still on their feet; knocking them down first
  // would test a different case.
  defence->SetTeamState(ENUM_TEAM_STATE::DEFENCE);
  for (const auto& player : defence->listMyTeamPlayer) {
    player->playerAnimBase->currentActionName = ENUM_ANIM::BeHiting;
  }
  // Enabling the team lets its own updates run, which have to keep the pursuer although nobody is
  // fit to replace him.
  defence->SetEnabled(true);
  runtime.RunFrames(10);
  EXPECT_EQ(defence->playerPursuitGetBall, pursuer);
}

TEST_F(Decisions, OnePlayerChasesALooseBallAndAReceiverIsLeftAlone) {
  const Player chaser = Put(Defender(2), 4, 0);
  Kick({0, 1, 0}, {3, 2, 0});
  // The receiver is in his state before the team starts to chase, and the new team state must not
  // pull him out.
  Defender(1)->TranslateState(Key::P_接球移动);
  defence->SetTeamState(ENUM_TEAM_STATE::CHASE);
  EXPECT_EQ(chaser->currentStateKey, Key::P_追球移动);
  EXPECT_EQ(Defender(1)->currentStateKey, Key::P_接球移动);
  // Of six players, one chases and one receives; three of the remaining four take up this state.
  EXPECT_EQ(Count(defence, Key::P_防守移动), 3);
}

TEST_F(Decisions, AHighBallIsMetInReachOrElseChased) {
  const Player near = Put(Defender(1), 10, 0), far = Defender(2);
  // With gravity at 9.81 and no drag, the ball falls through 2 m after about 1.6 s near x 9.6,
  // close to the player at 10. The other defender is still parked at x -22, so his request for the
  // same state ends in a chase.
  Kick({0, 0.15f, 0}, {6, 9, 0});
  near->TranslateState(Key::P_争抢高空球);
  far->TranslateState(Key::P_争抢高空球);
  EXPECT_EQ(near->currentStateKey, Key::P_争抢高空球);
  EXPECT_NEAR(near->samplePointInfoForEarlist.vec3BallPos.y, 2, 0.01);
  EXPECT_NEAR(near->samplePointInfoForBest.vec3BallPos.y, 0.5, 0.01);
  EXPECT_EQ(far->currentStateKey, Key::P_追球移动);
}

TEST_F(Decisions, AGoalKickIsAssignedWithOrWithoutASupporter) {
  attack->SetTeamState(ENUM_TEAM_STATE::OFFENCE_GOAL_KICK);
  EXPECT_EQ(attack->playerGK->currentStateKey, Key::P_守门员准备发球门球);
  EXPECT_EQ(Count(attack, Key::P_接应守门员球门球), 1);

  // The team leaves the goal-kick state in between, so that the second call assigns the roles
  // afresh.
  attack->SetTeamState(ENUM_TEAM_STATE::DEATH_BALL_STATE);
  for (const auto& player : attack->listMyTeamPlayer) {
    // With the formation points gathered at x 20, no supporter is found, and the five besides the
    // keeper move freely.
    player->formationPoint->GetObject().SetPosition({20, 0, 0});
  }
  attack->SetTeamState(ENUM_TEAM_STATE::OFFENCE_GOAL_KICK);
  EXPECT_EQ(Count(attack, Key::P_无球进攻移动), 5);
}

TEST_F(Decisions, TheKeeperReadsAShotAndGoesForIt) {
  const Player keeper = Put(defence->playerGK, 23, 0);
  // From x 8 to 23 is 15 m, which takes 1 s at 15 m/s; in that time the ball drifts 1 m along z.
  Kick({8, 0.15f, 0}, {15, 6, 1});
  const ai::ShotContact contact = ai::ContactAbreastOf({23, 0, 0}, Ball());
  EXPECT_NEAR(contact.seconds, 1, 0.01);
  EXPECT_NEAR(contact.point.z, 1, 0.05);

  keeper->TranslateState(Key::P_守门员移动到有利位置);
  keeper->OnLateUpdate();
  ASSERT_EQ(keeper->currentStateKey, Key::P_守门员为扑球移动准备);
  // About a second is left at this update, too early to dive. After the next 0.95 s about 0.05 s
  // remain, and the save is queued.
  keeper->OnLateUpdate();
  EXPECT_FALSE(IsQueued(Enum_CommondID::CheckGKSaveBall));
  runtime.Run(0.95);
  keeper->OnLateUpdate();
  EXPECT_TRUE(IsQueued(Enum_CommondID::CheckGKSaveBall));
}

TEST_F(Decisions, AnUnknownDiveOrAMatchWithoutPropsDoesNotTripTheKeeper) {
  const Player keeper = defence->playerGK;
  keeper->playerAnimBase->SetGoalKeeperSaveInfo(MakeShared<protobuf::KEEPER_SAVE_BALL_PARAM>());
  // No dive has the id -7, so the keeper must return to positioning and give up his claim on the
  // ball.
  keeper->playerAnimBase->currentGoalKeeperSaveInfo->set_i_actionsaveid(-7);
  Ball().SetPreGetByPlayer(keeper->playerAnimBase->playerID, true);
  keeper->TranslateState(Key::P_守门员检测准备扑球);
  EXPECT_EQ(keeper->currentStateKey, Key::P_守门员移动到有利位置);
  EXPECT_FALSE(Ball().isPreGetByPlayer);

  GiveBall(Attacker(5), 20, 0);
  Match().IsMeRedTeam = attack->isRedTeam;
  // Without props there is no manager, and the update during a dive has to cope with the null.
  defence->m_attackPropManager = nullptr;
  keeper->TranslateState(Key::P_守门员扑球中);
  EXPECT_NO_THROW(keeper->OnLateUpdate());
}

TEST_F(Decisions, MagicEnergyNeedsPropModeStopsWhenFullAndPausesAfterAShot) {
  // The wait lets any pause left from the setup run out, so that the zero below comes from the
  // mode.
  runtime.Run(2.1);
  attack->AddMagicBallEnergy(25);
  EXPECT_EQ(attack->f_magicBallEnergy, 0);

  Match().SetIsCurrentLotteryMode(true);
  // Five times 25 would be 125; the energy stops at 100.
  for (int i = 0; i < 5; ++i) attack->AddMagicBallEnergy(25);
  EXPECT_EQ(attack->f_magicBallEnergy, 100);
  EXPECT_TRUE(attack->is_canShootMagicBall);

  // No time passes after the reset and prop mode is still on, so it is the pause that keeps the
  // energy at zero.
  attack->CleanMagicBallEnergy();
  attack->AddMagicBallEnergy(25);
  EXPECT_EQ(attack->f_magicBallEnergy, 0);
}

}  // namespace
}  // namespace soccer::test
