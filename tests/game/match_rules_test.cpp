// The laws of the game, in real matches whose situations the tests set up.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "actionstates/anim_param_key.h"
#include "actors/actor_ability.h"
#include "actors/actor_dummy_points.h"
#include "actors/player_behaviour_manager.h"
#include "ball/ball_move_line.h"
#include "engine/animation/animator.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/platform/services.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "game/staged_match.h"
#include "gamedata/seasons/main_view_cup_data.h"
#include "gamedata/shop_datas.h"
#include "gamedata/user_global_info.h"
#include "match/game_data_statistics.h"
#include "match/get_cup_manager.h"
#include "match/hazards/land_mine.h"
#include "match/hazards/storm.h"
#include "match/pitch/soccer_field.h"
#include "match/props/attack_prop_team_manager.h"
#include "match/replay/snapshots.h"
#include "net/protobuf/codec.h"
#include "net/protobuf/wire_vector.h"
#include "proto/ball_play.pb.h"
#include "proto/contact.pb.h"
#include "proto/match_flow.pb.h"
#include "proto/replay.pb.h"
#include "ui/toolkit/ui_tools.h"

namespace soccer::test {
namespace {

using enum ENUM_MATCH_STATE;
using Bus = PlayerBehaviourManager;

class Laws : public StagedMatch {
 protected:
  // Puts the ball out, and returns the seconds from the whistle to the placement.
  float PutOut(const Player& kicker, Vec3 from, Vec3 velocity) {
    ClearThePitch();
    Kick(kicker, from, velocity);
    game.RunUntil([] { return Match().isStopPlayerLogic; }, 3s);
    return TimeUntil(game, [] { return !Match().isStopPlayerLogic; });
  }
  void ExpectPlayToResume(const Player& taker) {
    LetEveryoneThink();
    game.RunUntil(
        [&] {
          return Ball().launchState == protobuf::passAir && Ball().preGoalPlayer == taker &&
                 !Ball().playerActor && Match().isActiveEventBallOutOrGoal;
        },
        10s);
    EXPECT_FALSE(SoccerField::Instance().CheckOutSide(BallPosition()));
    game.RunUntil([] { return bool(Ball().playerActor); }, 10s).Run(1s);
  }

  Game game{{.start = Start::kEmpty}};
};

// A test of a staged match that ends its own game passes when nothing in it failed.
class AGameOfItsOwn : public StagedMatch {};

TEST_F(AGameOfItsOwn, PassesOnceThatGameHasEnded) {
  Game game{{.start = Start::kEmpty}};
  KickOff(game, kBetweenAIs).Run(1s);
  EXPECT_EQ(Match().matchState, matching);
}

// The roll ended short of the post that its plan said it would strike.
TEST_F(Laws, ABallThatRanOutAtThePostIsStillTaken) {
  KickOff(game, kBetweenAIs);
  ClearThePitch();
  Kick(Red(1), {25.77f, 0.15f, 2.87f}, {0, 0, 0});
  Ball().SetBallState(protobuf::idle);
  BallMoveLine& plan = *Ball().ballMoveLine;
  if (!plan.hitPostInfo) plan.SetHitPostInfo(MakeShared<BallHitPostInfo>());
  BallHitPostInfo& strike = *plan.hitPostInfo;
  strike.hitPostType = EnumHitPostType::RightPost;
  strike.vec3HitPoint = {25.75f, 0.15f, 2.95f};
  strike.f_hitPostElapseTime = Match().Now() + 60;
  Place(Blue(4), {24, 0, 2});
  LetEveryoneThink();
  game.RunUntil([] { return Ball().lastPlayerActor != Red(1); }, 5s);
}

// Charged over while lining up his first touch, he is free again once he is hit: the touch will
// never come, and the team states leave a player in that state alone.
// A shot counts once, however often the frame sends it back, and a keeper who turns one round his
// post for a corner has saved it.
TEST_F(Laws, AShotCountsOnceAndAParryForACornerIsASave) {
  KickOff(game, kBetweenAIs);
  const auto count = [](protobuf::Enum_MatchDataType type) {
    const auto& all = GameDataStatistics::Instance().allMatchDataDict;
    const auto found = all.find(type);
    return found == all.end() ? 0 : found->second;
  };
  struct Case {
    const char* name;
    Vec3 from, velocity;
    bool parried;
    int shots, saves;
  };
  const Case cases[] = {
      {"square on the post", {20, 0.15f, 3}, {20, 0, 0}, false, 1, 0},
      {"turned round the post", {24.5f, 1, 2}, {5, 0.5f, 6}, true, 0, 1},
  };
  for (const Case& shot : cases) {
    SCOPED_TRACE(shot.name);
    ClearThePitch();
    // The goal at the far end, and the two sides by whether they defend it.
    Player keeper, shooter;
    for (const auto& [id, player] : Match().dicPlayerAnimControl) {
      const bool defends = player->ts_defenceGoal->Position().x > 0;
      if (defends && player->aiPlayer->IsGoalKeeper()) keeper = player;
      if (!defends && !player->aiPlayer->IsGoalKeeper()) shooter = player;
    }
    const int shots = count(protobuf::Shoot), saves = count(protobuf::Pounce_the_ball);
    Ball().SetShootData(nullptr);
    Kick(shooter, shot.from, shot.velocity);
    const auto line = MakeShared<protobuf::ShootLineData>();
    line->set_l_shootplayerid(shooter->playerID);
    Ball().SetShootData(line);
    Ball().launchState = protobuf::shootAir;
    if (shot.parried) Ball().lastPlayerActor = keeper;
    Ball().SetBallState(protobuf::shootAir);
    Ball().GenerateBallJumpInfo(shot.velocity, shot.from, protobuf::shootAir);
    game.RunUntil([] { return Match().isStopPlayerLogic || Ball().BallState == protobuf::idle; },
                  5s)
        .Run(1s);
    EXPECT_EQ(count(protobuf::Shoot) - shots, shot.shots);
    EXPECT_EQ(count(protobuf::Pounce_the_ball) - saves, shot.saves);
  }
}

TEST_F(Laws, AReceiverChargedOverBeforeHisTouchIsFreedFromIt) {
  KickOff(game, kBetweenAIs);
  ClearThePitch();
  const Player receiver = Red(3), charger = Blue(3);
  Place(receiver, {0, 0, 0});
  Place(charger, {-1, 0, 0});
  Kick(Red(1), {8, 0.15f, 6}, {0, 0, 0});
  LetEveryoneThink();

  const auto stop = MakeShared<protobuf::StopOrStealBallInfo>();
  stop->set_actionid(ShopDatas::DicStopBall().begin()->first);
  *stop->mutable_vec3_postouchball() = CommonTool::ToVector3EX(Vec3(1, 0.15f, 0));
  stop->set_f_touchballtime(Match().Now() + 30);
  receiver->currentStopOrStealBallInfo = stop;
  receiver->aiPlayer->TranslateState(AIStateKey::P_一脚触球停球);
  game.Run(0.5s);
  ASSERT_EQ(receiver->aiPlayer->currentStateKey, AIStateKey::P_一脚触球停球);

  protobuf::BeHitParam hit;
  hit.set_attackplayerid(charger->playerID);
  hit.set_hitorfalldownstate(protobuf::NoneWithoutBall);
  hit.set_hitactionid(1100);  // from the front
  *hit.mutable_vec3posplayerbehit() = CommonTool::ToVector3EX(receiver->Position());
  Bus::SendCommondBeHit(receiver, 0, hit);
  game.RunUntil([&] { return receiver->currentActionName == ENUM_ANIM::BeHiting; }, 2s);
  game.RunUntil([&] { return receiver->aiPlayer->currentStateKey != AIStateKey::P_一脚触球停球; },
                1s);
}

// A claim on a loose ball runs out before its touch: the claimant is freed, and both sides go for
// the ball, also the one still braced for the shot that put it there.
TEST_F(Laws, AClaimThatRunsOutFreesItsPlayerAndTheBallIsTaken) {
  KickOff(game, kBetweenAIs);
  ClearThePitch();
  const Player claimant = Red(3);
  Place(claimant, {0, 0, 0});
  Kick(Red(1), {6, 0.15f, 4}, {0, 0, 0});
  Ball().SetBallState(protobuf::idle);
  LetEveryoneThink();
  Match().blueAIT_->SetTeamState(ENUM_TEAM_STATE::BLOCK_BALL);
  Match().redAIT_->SetTeamState(ENUM_TEAM_STATE::OFFENCE);

  const auto stop = MakeShared<protobuf::StopOrStealBallInfo>();
  stop->set_actionid(ShopDatas::DicStopBall().begin()->first);
  *stop->mutable_vec3_postouchball() = CommonTool::ToVector3EX(Vec3(1, 0.15f, 0));
  stop->set_f_touchballtime(Match().Now() + 30);
  claimant->currentStopOrStealBallInfo = stop;
  Ball().SetPreGetByPlayer(claimant->playerID, true);
  claimant->aiPlayer->TranslateState(AIStateKey::P_一脚触球停球);
  game.Run(2s);
  ASSERT_EQ(claimant->aiPlayer->currentStateKey, AIStateKey::P_一脚触球停球);

  game.RunUntil([] { return !Ball().isPreGetByPlayer; }, 2s).Run(0.1s);
  EXPECT_NE(claimant->aiPlayer->currentStateKey, AIStateKey::P_一脚触球停球);
  EXPECT_EQ(Match().blueAIT_->currentStateKey, AIStateKey::T_追球);
  game.RunUntil([] { return bool(Ball().playerActor); }, 10s);
}

// Over a jittery link the host's grant of a receiver's trap can reach the other device before that
// device has played the pass's release. The release must leave him the touch he was granted: sent
// back to meet the ball, he would never take it there while he dribbles it away on the host.
TEST_F(Laws, AReleaseLeavesTheReceiverATouchGrantedBeforeIt) {
  KickOff(game, kBetweenAIs);
  ClearThePitch();
  const Player passer = Red(1), receiver = Red(3);
  GiveBall(passer, {0, 0, 0});
  Place(receiver, {6, 0, 0}, -kRight);
  LetEveryoneThink();

  const auto pass = MakeShared<protobuf::TransferDataPass>();
  pass->set_l_passplayerid(passer->playerID);
  pass->set_l_catchplayerid(receiver->playerID);
  pass->set_passtype(protobuf::PASS_TYPE_SHORT_PASS);
  pass->set_ballstate(protobuf::passAir);
  pass->set_catchballtype(protobuf::STOP_BALL_WHILE_STATIC);
  pass->set_f_ballmovetime(2);
  *pass->mutable_vec3_ballpasspos() = CommonTool::ToVector3EX(Vec3(0.5f, 0.15f, 0));
  *pass->mutable_launchvelocity() = CommonTool::ToVector3EX(Vec3(6, 0, 0));
  *pass->mutable_vec3_ballcatchpos() = CommonTool::ToVector3EX(Vec3(5.5f, 0.15f, 0));
  *pass->mutable_v3_balltargetpos() = CommonTool::ToVector3EX(Vec3(8, 0.15f, 0));

  const auto stop = MakeShared<protobuf::StopOrStealBallInfo>();
  stop->set_actionid(ShopDatas::DicStopBall().begin()->first);
  *stop->mutable_vec3_postouchball() = CommonTool::ToVector3EX(Vec3(5.5f, 0.15f, 0));
  stop->set_f_touchballtime(Match().Now() + 1);
  receiver->currentStopOrStealBallInfo = stop;  // as the host's grant leaves him
  Ball().SetPreGetByPlayer(receiver->playerID, true);
  receiver->aiPlayer->TranslateState(AIStateKey::P_一脚触球停球);
  ASSERT_EQ(receiver->aiPlayer->currentStateKey, AIStateKey::P_一脚触球停球);

  passer->currentMovePassInfo = pass;
  passer->PassBall();
  EXPECT_EQ(Ball().BallState, protobuf::passAir);
  EXPECT_TRUE(Ball().isPreGetByPlayer);
  EXPECT_EQ(Ball().uPreGetBallPlayerID, receiver->playerID);
  EXPECT_EQ(receiver->aiPlayer->currentStateKey, AIStateKey::P_一脚触球停球);
  game.RunUntil([&] { return Ball().playerActor == receiver; }, 3s);
}

// A first-time pass that the host gives to a rival leaves the loser a missed line, and play can
// take him on before his motion starts. When he later passes on the other device, whose line for
// that pass is slow to come, the ball must wait for it: let go along the missed line, the ball
// would be a pass in flight with no pass to follow.
TEST_F(Laws, APassWaitsForItsOwnLineAndNotOneLeftOverFromAMissedTouch) {
  KickOff(game, kBetweenAIs);
  ClearThePitch();
  const Player passer = Red(1), receiver = Red(3);
  const auto line = [&](Vec3 from, Vec3 velocity) {
    const auto pass = MakeShared<protobuf::TransferDataPass>();
    pass->set_passactionid(ShopDatas::DicPassBall().begin()->first);
    pass->set_l_passplayerid(passer->playerID);
    pass->set_l_catchplayerid(receiver->playerID);
    pass->set_passtype(protobuf::PASS_TYPE_SHORT_PASS);
    pass->set_ballstate(protobuf::passAir);
    pass->set_catchballtype(protobuf::STOP_BALL_WHILE_STATIC);
    pass->set_f_ballmovetime(2);
    *pass->mutable_vec3_ballpasspos() = CommonTool::ToVector3EX(from);
    *pass->mutable_launchvelocity() = CommonTool::ToVector3EX(velocity);
    *pass->mutable_vec3_ballcatchpos() = CommonTool::ToVector3EX(from + velocity);
    *pass->mutable_v3_balltargetpos() = CommonTool::ToVector3EX(from + velocity * 1.5f);
    return pass;
  };

  const auto missed = line({-3, 1.8f, 4}, {0, 0, -6});
  missed->set_ismiss(true);
  missed->set_f_onetouchgetballtime(Match().Now() + 3);
  *missed->mutable_vec3_onetouchgetballpos() = CommonTool::ToVector3EX(Vec3(-3, 1.8f, 4));
  Bus::SendCommondGetPassBall(passer, *missed);
  game.RunUntil([&] { return passer->currentMovePassInfo != nullptr; }, 1s);
  ASSERT_EQ(passer->aiPlayer->currentStateKey, AIStateKey::P_一脚触球传球);
  passer->aiPlayer->TranslateState(AIStateKey::P_追球移动);  // play went elsewhere meanwhile

  GiveBall(passer, {0, 0, 0});
  Place(receiver, {6, 0, 0}, -kRight);
  LetEveryoneThink();
  Bus::SendPassCommond(passer, receiver, protobuf::PASS_TYPE_SHORT_PASS, kRight, nullptr);
  passer->controlState = ENUM_PLAYER_CONTROL_STATE::Network;  // the line comes from elsewhere
  game.RunUntil([&] { return passer->currentActionName == ENUM_ANIM::pass; }, 1s);
  const int row = passer->animator->GetInteger(ZOR_AnimParamKey::SubActionType);
  const double release = ShopDatas::DicPassBall().at(row).passFrame / 60.0;
  game.Run(Game::Duration(release + 0.1));
  ASSERT_EQ(passer->currentActionName, ENUM_ANIM::pass);
  EXPECT_NE(Ball().BallState, protobuf::passAir) << "the ball left along the missed line";

  const auto own = line(BallPosition(), {6, 0, 0});
  passer->ExecuteBehaviourCommond(Enum_CommondID::PassLineInfo, 0,
                                  CommonTool::GetBytesFromObj(*own));
  game.RunUntil([] { return Ball().BallState == protobuf::passAir; }, 1s);
  ASSERT_TRUE(Ball().passData);
  EXPECT_EQ(CommonTool::ToVector3(Ball().passData->launchvelocity()), Vec3(6, 0, 0));
  game.RunUntil([&] { return Ball().playerActor == receiver; }, 4s);
}

// A record of the ball taken in the middle of a pass can come back without the pass, as a damaged
// replay may have it. The flight then goes on as a loose ball that both sides chase, and somebody
// takes it, whether the sides were chasing already or not.
TEST_F(Laws, AFlightThatHasLostItsPassGoesOnAsALooseBall) {
  KickOff(game, kBetweenAIs);
  for (const bool is_chasing : {false, true}) {
    SCOPED_TRACE(is_chasing ? "chasing" : "in their shape");
    ClearThePitch();
    Place(Red(3), {6, 0, 2});
    Place(Blue(3), {4, 0, -3});
    Kick(Red(1), {0, 0.15f, 0}, {5, 0, 0});
    protobuf::BallRecordInfo snapshot = TakeSnapshot(Ball());
    snapshot.set_ballstate(protobuf::passAir);
    ASSERT_FALSE(snapshot.has_passdata());
    Restore(Ball(), snapshot);
    if (is_chasing) {
      Match().redAIT_->TranslateState(AIStateKey::T_追球);
      Match().blueAIT_->TranslateState(AIStateKey::T_追球);
    }
    LetEveryoneThink();
    const Vec3 from = BallPosition();
    game.Run(0.3s);
    EXPECT_NE(Ball().BallState, protobuf::passAir);
    EXPECT_GT(Distance(BallPosition(), from), 0.5f) << "the ball hangs where it was";
    game.RunUntil([] { return bool(Ball().playerActor); }, 6s);
  }
}

// A keeper rushing out at a dribbler's feet dives at the clip's own pace, whatever his tackling
// rate, and comes up with the ball.
TEST_F(Laws, AKeepersPounceIsAtTheNormalPaceAndWinsTheBall) {
  KickOff(game, kBetweenAIs);
  ClearThePitch();
  const Player keeper = Blue(0);
  const Vec3 goal = keeper->ts_defenceGoal->Position();
  const float out = goal.x > 0 ? -1 : 1;
  GiveBall(Red(5), {goal.x + out * 4, 0, 0}, {-out, 0, 0});
  Place(keeper, {goal.x + out, 0, 0}, {out, 0, 0});
  keeper->aiPlayer->SetEnabled(true);
  keeper->aiPlayer->TranslateState(AIStateKey::P_守门员出击抢对方脚下球);
  ASSERT_NE(keeper->actorAbility->f_speedRateForTackle, 1);

  const auto is_diving = [&] { return keeper->currentActionName == ENUM_ANIM::Tackle; };
  game.RunUntil(is_diving, 2s);
  float fastest = 0, slowest = 2;
  game.RunUntil(
      [&] {
        const float rate = keeper->animator->GetFloat(ZOR_AnimParamKey::AnimRate);
        fastest = std::max(fastest, rate);
        slowest = std::min(slowest, rate);
        return !is_diving();
      },
      3s);
  EXPECT_EQ(fastest, 1);
  EXPECT_EQ(slowest, 1);
  EXPECT_EQ(Ball().playerActor, keeper);
}

// The opening asks the server for a match number, which for a duel is also when the fee is taken:
// one opening a match, whatever arrives later. Kick-offs after it still come.
void SendOpening(bool isDuel) {
  if (isDuel) {
    protobuf::FreeKickParam kick;
    *kick.mutable_vec3_posball() = CommonTool::ToVector3EX(BallPosition());
    return Bus::SendToClientStartFreeKick(0, kick);
  }
  protobuf::KICK_OFF_PARAM whistle;
  whistle.set_kickofftype(protobuf::MatchStart);
  Bus::SendToClientStartKickOff(0, whistle);
}

size_t Openings() {
  return static_cast<size_t>(std::ranges::count(engine::Services::Current().usage.Entries(),
                                                "StartMatch", &engine::UsageLog::Entry::name));
}

TEST_F(Laws, AMatchOpensOnceAndLaterKickOffsStillCome) {
  for (const bool isDuel : {false, true}) {
    SCOPED_TRACE(isDuel ? "duel" : "match");
    Game game{{.start = Start::kEmpty}};
    KickOff(game, {.type = isDuel ? protobuf::FREE_KICK : protobuf::CHALLENGE});
    UserGlobalInfo::Instance().SetOnlineMode(1);  // so that an opening would call the server
    const size_t before = Openings();
    SendOpening(isDuel);
    game.Run(0.5s);
    EXPECT_THAT(game.TakeFaults(), testing::ElementsAre(testing::HasSubstr("started already")));
    EXPECT_EQ(Openings(), before);
    UserGlobalInfo::Instance().SetOnlineMode(0);
    if (isDuel) break;

    for (const auto type : {protobuf::MatchGoal, protobuf::MatchSecond, protobuf::MatchExtra}) {
      SCOPED_TRACE(protobuf::ENUM_KICK_OFF_TYPE_Name(type));
      ClearThePitch();
      protobuf::KICK_OFF_PARAM whistle;
      whistle.set_kickofftype(type);
      Bus::SendToClientStartKickOff(0, whistle);
      game.RunUntil([] { return Match().matchState == ENUM_MATCH_STATE::kickOff; }, 10s);
    }
  }
}

TEST_F(Laws, AGoalCountsOnceAndTheSideThatConcededKicksOffSevenSecondsLater) {
  KickOff(game, kBetweenAIs);
  ClearThePitch();
  ScoreFor(false);
  TimeUntil(game, celebrate_goal);
  game.Run(4s);
  EXPECT_GT(BallPosition().x, 25.75f) << "the ball stays in the net";
  EXPECT_NEAR(TimeUntil(game, waitting_kickOff), 1, 0.1);
  EXPECT_EQ(Match().blueTeamScore, 1);
  EXPECT_EQ(Ball().playerActor, Red(5));
  EXPECT_NEAR(TimeUntil(game, kickOff), 2, 0.1);
}

// The kick-off goes to the side that conceded, which after an own goal is the scorer's.
TEST_F(Laws, AfterAnOwnGoalTheScorersSideKicksOff) {
  KickOff(game, kBetweenAIs);
  ClearThePitch();
  const float ownEnd = Match().GetOurAIT_(false)->isOffenceLeftToRight ? -1 : 1;
  Kick(Blue(1), {ownEnd * 25, 1, 2}, {ownEnd * 15, 1, 0});
  TimeUntil(game, celebrate_goal);
  EXPECT_EQ(Match().redTeamScore, 1);
  EXPECT_EQ(Match().blueTeamScore, 0);
  TimeUntil(game, kickOff);
  EXPECT_EQ(Ball().playerActor, Blue(5));
}

// Online the host calls the ball out while the other device may see it go in and report a goal, so
// a restart can fire after the goal or blow its whistle just before it. Either way the goal stands
// and the restart gives way: nobody lines up for it during the celebration, and the side that
// conceded kicks off from the spot.
TEST_F(Laws, ARestartThatAGoalOvertakesGivesWayToTheKickOff) {
  KickOff(game, kBetweenAIs);
  const std::pair<const char*, void (*)()> restarts[] = {
      {"throw-in", [] { Bus::SendToClientThrowIn(0, {5, 0, 13.5f}, true); }},
      {"corner", [] { Bus::SendToClientCornerKick(0, {-26, 0.2f, 5}, Match().redAIT_, Blue(1)); }},
      {"goal kick", [] { Bus::SendToClientGoalKick(0, {26, 0.2f, 5}, true, Blue(1)); }},
  };
  int goals = 0;
  for (const bool isWhistleFirst : {false, true}) {
    for (const auto& [name, blow] : restarts) {
      SCOPED_TRACE(fmt::format("{}, {}", name, isWhistleFirst ? "whistle first" : "goal first"));
      ClearThePitch();
      LetEveryoneThink();
      if (isWhistleFirst) {
        blow();
        game.RunUntil([] { return Match().isStopPlayerLogic; }, 1s);
      }
      ScoreFor(false);
      TimeUntil(game, celebrate_goal, 3s);
      if (!isWhistleFirst) blow();

      bool linedUpForRestart = false;
      game.RunUntil(
          [&] {
            for (const bool isRed : {true, false}) {
              const ENUM_TEAM_STATE state = Match().GetOurAIT_(isRed)->teamState;
              linedUpForRestart |= state >= ENUM_TEAM_STATE::OFFENCE_GOAL_KICK &&
                                   state <= ENUM_TEAM_STATE::DEFENCE_CORNER_KICK;
            }
            return Match().matchState == kickOff;
          },
          10s);
      EXPECT_FALSE(linedUpForRestart);
      EXPECT_EQ(Match().blueTeamScore, ++goals);
      EXPECT_FALSE(Match().isStopPlayerLogic);
      EXPECT_EQ(Ball().playerActor, Red(5));
      EXPECT_LT(Length(Flat(BallPosition())), 0.5f);
    }
  }
}

// The host may grant a touch in the very step of a restart's whistle, just after it. The claim ends
// with the placement: left to run out on the ball at the spot, it would send both sides chasing a
// ball that only the taker may play, and he would never take his kick.
TEST_F(Laws, AClaimGrantedJustAfterTheWhistleEndsWithThePlacement) {
  KickOff(game, kBetweenAIs);
  ClearThePitch();
  LetEveryoneThink();
  Bus::SendToClientGoalKick(0, {26, 0.2f, 5}, true, Blue(1));
  game.RunUntil([] { return Match().isStopPlayerLogic; }, 1s);
  Ball().SetPreGetByPlayer(Blue(1)->playerID, true);
  game.RunUntil([] { return !Match().isStopPlayerLogic; }, 3s);
  EXPECT_FALSE(Ball().isPreGetByPlayer);
  ExpectPlayToResume(Red(0));
}

// Whether red takes it, and the sign of z.
class Restarts : public Laws, public ::testing::WithParamInterface<std::tuple<bool, float>> {};

TEST_P(Restarts, TheRightTakerStandsAtTheRightPlaceAndPlayResumes) {
  const auto [is_red, side] = GetParam();
  const float end = is_red ? -1 : 1;
  KickOff(game, kBetweenAIs);
  const ActorList& takers = Match().PlayersOf(is_red);
  const Player opponent = Match().PlayersOf(!is_red).at(1);

  EXPECT_NEAR(PutOut(opponent, {12, 1, side * 12}, {0, 1, side * 10}), 3, 0.1);
  EXPECT_EQ(Match().playerThrowIn->isRedTeam, is_red);
  EXPECT_LT(Distance(Match().playerThrowIn->Position(), Vec3(12, 0, side * 13.5f)), 0.2f);
  ExpectPlayToResume(Match().playerThrowIn);

  EXPECT_NEAR(PutOut(opponent, {end * 24, 1, side * 8}, {end * 10, 1, 0}), 3, 0.1);
  EXPECT_LT(Distance(BallPosition(), Vec3(end * 25.75f, 0, side * 13)), 0.6f);
  EXPECT_LT(ToBall(takers.back()), 2);
  ExpectPlayToResume(takers.back());

  game.RunUntil([] { return Match().matchState == matching && !Match().isStopPlayerLogic; });
  EXPECT_NEAR(PutOut(opponent, {-end * 24, 1, side * 8}, {-end * 10, 1, 0}), 2, 0.1);
  EXPECT_LT(Distance(BallPosition(), Vec3(-end * 22, 0, side * 2)), 0.2f);
  EXPECT_LT(ToBall(takers.front()), 2);
  ExpectPlayToResume(takers.front());
}

INSTANTIATE_TEST_SUITE_P(BothEndsAndSides, Restarts,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(-1.f, 1.f)));

// An agreed serve lines the serving side up in its own half, whichever way it attacks, with the
// server holding the ball at his own end, and takes both scores from the agreement.
TEST_F(Laws, AServeLinesTheServingSideUpInTheHalfItDefends) {
  KickOff(game, kBetweenAIs);
  for (const bool is_red : {true, false}) {
    protobuf::MatchServeBallDatas serve;
    serve.set_isredteamserveball(is_red);
    serve.set_redteamscore(is_red ? 2 : 3);
    serve.set_blueteamscore(1);
    Match().InitServeBallInfo(serve);

    const float forwards = Match().GetOurAIT_(is_red)->isOffenceLeftToRight ? 1 : -1;
    const ActorList& servers = Match().PlayersOf(is_red);
    for (const Player& player : servers) {
      EXPECT_LT(player->Position().x * forwards, 0)
          << (is_red ? "red " : "blue ") << player->playerID;
    }
    EXPECT_LT(BallPosition().x * forwards, -15) << is_red;
    EXPECT_LT(ToBall(servers.front()), 0.5f) << is_red;
    EXPECT_EQ(Match().redTeamScore, is_red ? 2 : 3);
    EXPECT_EQ(Match().blueTeamScore, 1);
  }
}

TEST_F(Laws, ALevelCupFinalEndsOnTheGoldenGoalWithTheCeremony) {
  MainViewCUPData& cup = MainViewCUPData::Instance();
  EXPECT_THROW(cup.LoadProgress(cup.ArchivePath()), NoSeason);
  cup.LoadOnlineBots([&] { cup.NewSeason(false); });
  while (!cup.IsFinal()) cup.NextMatch(1, 0);
  cup.MatchStart();
  KickOff(game, {.type = protobuf::CUP, .user_plays = false});
  const bool red_began_rightwards = Match().redAIT_->isOffenceLeftToRight;

  for (const float mark : {kHalfTime, kFullTime}) {
    ClearThePitch();
    RunOutTheHalf(mark);
    TimeUntil(game, restAfterTimeOut);
    EXPECT_NEAR(TimeUntil(game, kickOff), 6, 0.1);
    if (mark == kHalfTime) {
      EXPECT_NE(Match().redAIT_->isOffenceLeftToRight, red_began_rightwards);
    }
  }
  ClearThePitch();
  ScoreFor(false);
  TimeUntil(game, finishMatch, 5s);
  game.RunUntil([] { return bool(GetCupManager::Existing()); }, 10s);
  EXPECT_EQ(GetCupManager::Existing()->text_winTeamName->GetText(),
            UserGlobalInfo::Instance().str_myNick);
  // The winners' keeper takes the cup in his hands a little over two seconds into the ceremony.
  const Ref<Object> trophy = GetCupManager::Existing()->goCup;
  const Ref<Object> hands =
      Match().PlayersOf(Match().IsMeRedTeam).at(0)->actorDummyPoints->ts_propPoint1;
  const float lifted = TimeUntil(game, [&] { return trophy->Parent() == hands; }, 5s);
  EXPECT_NEAR(lifted, 2.33, 0.1);
  const std::vector<int>& achievements = GameDataStatistics::Instance().achievementIds;
  EXPECT_EQ(achievements, std::vector{1006});
  // The settlement takes the statistics with it.
  EXPECT_NEAR(lifted + TimeUntil(game, [&] { return achievements.empty(); }), 15, 0.2);
}

// The keeper covers the half of his goal away from the ball; the wall stands 6 m out, two of it on
// the ball's side of the centre.
void ExpectKeeperAndWall(bool is_red, Vec3 ball) {
  const ActorList& side = Match().PlayersOf(is_red);
  const Object& goal = *side.at(0)->ts_defenceGoal;
  const float ball_side = ball.z < 0 ? -1 : 1;
  EXPECT_NEAR(side.at(0)->Position().z, -0.5f * ball_side, 0.05f) << "keeper";
  const std::array across{1.5f, 2.1f, -1.5f};
  for (size_t i = 0; i < across.size(); ++i) {
    const Vec3 place =
        goal.Position() + goal.Forward() * 6.f + Vec3(0, 0, across.at(i) * ball_side);
    EXPECT_LT(Distance(Flat(side.at(i + 2)->Position()), Flat(place)), 0.05f) << "wall " << i;
  }
  EXPECT_FALSE(side.at(1)->GetObject().Active()) << "nobody else defends";
}

TEST_F(Laws, ADuelSharesEachSpotAndEndsOnceItCannotBeCaughtUp) {
  KickOff(game, {.type = protobuf::FREE_KICK});
  const auto next_kick = [&] {
    game.RunUntil([] { return Match().isActiveEventBallOutOrGoal; }, 5s);
    ExpectKeeperAndWall(Match().redTeamFreeKickRound == Match().blueTeamFreeKickRound,
                        BallPosition());
    return BallPosition();
  };
  const auto camera_x = [] { return engine::Camera::Main()->GetObject().Position().x; };
  for (int round = 1; round <= 3; ++round) {
    const Vec3 spot = next_kick();
    EXPECT_LT(camera_x(), spot.x) << "behind our kicker";
    ScoreFor(false);
    game.RunUntil([&] { return Match().blueTeamFreeKickRound == round; }, 3s);

    EXPECT_EQ(next_kick(), spot);
    EXPECT_GT(camera_x(), 25.75f) << "behind our keeper";
    Kick(Red(1), {12, 0.15f, 6}, {18, 6, 13});  // over the touch line, on course for the goal line
    game.RunUntil([&] { return Match().redTeamFreeKickRound == round; }, 5s);
  }
  TimeUntil(game, finishMatch, 3s);
  EXPECT_EQ(Match().blueTeamScore, 3);
}

// A wall hidden as it jumps, as a developer's button hides the blue side, stands again when a later
// round shows it, without taking the old jump.
TEST_F(Laws, AWallHiddenAsItJumpedStandsAgainLater) {
  KickOff(game, {.type = protobuf::FREE_KICK});
  const ActorList& ours = Match().PlayersOf(false);
  for (int round = 1; round <= 2; ++round) {
    game.RunUntil([] { return Match().isActiveEventBallOutOrGoal; }, 5s);
    ScoreFor(false);
    game.RunUntil([&] { return Match().blueTeamFreeKickRound == round; }, 3s);
    game.RunUntil([] { return Match().isActiveEventBallOutOrGoal; }, 5s).Run(1s);
    if (round == 2) break;
    Match().GetOurAIT_(false)->SetFreeKickWallJump(true);
    for (const Player& player : ours) SetShown(player, false);
    // The red kicker shoots once his time is up.
    game.RunUntil([&] { return Match().redTeamFreeKickRound == round; }, 15s);
  }
  for (size_t place = 2; place <= 4; ++place) {
    EXPECT_EQ(ours.at(place)->animator->CurrentState().name, "Wall") << place;
  }
}

// Over a touch line the kick is not over: it ends where the ball strikes a board or comes to rest,
// also when its flight would have gone on over the goal line.
TEST_F(Laws, ADuelKickOverATouchLineEndsOnlyAtABoardOrAtRest) {
  struct Case {
    const char* name;
    Vec3 from, velocity;
  };
  const Case kicks[] = {
      {"into the side board", {20, 0.15f, 10}, {10, 3, 10}},
      {"over the side board", {12, 0.15f, 6}, {18, 6, 13}},
  };
  KickOff(game, {.type = protobuf::FREE_KICK});
  for (const Case& kick : kicks) {
    SCOPED_TRACE(kick.name);
    game.RunUntil([] { return Match().isActiveEventBallOutOrGoal; }, 5s);
    const bool is_red = Match().redTeamFreeKickRound < Match().blueTeamFreeKickRound;
    const auto kicks_taken = [is_red] {
      return is_red ? Match().redTeamFreeKickRound : Match().blueTeamFreeKickRound;
    };
    const int before = kicks_taken();
    Kick(Match().PlayersOf(is_red).at(1), kick.from, kick.velocity);
    ASSERT_TRUE(Ball().ballMoveLine->hitPostInfo);
    ASSERT_TRUE(Ball().ballMoveLine->hitPostInfo->CrossesLine()) << "on course for the goal line";

    bool was_out = false, came_off_a_board_or_stopped = false;
    game.RunUntil(
        [&] {
          const Vec3 now = Ball().GetCurrentVelocity(true);
          was_out |= std::abs(BallPosition().z) > SoccerField::Instance().f_outSideZ;
          // Off a board the ball no longer heads the way it was kicked; at rest it barely moves.
          came_off_a_board_or_stopped |= now.x < 0 || now.z < 0 || Length(now) < 0.25f;
          if (kicks_taken() == before) return false;
          EXPECT_TRUE(was_out);
          EXPECT_TRUE(came_off_a_board_or_stopped)
              << "still flying out at x " << BallPosition().x << ", z " << BallPosition().z;
          return true;
        },
        5s);
  }
}

// Nobody draws the stroke, so once his time is up the kicker's own device shoots for him.
TEST_F(Laws, ADuelKickerWhoDrawsNothingShootsWhenHisTimeIsUp) {
  KickOff(game, {.type = protobuf::FREE_KICK});
  game.RunUntil([] { return Match().isActiveEventBallOutOrGoal; }, 5s);
  const float waited = TimeUntil(
      game, [] { return Ball().launchState == protobuf::shootAir && !Ball().playerActor; }, 12s);
  EXPECT_GT(waited, 7.5f);
  EXPECT_LT(waited, 9.5f);
  ASSERT_TRUE(Ball().preGoalPlayer);
  EXPECT_FALSE(Ball().preGoalPlayer->isRedTeam);
  game.RunUntil([] { return Match().blueTeamFreeKickRound == 1; }, 6s);
}

// Drawn upwards from the bottom of the screen with its middle pushed out to the right, the stroke
// asks for a shot that bends back the other way.
TEST_F(Laws, ADuelKickerShootsAsHisStrokeSays) {
  KickOff(game, {.type = protobuf::FREE_KICK});
  game.RunUntil([] { return Blue(1)->aiPlayer->currentStateKey == AIStateKey::P_罚任意球; }, 8s);

  engine::Input& pointer = engine::Input::Instance();
  constexpr int kSteps = 15;
  for (int step = 0; step <= kSteps; ++step) {
    const float t = static_cast<float>(step) / kSteps;
    pointer.FeedPointerMove({640 + 80 * std::sin(t * std::numbers::pi_v<float>), 120 + 300 * t});
    if (step == 0) pointer.FeedMouseButton(engine::MouseButton::kLeft, true);
    game.RunFrames(1);
  }
  pointer.FeedMouseButton(engine::MouseButton::kLeft, false);
  const float waited = TimeUntil(
      game, [] { return Ball().launchState == protobuf::shootAir && !Ball().playerActor; }, 3s);
  EXPECT_LT(waited, 2);
  ASSERT_TRUE(Ball().shootData);
  EXPECT_EQ(Ball().shootData->curvetype(), protobuf::curveLeft);
  const float speed = Length(Ball().GetCurrentVelocity(false));
  EXPECT_GT(speed, 10);
  EXPECT_LT(speed, 21);
  EXPECT_GT(Ball().GetCurrentVelocity(false).x, 0) << "towards the goal that he attacks";
}

// The user's keeper in a duel dives when the shoot key goes down. Pressed as the kick leaves, with
// the stick let go, the dive is high, which the kick of this seed needs: it is saved. Pressed as
// the ball reaches him it is too late, and the kick goes in. The screen says which.
class DuelKeeper : public Laws, public ::testing::WithParamInterface<bool> {};

TEST_P(DuelKeeper, DivesOnTheKeyAndIsToldHowItWent) {
  const bool is_late = GetParam();
  KickOff(game, {.type = protobuf::FREE_KICK});
  game.RunUntil([] { return Match().isActiveEventBallOutOrGoal; }, 5s);
  ScoreFor(false);
  game.RunUntil([] { return Match().blueTeamFreeKickRound == 1; }, 3s);
  game.RunUntil([] { return Match().isActiveEventBallOutOrGoal; }, 5s);

  const Player keeper = Blue(0);
  game.RunUntil([] { return Ball().launchState == protobuf::shootAir && !Ball().playerActor; },
                12s);
  if (is_late) game.RunUntil([&] { return BallPosition().x > keeper->Position().x - 3; }, 3s);
  game.Hold(Key::K, 100ms);
  game.RunUntil([&] { return keeper->currentActionName == ENUM_ANIM::GKsaveBall; }, 1s);
  game.WaitFor(is_late ? "Too late!" : "Saved!", 2s);
  game.RunUntil([] { return Match().redTeamFreeKickRound == 1; }, 5s);
  EXPECT_EQ(Match().redTeamScore, is_late ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(InTimeOrLate, DuelKeeper, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Late" : "InTime"; });

class PropMatch : public Laws {
 protected:
  PropMatch() {
    KickOff(game, {.props = true, .user_plays = false, .screens = false});
    ClearThePitch();
    GiveBall(Blue(5), kZero);
    Match().scenePropItemManager.f_lastGeneratePropTime = 1000;
    for (const bool is_red : {false, true}) {
      Match().AttackManagerOf(is_red)->SetListPropAbility(EveryProp());
    }
  }

  static PropStock EveryProp() {
    using namespace protobuf;
    PropStock stock;
    for (const ENUM_ATTACK_PROP_TYPE type : {SHIELD, BANANA, THUNDER, POISON, ICE_DOOR}) {
      const auto& prop = stock.emplace_back(MakeShared<PropAttackAbility>());
      prop->set_proptype(type);
      prop->set_propammount(2);
      prop->set_f_destroytime(type == THUNDER ? 3 : 8);
      prop->set_f_range(4);
    }
    return stock;
  }
  static bool IsDown(const Player& player) {
    return player->currentActionName == ENUM_ANIM::beHitByTackle ||
           player->currentActionName == ENUM_ANIM::BeHiting;
  }
  void ExpectToFallAndGetUp(const Player& player) {
    game.RunUntil([&] { return IsDown(player); }, 3s);
    game.RunUntil([&] { return !IsDown(player); }, 6s);
  }
  // He throws them behind him.
  void ThrowPeelsAt(const Player& victim) {
    Place(Blue(4), {-10, 0, 0});
    Bus::SendCommondLaunchPropBanana(Blue(4));
    game.Run(1.5s);
    const auto& peels = Match().blue_attackManager->bananaManager->arrayPropElement;
    Place(victim, Flat(peels.front()->GetObject().Position()));
  }
};

TEST_F(PropMatch, APeelFellsAPlayerUnlessHisShieldTakesThatOneHit) {
  Bus::SendCommondLaunchPropBase(Red(3), protobuf::SHIELD);
  game.Run(0.5s);
  EXPECT_TRUE(Red(3)->isCurrentPropProtect);
  ThrowPeelsAt(Red(3));
  game.RunUntil([] { return !Red(3)->isCurrentPropProtect; }, 1s).Run(0.3s);
  EXPECT_FALSE(IsDown(Red(3)));

  Place(Red(3), {10, 0, 0});
  ThrowPeelsAt(Red(3));
  ExpectToFallAndGetUp(Red(3));
}

TEST_F(PropMatch, PoisonTakesTheOpponentsUntilItWearsOff) {
  const auto poisoned = [](bool is_red) {
    return std::ranges::count_if(Match().PlayersOf(is_red),
                                 [](const Player& player) { return player->isCurrentPropPoison; });
  };
  Bus::SendCommondLaunchPropPoison(Blue(5));
  game.RunUntil([&] { return poisoned(true) > 0; }, 2s);
  EXPECT_EQ(poisoned(false), 0);
  game.Run(9s);
  EXPECT_EQ(poisoned(true), 0);
}

TEST_F(PropMatch, AnIceDoorCancelsOneGoal) {
  Bus::SendCommondLaunchPropBase(Red(0), protobuf::ICE_DOOR);
  game.Run(1s);
  ScoreFor(false);
  game.Run(2s);
  EXPECT_EQ(Match().blueTeamScore, 0);
  EXPECT_LT(BallPosition().x, 25.75f);
  ScoreFor(false);
  TimeUntil(game, celebrate_goal, 1s);
}

TEST_F(PropMatch, ThunderStrikesAllSixUnderTheSaucer) {
  for (int place = 0; place < 6; ++place) Place(Red(place), AngleAxis(60.f * place, kUp) * kRight);
  Bus::SendCommondLaunchPropBase(Blue(5), protobuf::THUNDER);
  game.RunUntil([] { return std::ranges::all_of(Match().listRedTeamPlayers, IsDown); }, 10s);
  game.RunUntil([] { return std::ranges::none_of(Match().listRedTeamPlayers, IsDown); }, 5s);
}

TEST_F(PropMatch, PlayGoesOnAfterAKeeperIsFelledWithTheBallInHisHands) {
  Place(Red(0), {23, 0, 0}, -kRight);
  Kick(Blue(1), {20, 0.3f, 0}, {5, 0, 0});
  LetEveryoneThink();
  game.RunUntil([] { return Red(0)->currentActionName == ENUM_ANIM::keeperHoldBallIdle; }, 5s);
  protobuf::BANANA_THUNDER_HIT_PLAYER slip = DescribeFall(Red(0));
  slip.set_l_launchplayerid(Blue(1)->playerID);
  slip.set_actionid(3000);
  Bus::SendCommondHitByBanana(slip);
  game.RunUntil([] { return !Ball().playerActor; }, 1s);
  game.RunUntil([] { return bool(Ball().playerActor); }, 8s);
}

TEST_F(PropMatch, AMineAndAStormThrowWhoeverMeetsThem) {
  protobuf::START_SCENE_PROP_PARAM hazard;
  hazard.set_proptype(protobuf::Bomb);
  hazard.set_i_propid(1);
  hazard.mutable_vec3pos()->set_x(10);
  Bus::SendToClientGenerateSceneProp(hazard);
  game.Run(1s);
  Place(Red(2), {10, 0, 0});
  ExpectToFallAndGetUp(Red(2));
  EXPECT_FALSE(Match().scenePropItemManager.landMine->isCanExplosion);

  hazard.set_proptype(protobuf::Storm);
  hazard.set_i_propid(Storm::kLeftHalf);
  Bus::SendToClientGenerateSceneProp(hazard);
  game.Run(3s);
  Place(Red(3), Flat(Match().scenePropItemManager.storm->capsuleCollider->GetObject().Position()));
  ExpectToFallAndGetUp(Red(3));
  EXPECT_TRUE(Red(3)->currentHitByStorm);
}

TEST_F(Laws, AReplayOfAnUnfinishedMatchShowsItsGoalEndsAndLeavesTheProfileAlone) {
  KickOff(game, kBetweenAIs);
  game.Run(2s);
  ScoreFor(true);
  TimeUntil(game, waitting_kickOff);
  const auto record = Match().recordReplayManager.Snapshot();
  LeaveMatch(game);

  game.Restart();
  const UserGlobalInfo& profile = UserGlobalInfo::Instance();
  const auto standing = [&] {
    return std::tuple(profile.totalCount, profile.winCount, profile.GoldCoins, profile.SilverCoins);
  };
  const auto before = standing();
  ASSERT_TRUE(Match().recordReplayManager.ReplayGameLoadScene(record));
  TimeUntil(game, finishMatch, 40s);
  EXPECT_EQ(Match().redTeamScore, 1);
  game.RunUntil([&] { return game.IsOpen(kMatchEndWindow); }, 10s).Run(5s);
  EXPECT_EQ(standing(), before);
}

// Who scores, in order, from now on in the current game's match.
std::shared_ptr<std::vector<uint64_t>> WatchScorers() {
  auto scorers = std::make_shared<std::vector<uint64_t>>();
  Match().matchEventManager.AddEventGoal(
      [scorers](const Player& scorer, uint64_t, bool) { scorers->push_back(scorer->playerID); });
  return scorers;
}

// Plays the record in `game`, restarted at another frame rate and seed, and gives the scorers.
std::vector<uint64_t> Replay(Game& game, const protobuf::RecordGameInfomation& record) {
  game.Restart({.start = Start::kEmpty, .seed = 77, .frame = 1.0 / 30});
  const UserGlobalInfo& profile = UserGlobalInfo::Instance();
  const auto standing = [&] {
    return std::tuple(profile.totalCount, profile.winCount, profile.GoldCoins, profile.SilverCoins);
  };
  const auto before = standing();
  EXPECT_TRUE(Match().recordReplayManager.ReplayGameLoadScene(record));
  game.RunUntil([] { return Match().matchState != match_not_start; }, 20s);
  const auto scorers = WatchScorers();
  TimeUntil(game, finishMatch, 60s);
  game.RunUntil([&] { return game.IsOpen(kMatchEndWindow); }, 10s).Run(5s);
  EXPECT_EQ(standing(), before);
  return *scorers;
}

TEST_F(Laws, OfflineAndOnlineRecordsGiveTheirScorersAgainAtAnotherRateAndSeed) {
  KickOff(game, kBetweenAIs);
  const auto scorers = WatchScorers();
  for (const bool is_red : {true, false, false}) {
    ClearThePitch();
    ScoreFor(is_red);
    TimeUntil(game, kickOff, 20s);
  }
  ASSERT_EQ(scorers->size(), 3u);
  const std::pair score(Match().redTeamScore, Match().blueTeamScore);
  const auto record = Match().recordReplayManager.Snapshot();
  LeaveMatch(game);
  EXPECT_EQ(Replay(game, record), *scorers);
  EXPECT_EQ(std::pair(Match().redTeamScore, Match().blueTeamScore), score);

  protobuf::RecordGameInfomation online;
  std::vector<uint64_t> online_scorers;
  {
    Game host{{.start = Start::kEmpty}};
    Game guest{{.start = Start::kEmpty, .seed = 2, .prepare = [] { Time().StartAt(600); }}};
    KickOff(host, guest, 80ms, kBetweenAIs);
    host.MakeCurrent();
    const auto seen = WatchScorers();
    for (const bool is_red : {false, true}) {
      for (Game* device : {&guest, &host}) {
        device->MakeCurrent();
        ClearThePitch();
        ScoreFor(is_red);
      }
      TimeUntil(host, kickOff, 20s);
      host.Run(0.5s);
    }
    online_scorers = *seen;
    online = Match().recordReplayManager.Snapshot();
  }
  ASSERT_EQ(online_scorers.size(), 2u);
  EXPECT_EQ(Replay(game, online), online_scorers);
  EXPECT_EQ(std::pair(Match().redTeamScore, Match().blueTeamScore), std::pair(1, 1));
}

TEST_F(Laws, TheRecordKeysWindTheMatchBackAndPlayItAgain) {
  KickOff(game, kBetweenAIs).Run(4s);
  const Vec3 ball = BallPosition();
  game.Press(Key::R).Run(3s).Press(Key::T);
  EXPECT_LT(Length(BallPosition()), 1);
  game.Run(4s);
  EXPECT_LT(Distance(BallPosition(), ball), 1.5f);
}

TEST_F(Laws, ThreeMatchesInARowLeaveNothingBehind) {
  const auto everything = [] {
    std::set<const Object*> objects;
    std::multiset<std::string> paths;
    for (const auto& part : engine::Scene::Instance().FindAll<Component>()) {
      if (objects.insert(&part->GetObject()).second) paths.insert(part->GetObject().Path());
    }
    return paths;
  };
  KickOff(game, {.props = true, .user_plays = false});
  protobuf::PropLaunchInfoBase saucer;
  saucer.set_l_launchplayerid(Blue(5)->playerID);
  saucer.set_f_destorytime(Match().Now() + 9);
  Match().blue_attackManager->ufoThunderManger->LaunchElements(saucer);
  game.Run(2s);
  LeaveMatch(game);
  const auto between_matches = everything();
  EXPECT_FALSE(MatchManager::Existing());

  for (const protobuf::ENUM_MATCH_TYPE type : {protobuf::FREE_KICK, protobuf::CHALLENGE}) {
    KickOff(game, {.type = type, .user_plays = false}).Run(10s);
    LeaveMatch(game);
    EXPECT_FALSE(MatchManager::Existing());
    EXPECT_EQ(everything(), between_matches);
  }
}

}  // namespace
}  // namespace soccer::test
