/*
 * Checks what player controllers do with their orders: moving, passing, first-time shots, claims
 * for the ball, tackles, charges and dribble touches, plus the arithmetic of the free-kick duel.
 * Most tests set up players, ball and match state by hand, call one sender or collision method,
 * and read the outcome from the queue, the records sent over the link or the ball's fields. Going
 * online with kMe makes this device the master that judges claims and contacts; with kRival it is
 * a client. Several tests run a table of cases on the same players, so they reset whatever an
 * earlier case left behind.
 */
#include <gmock/gmock.h>

#include "actors/actor_ability.h"
#include "actors/actor_dummy_points.h"
#include "actors/commands/first_touch_keys.h"
#include "actors/fixture.h"
#include "actors/free_kick_rules.h"
#include "actors/hud/hud_player_cursor.h"
#include "ball/match_ball.h"
#include "engine/animation/animator.h"
#include "gamedata/user_global_info.h"
#include "match/pitch/goal_gate.h"
#include "match/pitch/soccer_field.h"
#include "match/props/trigger_delegate.h"
#include "net/protobuf/wire_vector.h"

namespace soccer::test {
namespace {

using CommonTool::ToVector3;
using protobuf::MoveTargetData;
using testing::ElementsAre;
using testing::IsEmpty;

// Allows a little over a centimetre of difference. With an empty description, gmock builds the
// failure text from the matcher's name.
MATCHER_P(IsAt, point, "") { return Distance(arg, point) < 0.011f; }

using Body = Actors;

TEST_F(Body, TheSkeletonHasEverySocketAndItsTriggerStandsAheadOfThePlayer) {
  const ActorDummyPoints& points = *Player(2).actorDummyPoints;
  for (const Ref<Object>& point : {points.ts_headPoint, points.ts_propPoint1, points.ts_propPoint2,
                                   points.ts_leftFootPoint, points.ts_rightFootPoint}) {
    ASSERT_TRUE(point);
    EXPECT_THAT(point->Forward(), IsAt(kForward));
    EXPECT_THAT(point->Up(), IsAt(kUp));
  }
  // The collider's centre is local to the body point, so it is turned into world space first. It
  // should lie 1.23 m up and 0.4 m ahead of the player.
  EXPECT_THAT(points.ts_BodyPoint->TransformPoint(points.m_collider->center),
              IsAt(Player(2).Position() + Vec3(0, 1.23f, 0.4f)));
  // The player faces forward along z, so his right side is the one with the larger x.
  EXPECT_GT(points.ts_rightFootPoint->Position().x, Player(2).Position().x);
  EXPECT_LT(points.ts_rightFootPoint->Position().y, 0.06f);
}

TEST_F(Body, AnAttackColliderFeelsAnOpponentOnlyWhileShown) {
  ActorDummyPoints& points = *Player(2).actorDummyPoints;
  std::vector<Ref<Object>> touched;
  points.SetActiveAttackCollider(true, 2);
  points.propCollider2->triggerDelegate->AddTriggerEnterDelegate(
      "Player", [&](Ref<engine::Collider> body) { touched.push_back(body->GetObject()); });
  // The attack point is projected onto the ground first, so that player 12 stands on the pitch,
  // and then moved on by 0.7 m to bring him into reach.
  Player(12).SetPosition(Flat(points.ts_propPoint2->Position()) + 0.7f * kForward);
  // Trigger contacts are reported as frames advance, not when the position is set.
  runtime.RunFrames(3);
  EXPECT_THAT(touched, ElementsAre(Player(12).m_transform));

  points.SetActiveAttackCollider(false, 1);
  // Hiding also removes the registered callbacks, so whoever shows the collider again has to add
  // them again.
  EXPECT_THAT(points.propCollider2->triggerDelegate->dic_EnterEvent, IsEmpty());
}

using Moving = Actors;

TEST_F(Moving, AnOrderPlacesTheMarkerAndSetsACappedSpeed) {
  ZOR_ActorControllerEX& player = Player(2);
  const Vec3 from = player.Position();
  // The speed is distance over time: 2 m in 0.5 s gives 4. 30 m in 0.5 s would be 60 and is capped
  // at 15, and a time of 0 gives 0 instead of a division by zero. The marker goes to the full
  // distance in each case.
  for (const auto& [metres, seconds, speed] :
       std::vector<std::array<float, 3>>{{2, 0.5f, 4}, {30, 0.5f, 15}, {2, 0, 0}}) {
    Bus::SendCommondMove(player, 0, 0, 0, true, false, from, from + metres * kRight, kRight,
                         seconds, 1);
    RunQueue();
    EXPECT_FLOAT_EQ(player.f_realMoveSpeed, speed);
    EXPECT_THAT(player.ts_target->Position(), IsAt(from + metres * kRight));
  }
  EXPECT_TRUE(player.animator->GetBool("Run"));
}

TEST_F(Moving, OnlyOfflineDoesTheSenderSeeHisOrderChanged) {
  ZOR_ActorControllerEX& player = Player(2);
  player.currentActionName = ENUM_ANIM::drible_startRun;
  // Offline comes first because going online is not undone within the test.
  for (const bool isOnline : {false, true}) {
    if (isOnline) GoOnline(kMe);
    Bus::SendCommondMove(player, kMoveActionStart, 90, 0, true, false, {}, {}, kRight, 0.8f, 1);
    RunQueue();
    EXPECT_EQ(player.animator->GetInteger("ChangeDirectionID"), 90);
    // The animator gets 90 both times. Offline the sender's stored order shows the value the
    // handler left, while online it still holds 1090, so code that reads lastMoveDada after
    // sending must not rely on one value for both.
    EXPECT_EQ(player.lastMoveDada->changedirectionid(), isOnline ? 1090 : 90);
  }
}

TEST_F(Moving, OrdersAreDroppedBeforeAKickOffAndBecomeStopsAtHalfTime) {
  ZOR_ActorControllerEX& player = Player(2);
  Match().matchState = ENUM_MATCH_STATE::waitting_kickOff;
  player.OnSendWithoutBallMoveMessage(kRight, kMoveTypeNormal, false);
  RunQueue();
  // Before the kick-off the order leaves no trace at all. During the rest below it is stored as
  // move data, but the player does not run.
  EXPECT_FALSE(player.currentMoveData);

  Match().matchState = ENUM_MATCH_STATE::restAfterTimeOut;
  player.OnSendWithoutBallMoveMessage(kForward, kMoveTypeNormal, false);
  RunQueue();
  EXPECT_TRUE(player.currentMoveData);
  EXPECT_FALSE(player.animator->GetBool("Run"));
}

TEST_F(Moving, AHeldStickSendsFewOrdersAndItsReleaseOne) {
  GoOnline(kMe);
  // The ball is put far away so that steering towards a loose ball, tested below, does not disturb
  // the directions.
  Match().ballBase->GetObject().SetPosition({20, 0.15f, 0});
  // Counts the orders sent while the stick is held for that many frames. The calls below build on
  // each other, since whether an order goes out depends on the one before.
  const auto hold = [&](Vec3 direction, int frames) {
    link->sent.clear();
    for (int i = 0; i < frames; ++i) {
      Player(2).OnSendWithoutBallMoveMessage(direction, kMoveTypeNormal, false);
      runtime.RunFrames(1);
    }
    return link->sent.size();
  };
  // 60 frames of the same direction give 4 orders, a new direction goes out in its first frame,
  // and 30 frames of a released stick give one stop.
  EXPECT_EQ(hold(kRight, 60), 4);
  EXPECT_EQ(hold(kForward, 1), 1);
  ASSERT_EQ(hold(kZero, 30), 1);
  EXPECT_EQ(PayloadOf<MoveTargetData>(link->sent[0]).moveactionid(), kMoveActionStop);
}

TEST_F(Moving, TheStickIsBentByPoisonALooseBallAndTheKeepersGoal) {
  const auto steer = [&](ZOR_ActorControllerEX& player, Vec3 stick, int moveType = 0) {
    // Forgetting the last order and its time lifts the limit on repeated orders. Without this a
    // later call might send nothing and there would be no order to read.
    player.lastMoveDada = nullptr;
    player.f_lastTimeSendMoveMessage = 0;
    player.OnSendWithoutBallMoveMessage(stick, moveType, false);
    return *player.lastMoveDada;
  };
  Object& ball = Match().ballBase->GetObject();
  ball.SetPosition(Player(2).Position() + 4.f * kForward);
  // In both positions the ball lies at a right angle to the stick, 4 m away. In front of the
  // player it draws the order towards itself; behind him the stick is obeyed.
  EXPECT_THAT(ToVector3(steer(Player(2), kRight).forward()), IsAt(kForward));
  ball.SetPosition(Player(2).Position() - 4.f * kForward);
  EXPECT_THAT(ToVector3(steer(Player(2), kRight).forward()), IsAt(kRight));
  Player(2).SetIsHitPropPoison(true);
  // Poison turns the stick round. The ball is still behind him and has no part in this.
  EXPECT_THAT(ToVector3(steer(Player(2), kRight).forward()), IsAt(-kRight));

  ZOR_ActorControllerEX& keeper = Player(1);
  keeper.controlState = ENUM_PLAYER_CONTROL_STATE::Local;
  keeper.ts_defenceGoal = Object::Create("Goal");
  // Both ends of the pitch are tried, since the limits have to mirror with the sign of the goal's
  // x.
  for (const float side : {1.f, -1.f}) {
    keeper.ts_defenceGoal->SetPosition({25 * side, 0, 0});
    keeper.SetPosition({24.8f * side, 0, 0});
    // With the goal at 25 the keeper's target stays between 24 and 24.7. From 24.8 a push towards
    // the goal ends at 24.7, and from 23.9 a push away from it ends at 24.
    EXPECT_FLOAT_EQ(steer(keeper, side * kRight, kMoveTypeKeeper).targetpos().x(), 24.7f * side);
    keeper.SetPosition({23.9f * side, 0, 0});
    EXPECT_FLOAT_EQ(steer(keeper, -side * kRight, kMoveTypeKeeper).targetpos().x(), 24 * side);
  }
}

using Passing = Actors;

TEST_F(Passing, TheStickAndThePowerChooseTheReceiver) {
  struct Case {
    float nearAngle, farAngle, power;
    int matchesPlayed;
    uint64_t receiver;  // 1 stands 10 m away and 3 stands 30 m away
  };
  // With the angles 10 degrees apart the power decides: 0 picks the near player and 70 the far
  // one. With 20 degrees between them the smaller angle wins whatever the power. A player 60
  // degrees off the stick is out of reach after 9 matches, but after 4 he is still found.
  for (const Case& c : {Case{10, 20, 0, 9, 1}, Case{10, 20, 70, 9, 3}, Case{20, 10, 0, 9, 1},
                        Case{10, 30, 70, 9, 1}, Case{30, 10, 0, 9, 3}, Case{170, 60, 0, 9, 0},
                        Case{170, 60, 0, 4, 3}}) {
    const Vec3 from = Player(2).Position();
    Player(1).SetPosition(from + AngleAxis(c.nearAngle, kUp) * kForward * 10.f);
    Player(3).SetPosition(from + AngleAxis(c.farAngle, kUp) * kForward * 30.f);
    Player(2).playerCursor->SetShootPower(c.power);
    UserGlobalInfo::Instance().totalCount = c.matchesPlayed;
    const auto receiver = Player(2).GetPassToPlayer(kForward);
    // No receiver counts as 0, which is what the sixth case expects.
    EXPECT_EQ(receiver ? receiver->playerID : 0, c.receiver) << c.nearAngle << " " << c.farAngle;
  }
}

TEST_F(Passing, OnlyTheDeviceThatDrivesThePasserPlansHisLine) {
  GoOnline(kMe);
  // Player 12 belongs to the rival, whose device plans his passes.
  Bus::SendPassLineData(Player(12), Player(13), 1100, {}, Player(12).Position());
  // This player is driven here, but he has been brought down before the ball left him, so his pass
  // is not planned either.
  Player(2).hitOrFallDownState = protobuf::BeFallDownBeforeBallOut;
  Bus::SendPassLineData(Player(2), Player(3), 1100, {}, Player(2).Position());
  EXPECT_THAT(Queued(), IsEmpty());
}

TEST_F(Passing, TheThrowInGoesToTheNearestOutfieldPlayer) {
  GoOnline(kMe);
  Bus::SendToClientThrowIn(0.1f, {-5, 1, -13.2f}, false);
  const auto throwIn = PayloadOf<protobuf::ThrowInParam>(link->sent.at(0));
  EXPECT_EQ(throwIn.throwplayer(), 2);
  // The ball is put on the ground and moved out from 13.2 to 13.5, whatever height and depth it
  // was reported at.
  EXPECT_THAT(ToVector3(throwIn.ballpos()), IsAt(Vec3(-5, 0, -13.5f)));
}

TEST(FirstTouch, TheRowFollowsTheTurnAndTheHeight) {
  // 30 and 67.5 degrees both give keys in the 2100s, while -60 gives one in the 2800s. The height
  // shows in the tens: 00 at 0.3, 30 at 1.5 and 40 at 2.
  EXPECT_EQ(FirstTimeShotKey(30, 0.3f), 2100);
  EXPECT_EQ(FirstTimeShotKey(-60, 1.5f), 2830);
  EXPECT_EQ(FirstTimeShotKey(67.5f, 2), 2140);
  EXPECT_EQ(FirstTimePassKey(90, 0.2f, true), 2300);
  EXPECT_EQ(FirstTimePassKey(90, 0.2f, false), 1300);
  // For a low ball the flag makes the difference between 2300 and 1300. For a high one the key
  // stays in the 1300s even with the flag set.
  EXPECT_EQ(FirstTimePassKey(90, 1.6f, true), 1330);
}

using FirstTimeShot = Actors;

// A power shot first time is magic for the AI as for the user: straight at 13 m/s, with the magic
// ball's state and effects. On the ground any shot but the plain one is; off a high ball only the
// power shot.
TEST_F(FirstTimeShot, IsMagicByTheShotTypeWhoeverDrivesTheShooter) {
  using enum EnumShootType;
  using Control = ENUM_PLAYER_CONTROL_STATE;
  struct Case {
    Control control;
    EnumShootType type;
    bool isHighBall;
  };
  GoOnline(kMe);
  ZOR_ActorControllerEX& shooter = Player(2);
  // The three goal fields describe one goal and have to agree, so the object and the flat position
  // are taken from the gate itself.
  shooter.offenseGoal = SoccerField::Instance().goalGate_Right;
  shooter.ts_offenseGoal = shooter.offenseGoal->GetObject();
  shooter.vec3_PosOffenseHoopWithoutY = Flat(shooter.offenseGoal->Position());
  for (const Case& c : {Case{Control::AI, 暴力射门, false}, Case{Control::AI, 暴力射门, true},
                        Case{Control::AI, None, false}, Case{Control::Local, 暴力射门, false},
                        Case{Control::Local, 暴力射门, true}}) {
    shooter.controlState = c.control;
    shooter.SetClickShotType(c.type);
    // This height is what makes the ball high or low, and the sender chosen below has to match it.
    shooter.vec3PreGetBallPoint = shooter.Position() + Vec3(0, c.isHighBall ? 1.5f : 0.3f, 0.5f);
    c.isHighBall ? Bus::SendCommondCheckShootBallForHightBall(shooter, kForward)
                 : Bus::SendCommondCheckShootBall(shooter, kForward, true);
    // The queue is not emptied between cases, so the shot of this case is the last record.
    const auto shot = PayloadOf<protobuf::ShootLineData>(Queued().back());
    const std::string what = fmt::format("control {} {} high:{}", static_cast<int>(c.control),
                                         EnumName(c.type), c.isHighBall);
    EXPECT_TRUE(shot.ismagicshoot()) << what;
    EXPECT_NEAR(Length(ToVector3(shot.launchvelocity())), 13, 0.05f) << what;
  }
}

class Claims : public Actors {
 protected:
  // A claim by that player for a first-time pass taken at that height. Doubled braces come out of
  // the formatter as single ones: a height of 1.4 gives "vec3_oneTouchGetBallPos { y: 1.4 }", and
  // an empty pair marks a field as present with default values.
  static Record PassClaim(uint64_t player, float height) {
    return Make(command::CheckPassBall, player,
                Text<protobuf::TransferDataPass>(
                    fmt::format("passActionID: 1130 vec3_ballPassPos {{}} launchVelocity {{}} "
                                "vec3_oneTouchGetBallPos {{ y: {} }}",
                                height)),
                1130);
  }
  // What the claim makes this device send.
  std::vector<Record> AnswersTo(const Record& claim) {
    link->sent.clear();
    // Calls the handler directly, past the queue, so what has been sent afterwards is the answer
    // to this claim. The send time of the record is not passed on this way; a test that needs it
    // goes through Receive.
    Player(claim.playerid())
        .ExecuteBehaviourCommond(static_cast<Id>(claim.commondid()), claim.actiontype(),
                                 claim.data());
    return link->sent;
  }
};

TEST_F(Claims, TheFirstThatTheMasterRunsWins) {
  GoOnline(kMe);
  // The first claim is granted, and the grant carries the claim's action type and the mark of the
  // master's approval.
  const std::vector<Record> won = AnswersTo(PassClaim(12, 1));
  ASSERT_EQ(won.size(), 1);
  EXPECT_EQ(won[0].commondid(), 57);
  EXPECT_EQ(won[0].actiontype(), 1130);
  EXPECT_TRUE(won[0].ismasterverify());

  const std::vector<Record> lost = AnswersTo(PassClaim(2, 1.4f));
  ASSERT_EQ(lost.size(), 1);
  EXPECT_EQ(lost[0].commondid(), 51);
  // The refusal names the player who holds the promise, here 12.
  EXPECT_EQ(lost[0].data(), "12");

  // 1.4 still counts as a low ball and 1.41 does not. The loser of a high ball gets a second
  // record with his pass marked as a miss.
  const std::vector<Record> lostHeader = AnswersTo(PassClaim(3, 1.41f));
  ASSERT_EQ(lostHeader.size(), 2);
  EXPECT_TRUE(PayloadOf<protobuf::TransferDataPass>(lostHeader[1]).ismiss());
  // The lost claims have not touched the promise to the first player.
  EXPECT_EQ(Match().ballBase->uPreGetBallPlayerID, 12);
}

TEST_F(Claims, AClientLeavesThemToTheMaster) {
  GoOnline(kRival);
  EXPECT_THAT(AnswersTo(PassClaim(2, 1)), IsEmpty());
  // The client does not even note the promise for itself.
  EXPECT_FALSE(Match().ballBase->isPreGetByPlayer);
}

// Only a device that has played a save and the gather of its rebound in another order than the
// master can see a keeper claim a ball that is in his hands on the master. The grant brings that
// device round, and changes nothing where he holds it. Any other claim for a held ball is refused,
// the dribbler's own too.
TEST_F(Claims, AKeeperWhoHasItInHisHandsIsGrantedItAndNobodyElse) {
  GoOnline(kMe);
  MatchBall& ball = *Match().ballBase;
  const auto gather = Text<protobuf::StopOrStealBallInfo>("actionID: 5600 vec3_posTouchBall {}");
  const auto claimBy = [&](uint64_t player) {
    // Returns the answer if there is exactly one. Otherwise the empty record has command 0, which
    // fails the comparisons below.
    const std::vector<Record> answers =
        AnswersTo(Make(command::CheckStopBall, player, gather, 5600));
    return answers.size() == 1 ? answers[0] : Record();
  };

  // The keeper has the ball at his feet, not in his hands, so even he is refused.
  ball.playerActor = Match().Player(11);
  ball.BallState = protobuf::dribbling;
  EXPECT_EQ(claimBy(11).commondid(), 51);

  ball.BallState = protobuf::KeepByPlayer;
  EXPECT_EQ(claimBy(12).commondid(), 51);
  ZOR_ActorControllerEX& keeper = Player(11);
  // Kept from before the grant, to compare with afterwards.
  const Shared<protobuf::StopOrStealBallInfo> before = keeper.currentStopOrStealBallInfo;
  const Record granted = claimBy(11);
  EXPECT_EQ(granted.commondid(), 55);
  EXPECT_EQ(PayloadOf<protobuf::StopOrStealBallInfo>(granted).actionid(), 5600);

  // Runs the grant on this device as well. The pointers are compared, so replacing the info with
  // an equal copy would count as a change.
  RunQueue();
  EXPECT_EQ(ball.playerActor, &keeper);
  EXPECT_EQ(keeper.currentStopOrStealBallInfo, before);
}

// A claim that the other device sent while the master still had the ball promised to someone may
// win here only once that touch has been played, and there the touch often comes after the grant
// and takes the ball away again. It is refused; one sent after the release is judged as ever.
TEST_F(Claims, OneSentBeforeTheBallWasLastReleasedIsRefused) {
  GoOnline(kMe);
  MatchBall& ball = *Match().ballBase;
  // Gives the command number of the answer, or 0 if there is none. 51 is a refusal and 55 a grant.
  const auto claimSentAt = [&](float sent) {
    Record claim = Make(command::CheckStopBall, 13,
                        Text<protobuf::StopOrStealBallInfo>("actionID: 2500 vec3_posTouchBall {}"));
    claim.set_f_sendtime(sent);
    link->sent.clear();
    Receive(claim);
    Bus::Instance().CheckExecuteQueueCommond();  // the claim alone, not its answer
    // The answer is thrown away, or the grant of one case would run during the next.
    Bus::Instance().list_behaviourCommonds.clear();
    return link->sent.empty() ? 0 : link->sent[0].commondid();
  };

  // A promise and its release in one moment, so that the current time is the time of the release.
  ball.SetPreGetByPlayer(12, true);
  ball.SetPreGetByPlayer(0, false);
  const float released = Match().Now();
  EXPECT_EQ(claimSentAt(released - 0.1f), 51);
  EXPECT_FALSE(ball.isPreGetByPlayer);

  // A release dated after now is from before the kick-off wound the clock back.
  ball.f_lastReleaseTime = released + 100;
  EXPECT_EQ(claimSentAt(released - 0.1f), 55);
  // The grant just above promised the ball to 13, and that promise has to go before the next claim
  // is judged.
  ball.SetPreGetByPlayer(0, false);

  // Set after the release, which may have stamped a time of its own.
  ball.f_lastReleaseTime = released;
  // A claim sent at the very moment of the release is no longer too old.
  EXPECT_EQ(claimSentAt(released), 55);
  EXPECT_EQ(ball.uPreGetBallPlayerID, 13);
}

class Contact : public Actors {
 protected:
  // Contacts are judged by the master, so this device has to be it.
  Contact() { GoOnline(kMe); }

  // Player 12 starts a new tackle and charge from that bearing of player 2.
  void Approach(float bearing) {
    link->sent.clear();
    // One metre away, with the bearing turned about the vertical from straight ahead: 0 is in
    // front of player 2, 180 behind him and -90 on his left.
    Player(12).SetPosition(Player(2).Position() + AngleAxis(bearing, kUp) * kForward);
    // Tackle and charge share one new object, so the index set below serves both.
    Player(12).currentTackleInfo = Player(12).currentAttackInfo =
        MakeShared<protobuf::AttackParam>();
    Player(12).currentTackleInfo->set_attackindex(++attacks);
    // Clears a pending hit that an earlier case may have left in the victim's previous action.
    Player(2).preActionName = Player(2).currentActionName;
  }

  // Rises with each approach and is not reset, since a repeated index would be taken for a further
  // touch of the same attack.
  int attacks = 0;
};

TEST_F(Contact, ATacklesOutcomeDependsOnWhatTheVictimIsDoing) {
  using enum ENUM_ANIM;
  struct Case {
    ENUM_ANIM current, pre;
    bool hasBall;
    int outcome;  // 0: he stays up
  };
  // The current action alone does not decide. A dribbler who was about to pass falls before the
  // ball is out, one about to jump stays up, and a player stopping the ball counts as having it
  // although the flag says no.
  for (const Case& c :
       {Case{withoutBall_run, withoutBall_run, false, protobuf::NoneWithoutBall},
        Case{drible_run, drible_run, true, protobuf::NoneWithBall},
        Case{drible_run, readyPass, true, protobuf::BeFallDownBeforeBallOut},
        Case{shooting, shooting, true, protobuf::BeFallDownAfterBallOut},
        Case{stopBall, stopBall, false, protobuf::NoneWithBall},
        Case{Tackle, Tackle, true, protobuf::NoneDropBall},
        Case{drible_run, readyJumpWithBall, true, 0}, Case{jumpWithBall, jumpWithBall, true, 0},
        Case{beHitByTackle, beHitByTackle, false, 0}}) {
    SCOPED_TRACE(EnumName(c.current) + " " + EnumName(c.pre));
    Approach(-90);
    Player(2).currentActionName = c.current;
    Player(2).SetHadBall(c.hasBall);
    for (int touch = 0; touch < 2; ++touch) {
      // Set again before the second touch, so that it is turned away because the tackle has
      // already counted and not because of what the first touch left behind.
      Player(2).preActionName = c.pre;
      Player(2).TackleOnColliderMe(Player(12));
    }
    // The comparison yields 0 or 1, so two touches may send one record at most.
    ASSERT_EQ(link->sent.size(), c.outcome != 0);
    if (c.outcome == 0) continue;
    EXPECT_EQ(link->sent[0].actiontype(), 1700);
    EXPECT_EQ(PayloadOf<protobuf::TackleFallDownInfo>(link->sent[0]).hitorfalldownstate(),
              c.outcome);
  }
}

TEST_F(Contact, AChargeIntoAShellReboundsAndTheBallStaysOnThePitch) {
  Player(2).SetPosition({0, 0, 12});
  Player(2).SetHadBall(true);
  Player(2).actorAbility->is_haveShell = true;
  // From behind, where the shell takes the blow.
  Approach(180);
  Player(2).AttackOnColliderMe(Player(12));
  const auto hit = PayloadOf<protobuf::BeHitParam>(link->sent.at(0));
  EXPECT_EQ(hit.hitactionid(), 2100);
  EXPECT_TRUE(hit.ishitshell() && hit.ishitattackplayerself());
  // The victim stands at 12 and is struck towards the side of the pitch. The ball's target is held
  // at 13.15, short of the 13.5 from which the throw-in test above has the ball thrown.
  EXPECT_THAT(ToVector3(hit.vec3balltarget()), IsAt(Vec3(0, 0, 13.15f)));

  Approach(0);
  Player(2).AttackOnColliderMe(Player(12));
  // A charge from the front still lands, but is not marked as a hit on the shell.
  EXPECT_FALSE(PayloadOf<protobuf::BeHitParam>(link->sent.at(0)).ishitshell());
}

TEST_F(Contact, AChargesOutcomeDependsOnWhatTheVictimIsDoing) {
  using enum ENUM_ANIM;
  struct Case {
    ENUM_ANIM current, pre;
    bool hasBall;
    int outcome;  // 0: nothing is sent, and a further touch of the charge is judged again
  };
  // Unlike in a tackle, a jump does not save the player here. Stopping the ball counts as having
  // it only if he was already doing so in his previous action, and a hit that is already due or
  // running blocks a new one.
  for (const Case& c :
       {Case{withoutBall_run, withoutBall_run, false, protobuf::NoneWithoutBall},
        Case{drible_run, drible_run, true, protobuf::NoneWithBall},
        Case{drible_run, readyShoot, true, protobuf::BeHitBeforeBallOut},
        Case{pass, pass, true, protobuf::BeHitAfterBallOut},
        Case{stopBall, stopBall, false, protobuf::NoneWithBall},
        Case{stopBall, drible_run, false, protobuf::NoneWithoutBall},
        Case{jumpWithBall, jumpWithBall, true, protobuf::NoneWithBall},
        Case{drible_run, ReadyHitByAttack, true, 0}, Case{BeHiting, BeHiting, false, 0}}) {
    SCOPED_TRACE(EnumName(c.current) + " " + EnumName(c.pre));
    Approach(180);
    Player(2).currentActionName = c.current;
    Player(2).SetHadBall(c.hasBall);
    Player(2).preActionName = c.pre;
    Player(2).AttackOnColliderMe(Player(12));
    ASSERT_EQ(link->sent.size(), c.outcome != 0);
    if (c.outcome == 0) {
      // Once the victim can be hit again, the same charge gets through, so a touch that had no
      // effect must not use up its index.
      Player(2).preActionName = Player(2).currentActionName = drible_run;
      Player(2).AttackOnColliderMe(Player(12));
      EXPECT_EQ(link->sent.size(), 1);
      continue;
    }
    // Restores the state in which the first touch landed, leaving the used index as the one thing
    // that can stop the second.
    Player(2).preActionName = c.pre;
    Player(2).AttackOnColliderMe(Player(12));
    ASSERT_EQ(link->sent.size(), 1) << "a second touch of one charge";
    const auto hit = PayloadOf<protobuf::BeHitParam>(link->sent[0]);
    EXPECT_EQ(hit.hitorfalldownstate(), c.outcome);
    EXPECT_EQ(hit.hitactionid(), 2100);
    EXPECT_EQ(link->sent[0].actiontype(), 2100);
    // The record tells whether he had the ball when he was struck.
    EXPECT_EQ(hit.ishadball(), c.hasBall);
  }
}

using Dribbling = Actors;

TEST_F(Dribbling, ATouchTakesItsFramesAtTheRunSpeedAndWaitsWhileAHitIsDue) {
  using enum ENUM_ANIM;
  ZOR_ActorControllerEX& player = Player(2);
  MatchBall& ball = *Match().ballBase;
  player.vec3_dribbleDirection = kForward;
  const Vec3 ahead = player.Position() + 2.f * kForward;
  struct Case {
    // The name of the method to call, matched against the list of calls below.
    std::string touch;
    float runSpeed;
    ENUM_ANIM pre;
    bool isMissBall;
    float seconds;  // 0: the ball is left alone
  };
  // 30 frames are 0.5 s, and the speed-dependent touches divide that by the run speed: 1.5 gives a
  // third of a second, while 0 is treated as 1. The text argument starts with 12 frames, so 0.2 s
  // at speed 1 and 0.1 s at 2. Touches made for a pass go ahead despite a due hit or a missed
  // ball; the others tested leave the ball alone.
  for (const Case& c : {Case{"Dribble", 1, drible_run, false, 0.5f},
                        Case{"DribbleBySpeed", 1.5f, drible_run, false, 0.5f / 1.5f},
                        Case{"DribbleBySpeed", 0, drible_run, false, 0.5f},
                        Case{"DribbleByMoveDirection", 1, drible_run, false, 0.2f},
                        Case{"DribbleByMoveDirection", 2, drible_run, false, 0.1f},
                        Case{"Dribble", 1, ReadyHitByAttack, false, 0},
                        Case{"DribbleTarget", 1, readyHitByTackle, false, 0},
                        Case{"DribbleTargetForPass", 1, ReadyHitByAttack, false, 0.5f},
                        Case{"DribbleBySpeed", 1, drible_run, true, 0},
                        Case{"DribbleByMoveDirection", 1, drible_run, true, 0},
                        Case{"DribbleForPass", 1, drible_run, true, 0.5f}}) {
    SCOPED_TRACE(c.touch + " " + EnumName(c.pre));
    ball.playerActor = &player;  // the teams are not told: they have no AI here
    // The ball starts a metre behind, so a touch has a distance to cover.
    ball.GetObject().SetPosition(player.Position() - kForward);
    // Both values are cleared, so a zero speed afterwards proves that this case did not touch the
    // ball.
    ball.f_velocityStartDribble = ball.f_accSpeedForDribble = 0;
    player.animator->SetFloat("RunSpeed", c.runSpeed);
    player.preActionName = c.pre;
    player.SetIsMissBall(c.isMissBall);

    if (c.touch == "Dribble") player.Dribble(30);
    if (c.touch == "DribbleBySpeed") player.DribbleBySpeed(30);
    if (c.touch == "DribbleTarget") player.DribbleTarget(ahead, 30);
    if (c.touch == "DribbleForPass") player.DribbleForPass(30);
    if (c.touch == "DribbleTargetForPass") player.DribbleTargetForPass(ahead, 30);
    if (c.touch == "DribbleByMoveDirection") player.DribbleByMoveDirection("12;0.8");

    if (c.seconds == 0) {
      EXPECT_EQ(ball.f_velocityStartDribble, 0);
      continue;
    }
    // The glide brakes evenly to a stop at its point, so its time is its speed over its braking.
    ASSERT_LT(ball.f_accSpeedForDribble, 0);
    EXPECT_NEAR(-ball.f_velocityStartDribble / ball.f_accSpeedForDribble, c.seconds, 1e-4f);
  }
}

TEST(FreeKickDuel, EndsWhenOneSideCannotBeCaught) {
  // The cases fit pairs of kicks taken and goals scored, with five kicks a side. At 4 goals to 0
  // after 3 kicks the other side has 2 left and cannot catch up; at 3 to 0 after 2 it has 3 left
  // and still can.
  EXPECT_TRUE(GoalWinsDuel({4, 4}, {3, 0}));
  EXPECT_FALSE(GoalWinsDuel({3, 3}, {2, 0}));
  // Past the fifth kick the other side may still answer the sixth, so the duel ends once both have
  // taken it.
  EXPECT_FALSE(GoalWinsDuel({6, 4}, {5, 3}));
  EXPECT_TRUE(GoalWinsDuel({6, 4}, {6, 3}));
  // With five kicks taken on both sides one goal behind is final. After four, the last kick can
  // still level it.
  EXPECT_TRUE(MissLosesDuel({5, 2}, {5, 3}, false));
  EXPECT_FALSE(MissLosesDuel({4, 2}, {4, 3}, false));
  EXPECT_FALSE(MissLosesDuel({6, 3}, {5, 3}, true));
  EXPECT_TRUE(MissLosesDuel({6, 3}, {6, 4}, false));
}

}  // namespace
}  // namespace soccer::test
