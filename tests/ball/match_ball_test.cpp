/*
 * Kicks a single ball about a loaded pitch and checks how each kick ends. The fixture spawns the
 * ball, and turns its three out-of-play callbacks into one recorded outcome. A test calls Place or
 * Strike, which clear what the last kick left, then steps frames itself and compares the outcome,
 * the position or the plan in ballMoveLine with what it expects. Strike makes that plan through
 * GenerateBallJumpInfo, so predictions can be read before a frame has run. Most expected numbers
 * follow from the geometry of the goal or from free fall.
 */
#include "ball/match_ball.h"

#include <cmath>
#include <map>

#include <gtest/gtest.h>

#include "ball/ballistics.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "match/match_manager.h"
#include "match/pitch/soccer_field.h"
#include "support/test_runtime.h"

namespace soccer {
namespace {

// Height of the ball's position when it lies on the turf. Low kicks start here, and balls that
// land or stop are expected here.
constexpr float kGround = 0.15f;

// kInPlay stands both for no whistle yet and, once PlayOut has returned true, for a ball that came
// to rest on the pitch.
enum class Outcome { kInPlay, kGoal, kGoalLine, kTouchLine };

// A ball alone on the pitch, with a referee who only takes notes.
class LoneBall : public testing::Test {
 protected:
  LoneBall() {
    runtime->Diagnosis().log_enabled = false;
    engine::Scene::Instance().LoadNow("pitch1");
    MatchManager& match = MatchManager::Instance();
    ball = engine::Spawn("NotToBundle/Prefabs/Ball", match.Root())->AddComponent<MatchBall>();
    // No player has touched this ball, so the last toucher's goal is fixed at the negative end.
    // The goal lines in these tests lie at x = 25.75 and x = -25.75.
    ball->ballMoveLine->lastToucherGoalX = [] { return -25.75f; };
    match.ballBase = ball;
    match.matchState = ENUM_MATCH_STATE::matching;
    ball->AddCheckGoalIn([this] { Whistle(Outcome::kGoal); });
    ball->AddCheckGoalKickOrCornerKick([this] { Whistle(Outcome::kGoalLine); });
    ball->AddCheckCheckThrowIn([this] { Whistle(Outcome::kTouchLine); });
    runtime.RunFrames(1);
  }

  // Keeps the position at the moment of the call, because the ball may move on before a test
  // looks. The match's flag is lowered here and raised again by Place, so each kick starts with it
  // set.
  void Whistle(Outcome call) {
    outcome = call;
    exit = Position();
    MatchManager::Instance().isActiveEventBallOutOrGoal = false;
  }

  // Physics and the old state are ended before the ball is moved, so that it starts from rest at
  // the new position. Strike begins here too, which lets one ball serve thousands of kicks.
  void Place(Vec3 position) {
    ball->UnableRigidBodyEffect();
    ball->SetBallState(protobuf::idle);
    ball->SetPosDontMove(position);
    // A plan left from the last kick would otherwise still be there to judge this one.
    ball->ballMoveLine->SetHitPostInfo(nullptr);
    outcome = Outcome::kInPlay;
    MatchManager::Instance().isActiveEventBallOutOrGoal = true;
  }

  // The order matters. Curve type and radius are set before GenerateBallJumpInfo plans the flight,
  // and the three curve values are copied from ballMoveLine to the ball only after that, since the
  // plan is what they are taken from. The default curve is the enum's zero value.
  void Strike(Vec3 from, Vec3 velocity, protobuf::Enum_CurveBallType curve = {}) {
    Place(from);
    ball->SetBallState(protobuf::shootAir);
    ball->SetVelocity(velocity);
    ball->curveType = curve;
    ball->f_curveRadium = 25;
    ball->GenerateBallJumpInfo(velocity, from, protobuf::shootAir);
    ball->vec3_curveRadium = ball->ballMoveLine->vec3_curveRadium;
    ball->f_speedLineCurveBall = ball->ballMoveLine->f_speedLineCurveBall;
    ball->f_speedAngleCurveBall = ball->ballMoveLine->f_speedAngleCurveBall;
    SoccerField::Instance().SetIsEnableNet(true);
  }

  // Whether the whistle goes or the ball comes to rest in time.
  bool PlayOut(int fps) {
    // Twenty seconds of game time at any rate: 2400 frames at 120 a second, 600 at 30.
    for (int frame = 0; frame < 20 * fps; ++frame) {
      runtime.RunFrames(1, 1.0 / fps);
      // The idle state alone does not count as rest. The body must also be out of the physics
      // engine's hands and no starting speed of a dribble may be left.
      const bool rests = ball->BallState == protobuf::idle && ball->rig_ball->is_kinematic &&
                         ball->f_velocityStartDribble == 0;
      if (rests || outcome != Outcome::kInPlay) return true;
    }
    return false;
  }

  Vec3 Position() const { return ball->m_transform->Position(); }

  test::TestRuntime runtime;
  Ref<MatchBall> ball;
  Outcome outcome = Outcome::kInPlay;
  Vec3 exit;
};

TEST_F(LoneBall, RandomKicksEndTheSameWayAtEveryFrameRate) {
  // The fixed seed gives the same kicks on each run, so a failing number from the trace can be
  // repeated.
  engine::Random random(3);
  std::map<Outcome, int> seen;
  for (int kick = 0; kick < 2000; ++kick) {
    SCOPED_TRACE(kick);
    // Half of them are at a goal, and a fifth along the ground.
    const float end = kick % 4 < 2 ? 1 : -1;
    const bool isLow = kick % 5 == 0;
    const Vec3 from{end * random.Range(0.f, 25.f), isLow ? kGround : random.Range(kGround, 2.f),
                    random.Range(-12.f, 12.f)};
    // The aim spreads to 4 m either side of the middle, while the post struck in the tests below
    // is at z = 3, so some of these kicks miss.
    const Vec3 atGoal = Normalized(Flat(Vec3(end * 25.75f, 0, random.Range(-4.f, 4.f)) - from));
    const Vec3 heading = Turned(atGoal, kick % 2 ? 0 : random.Range(0.f, 360.f));
    const Vec3 velocity =
        WithY(heading * random.Range(2.f, 28.f), isLow ? 0 : random.Range(-2.f, 9.f));
    // Remainders 1 and 2 give those curve types and the rest give 0, so two kicks in seven are
    // curved.
    const auto curve = protobuf::Enum_CurveBallType(kick % 7 < 3 ? kick % 7 : 0);

    std::optional<Outcome> expected;
    for (const int fps : {120, 60, 30}) {
      Strike(from, velocity, curve);
      ASSERT_TRUE(PlayOut(fps)) << fps;
      ASSERT_TRUE(engine::IsFinite(Position()));
      if (outcome == Outcome::kInPlay) {
        // A ball that stopped without a whistle must lie inside the lines. Otherwise a call was
        // missed.
        ASSERT_FALSE(SoccerField::Instance().CheckOutSide(Position())) << fps;
      }
      // The run at 120 frames a second comes first and sets the outcome the coarser ones must
      // match.
      if (!expected) expected = outcome;
      // Near a corner the ball crosses both lines almost together, and at 28 m/s a frame of 1/30 s
      // covers 0.93 m, so either call is accepted there. Only Whistle writes exit, so it is stale
      // when the ball stayed in play, and the condition below then compares outcomes regardless of
      // it.
      const bool isAtCorner = std::abs(exit.x) > 24.9f && std::abs(exit.z) > 12.15f;
      if (outcome == Outcome::kInPlay || !isAtCorner) {
        ASSERT_EQ(outcome, *expected) << fps;
      }
    }
    ++seen[*expected];
  }
  for (const auto& [call, count] : seen) EXPECT_GT(count, 50);
  // The loop above sees only outcomes that occurred, so this is what catches one that never did.
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(LoneBall, FollowsItsOwnPredictionToRest) {
  for (const float lift : {0.f, 4.f}) {
    Strike({-10, kGround, 0}, {12, lift, 2});
    const Vec3 stop = ball->ballMoveLine->ballJumpInfo->vec3_stopPoint;
    const Vec3 soon = ball->GetPostionByElapseTime(0.5f);
    // Fifteen frames of 1/30 s make the half second asked of the prediction.
    runtime.RunFrames(15, 1.0 / 30);
    EXPECT_LT(Distance(Position(), soon), 0.01f);

    // Holds the position one frame before rest, to show that the ball glides to its stopping point
    // and does not jump there.
    Vec3 last;
    while (ball->BallState != protobuf::idle && Time().Frame() < 1000) {
      last = Position();
      runtime.RunFrames(1, 1.0 / 30);
    }
    EXPECT_EQ(Position(), stop);
    EXPECT_LT(Distance(last, stop), 0.01f);
    EXPECT_EQ(ball->f_currentSpeed, 0);
  }
}

TEST_F(LoneBall, ForgetsItsPredictionsWhenPlaced) {
  Strike({0, kGround, 0}, {12, 4, 0});
  // At 12 m/s the ball covers at most 6 m in half a second, so more than 5 shows that a moving
  // prediction existed before Place dropped it.
  ASSERT_GT(ball->GetPostionByElapseTime(0.5f).x, 5);
  Place({-3, kGround, 0});
  EXPECT_EQ(ball->GetPostionByElapseTime(0.5f), Vec3(-3, kGround, 0));
}

TEST_F(LoneBall, AGoalStaysInTheNet) {
  for (const Vec3& velocity :
       {Vec3(26, 5, 3), Vec3(-26, 5, 3), Vec3(13.5f, 6, -3), Vec3(-27, 0, 0)}) {
    const float end = Sign(velocity.x);
    Strike({end * 15, kGround, 0}, velocity);
    ASSERT_TRUE(PlayOut(30));
    EXPECT_EQ(outcome, Outcome::kGoal);
    // Four more seconds give the ball time to leave the net again if the net did not hold it.
    runtime.Run(4);
    EXPECT_GT(Position().x * end, 25.75f);
    EXPECT_LT(Position().x * end, 28.2f);
    EXPECT_NEAR(Position().y, kGround, 0.1f);
  }
}

// A keeper felled by a mine lies in his own net. The ball was over the line before it struck him.
TEST_F(LoneBall, AGoalThatComesBackOffABodyInTheNetStillCounts) {
  for (const float end : {1.f, -1.f}) {
    SCOPED_TRACE(end);
    const auto body = Object::Create("Fallen keeper");
    // The box is 0.6 m deep, so its near face is at 26.0, a quarter of a metre behind the line.
    body->SetPosition({end * 26.3f, 0.3f, 0.5f});
    body->AddComponent<engine::BoxCollider>()->size = {0.6f, 0.6f, 2};
    Strike({end * 15, kGround, 0}, {end * 16, 1.5f, 0});
    // The goal is already settled in the plan, before a frame has run.
    ASSERT_EQ(ball->ballMoveLine->hitPostInfo->enumThroughLine, EnumThroughLineInfo::Goal);
    ASSERT_TRUE(PlayOut(30));
    EXPECT_EQ(outcome, Outcome::kGoal);
    runtime.Run(1);
    EXPECT_LT(Position().x * end, 25.9f);  // it did come back
    engine::DestroyNow(body);
  }
}

TEST_F(LoneBall, ComesBackOffThePost) {
  Strike({20, kGround, 3}, {20, 0, 0});
  ASSERT_TRUE(PlayOut(30));
  EXPECT_EQ(outcome, Outcome::kInPlay);
  // Off at 5 m/s, halved by the turf, it rolls 0.625 m.
  EXPECT_LT(Distance(Position(), {25.42f - 0.625f, kGround, 3}), 0.01f);
}

// The frame sends the ball straight out from where it was struck.
TEST_F(LoneBall, StrikesTheFrameOnceAndTheReboundDecides) {
  struct Case {
    const char* name;
    Vec3 from, velocity;
    Outcome outcome;
  };
  const Case cases[] = {
      {"along the line onto the far post", {25.7f, kGround, 0}, {0.5f, 0, 12}, Outcome::kGoal},
      {"along the line onto its outside", {25.7f, kGround, 6}, {0.5f, 0, -12}, Outcome::kGoalLine},
      {"square on the post", {20, kGround, 3}, {20, 0, 0}, Outcome::kInPlay},
      {"up into the angle", {16, kGround, 3}, {16.3f, 6.4f, 0}, Outcome::kGoalLine},
  };
  for (const Case& shot : cases) {
    for (const float end : {1.f, -1.f}) {
      SCOPED_TRACE(testing::Message() << shot.name << ", end " << end);
      // Multiplying by this flips x alone, so each case is played at both ends from one row.
      const Vec3 mirror(end, 1, 1);
      Strike(shot.from * mirror, shot.velocity * mirror);
      ASSERT_TRUE(ball->ballMoveLine->hitPostInfo->HitsFrame());
      int contacts = 0;
      // A shared copy keeps the old plan alive, so a new plan cannot take its address and pass for
      // the same one.
      Shared<BallHitPostInfo> plan = ball->ballMoveLine->hitPostInfo;
      for (int frame = 0; frame < 20 * 60 && outcome == Outcome::kInPlay; ++frame) {
        runtime.RunFrames(1, 1.0 / 60);
        const Shared<BallHitPostInfo>& now = ball->ballMoveLine->hitPostInfo;
        // A contact shows as a plan that hits the frame being replaced. A second such plan after
        // the rebound would make the count 2.
        if (now != plan && plan && plan->HitsFrame()) ++contacts;
        plan = now;
      }
      EXPECT_EQ(contacts, 1);
      EXPECT_EQ(outcome, shot.outcome);
    }
  }
}

TEST_F(LoneBall, ABallOverTheLineWithoutAPlanIsJudgedWhereItLies) {
  // The ball is put 0.75 m behind the line with its plan cleared, so only its z can decide: 0 is
  // between the posts, 6 is outside them.
  for (const auto& [z, call] : {std::pair{0.f, Outcome::kGoal}, {6.f, Outcome::kGoalLine}}) {
    Place({26.5f, kGround, z});
    runtime.RunFrames(1);
    EXPECT_EQ(outcome, call);
    EXPECT_EQ(ball->ballMoveLine->hitPostInfo->vec3PosThroughGoalLine, Vec3(26.5f, kGround, z));
  }
}

TEST_F(LoneBall, RunsLooseToItsTarget) {
  // The second target is where the ball already lies. If a run of no length produced a NaN, the
  // comparisons would fail.
  for (const Vec3& target : {Vec3(3, kGround, 4), Vec3(0, kGround, 0)}) {
    Place({0, kGround, 0});
    ball->MoveToTargetIdle(target, 0.5f, nullptr);
    EXPECT_LT(Distance(ball->ballMoveLine->ballJumpInfo->vec3_stopPoint, target), 1e-3f);
    runtime.Run(1, 1.0 / 23);
    EXPECT_LT(Distance(Position(), target), 1e-3f);
  }
}

// A ball let go above the grass drops under the ball's own gravity, which a tool may change.
TEST_F(LoneBall, DropsUnderTheGravityItIsGiven) {
  const auto secondsToLand = [&](float gravity) {
    ball->SetGravityY(gravity);
    Place({0, 2, 0});
    for (int frame = 1; frame <= 600; ++frame) {
      runtime.RunFrames(1, 1.0 / 100);
      if (Position().y <= kGround + 1e-4f) return frame / 100.f;
    }
    // Six seconds stands for never landing, well outside the tolerances below.
    return 6.f;
  };
  const float earthly = secondsToLand(engine::kGravity.y);
  const float weak = secondsToLand(engine::kGravity.y / 4);
  // A fall of h takes sqrt(2h / g), with h = 2 - 0.15 = 1.85 m. A quarter of the gravity doubles
  // that time.
  EXPECT_NEAR(earthly, std::sqrt(2 * (2 - kGround) / -engine::kGravity.y), 0.05f);
  EXPECT_NEAR(weak / earthly, 2, 0.1f);

  // A pass in the air keeps the physics engine's gravity whatever the ball's own is.
  const auto secondsToLandAPass = [&](float gravity) {
    ball->SetGravityY(gravity);
    Place({0, 2, 0});
    ball->SetPassData(MakeShared<protobuf::TransferDataPass>());
    ball->SetBallState(protobuf::passAir);
    ball->SetVelocity({5, 1, 0});
    ball->f_timeToStop = 5;
    for (int frame = 1; frame <= 600; ++frame) {
      runtime.RunFrames(1, 1.0 / 100);
      if (Position().y <= kGround + 1e-4f) return frame / 100.f;
    }
    return 6.f;
  };
  const float lobbed = secondsToLandAPass(engine::kGravity.y);
  // The positive root of 1.85 + t - g * t * t / 2 = 0, for a pass that starts upwards at 1 m/s.
  EXPECT_NEAR(lobbed,
              (1 + std::sqrt(1 + 2 * (2 - kGround) * -engine::kGravity.y)) / -engine::kGravity.y,
              0.05f);
  EXPECT_NEAR(secondsToLandAPass(engine::kGravity.y / 4), lobbed, 0.02f);
}

// A first touch is planned where the prediction says, and a pass starts from there.
TEST_F(LoneBall, AFreeBallIsNeverForeseenUnderTheGround) {
  Place({20, 0.3f, 0});
  // Falling at 3 m/s from 0.3 m, the ball would be at or below zero after 0.1 s, so all three
  // moments lie past the first contact.
  ball->EnableRigidBodyEffect({2, -3, 1});
  for (const float seconds : {0.1f, 0.5f, 1.f}) {
    const Vec3 soon = ball->GetPostionByElapseTime(seconds);
    EXPECT_GE(soon.y, kGround) << seconds;
    EXPECT_GT(soon.x, 20) << seconds;
  }
}

TEST_F(LoneBall, ReboundsOnceFromTheBoards) {
  Strike({0, kGround, 12}, {0, 0, 20});
  // Unhindered, 20 m/s would carry the ball far past z = 14 in this second.
  runtime.Run(1);
  EXPECT_LT(Position().z, 14);

  Place({35, 0.5f, 8});
  ball->EnableRigidBodyEffect({8, 0, 0});
  runtime.Run(1);
  EXPECT_LT(Position().x, 35.3f);
  EXPECT_NEAR(Position().z, 8.3f, 0.05f);
}

}  // namespace
}  // namespace soccer
