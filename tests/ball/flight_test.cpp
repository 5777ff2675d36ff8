/*
 * Checks the planned flight of a kicked ball: its hops and roll, its curve, the points where
 * players can reach it, and what happens at the goal. Nearly the whole file goes through Plan,
 * which launches a kick on the shared line object and works out the flight in advance. Tests then
 * read the plan, ask for positions at given times, or read Result for the contact with the frame
 * and the crossing of the goal line. A rebound is a new kick planned from the contact point, and
 * the last test compares thousands of plans with the path itself.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "ball/ball_move_line.h"
#include "ball/ballistics.h"
#include "support/test_runtime.h"

namespace soccer {
namespace {

using enum EnumHitPostType;
using enum EnumThroughLineInfo;

constexpr float kGravity = 9.81f;
constexpr float kGround = 0.15f;
// Launch time of the planned kicks. As it isn't 0, a mix-up between clock times and times since
// the kick shows in the results.
constexpr float kNow = 50;

testing::AssertionResult IsNear(Vec3 actual, Vec3 expected, float tolerance = 0.002f) {
  if (Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
  return testing::AssertionFailure() << actual.x << ' ' << actual.y << ' ' << actual.z << " is not "
                                     << expected.x << ' ' << expected.y << ' ' << expected.z;
}

// The last touch was by the side that defends the left goal.
class Flight : public testing::Test {
 protected:
  Flight() {
    line.InitTempDatas(FlightRules());
    // Decides how a ball that goes out counts: wide at the right end is a goal kick, wide at the
    // left end a corner.
    line.lastToucherGoalX = [] { return -25.75f; };
  }

  // The launch data must be set before the flight is planned. The kick is a copy, so the caller's
  // own keeps its time. The returned reference leads into the line object: read it before planning
  // again.
  const BallJumpInfo& Plan(Kick kick, protobuf::Enum_BallState state = protobuf::shootAir) {
    kick.time = kNow;
    line.InitForLaunch(kick);
    line.PlanFlight(state);
    return *line.ballJumpInfo;
  }

  static Kick Straight(Vec3 from, Vec3 velocity) {
    Kick kick;
    kick.position = from;
    kick.velocity = velocity;
    return kick;
  }

  // A kick that passes through `target` after `seconds`.
  static Kick Aimed(Vec3 from, Vec3 target, float seconds,
                    protobuf::Enum_CurveBallType curve = protobuf::curveTypeNone) {
    Kick kick = Straight(from, (target - from) / seconds);
    if (curve != protobuf::curveTypeNone) {
      const auto bend = ballistics::BendTo(from, target, 20, seconds, curve);
      kick.velocity = bend.velocity;
      kick.curve = curve;
      kick.curveRadius = bend.radius;
    }
    // Comes last because the bend replaces the whole velocity. The upward speed makes up for the
    // fall on the way: to rise from 0.15 to 1 in 1 s takes 0.85 + 9.81/2 = 5.755 m/s.
    kick.velocity.y = (target.y - from.y) / seconds + kGravity * seconds / 2;
    return kick;
  }

  const BallHitPostInfo& Result() const { return *line.hitPostInfo; }

  // Declared before the line object, so it exists first and is destroyed last.
  test::TestRuntime runtime;
  BallMoveLine line;
};

TEST_F(Flight, HalvesItsSpeedAtEachBounceThenRolls) {
  // Hops of 1, 0.5 and 0.25 s at 8, 4 and 2 m/s, and a roll from 1 m/s.
  const BallJumpInfo& flight = Plan(Straight({0, kGround, 0}, {8, kGravity / 2, 0}));
  // The hops cover 8 + 2 + 0.5 = 10.5 m. The roll from 1 m/s slows by 5 m/s each second and so
  // adds 0.1 m in 0.2 s, which gives 10.6 m and 1.95 s.
  ASSERT_EQ(flight.listJumpElement.size(), 3u);
  EXPECT_TRUE(IsNear(flight.listJumpElement[2].onGroundPointInfo.vec3BallVelocity, {1, 0, 0}));
  EXPECT_TRUE(IsNear(flight.vec3_stopPoint, {10.6f, kGround, 0}));
  EXPECT_NEAR(flight.f_stopTime, kNow + 1.95f, 1e-4f);

  // Halfway through the first hop the ball is g/8 above the ground; the second hop takes half as
  // long and rises a quarter of that, g/32. After the stop time the position stays at the stop
  // point.
  EXPECT_TRUE(IsNear(line.PositionAt(kNow + 0.5f), {4, kGround + kGravity / 8, 0}));
  EXPECT_TRUE(IsNear(line.PositionAt(kNow + 1.25f), {9, kGround + kGravity / 32, 0}));
  EXPECT_TRUE(IsNear(line.PositionAt(kNow + 1.85f), {10.575f, kGround, 0}));
  EXPECT_EQ(line.PositionAt(kNow + 9), flight.vec3_stopPoint);

  EXPECT_NEAR(line.GetPointInfoByX(9)->f_timeBallToPoint, kNow + 1.25f, 1e-4f);
  EXPECT_NEAR(line.GetPointInfoByX(10.575f)->f_timeBallToPoint, kNow + 1.85f, 1e-3f);
  // A place beyond the stop or behind the launch is never passed, so there is no answer for it.
  EXPECT_FALSE(line.GetPointInfoByX(11));
  EXPECT_FALSE(line.GetPointInfoByX(-1));
}

TEST_F(Flight, RollsAfterFiveHopsAtMost) {
  const BallJumpInfo& flight = Plan(Straight({0, kGround, 0}, {1, 60, 0}));
  // A sixth hop would leave the ground at 60/32 = 1.875 m/s, faster than the third hop of the test
  // above. It is the limit that ends the bouncing here, and the vertical speed is set to 0.
  ASSERT_EQ(flight.listJumpElement.size(), 5u);
  EXPECT_EQ(flight.listJumpElement[4].list_forGetBallPoint.back().vec3BallVelocity.y, 0);
}

TEST_F(Flight, EndsAsItsKindOfKickDoes) {
  // A kick along the ground loses half its speed at once, then rolls: 5²/(2·5) = 2.5 m. A start
  // slightly below ground level ends the same way.
  EXPECT_TRUE(
      IsNear(Plan(Straight({0, kGround, 0}, {10, 0, 0})).vec3_stopPoint, {2.5f, kGround, 0}));
  EXPECT_TRUE(IsNear(Plan(Straight({0, 0.1f, 0}, {10, 0, 0})).vec3_stopPoint, {2.5f, kGround, 0}));
  // A magic shot keeps its height and goes on for 1 m past the goal line at 25.9.
  EXPECT_TRUE(IsNear(Plan(Straight({20, 1, 0}, {10, 0, 0}), protobuf::shootMagicAir).vec3_stopPoint,
                     {26.9f, 1, 0}));
  // Along the goal line it lies on: only the touch line ends it.
  EXPECT_TRUE(
      IsNear(Plan(Straight({-25.9f, 1, 0}, {0, 0, 10}), protobuf::shootMagicAir).vec3_stopPoint,
             {-25.9f, 1, 14.15f}));

  Kick glide = Straight({0, kGround, 0}, {0, 0, 12});
  // Slowing from 12 m/s by 24 m/s each second takes 12²/(2·24) = 3 m. With neither speed nor
  // slowing, the ball has to stop where and when it starts, with no division of zero by zero.
  glide.glideAcceleration = -24;
  EXPECT_TRUE(IsNear(Plan(glide, protobuf::idle).vec3_stopPoint, {0, kGround, 3}));
  glide.velocity = kZero;
  glide.glideAcceleration = 0;
  EXPECT_EQ(Plan(glide, protobuf::idle).vec3_stopPoint, glide.position);
  EXPECT_EQ(line.ballJumpInfo->f_stopTime, kNow);

  Kick pass = Straight({0, kGround, 0}, {10, 5, 0});
  pass.passTarget = {10, kGround, 0};
  // A pass ends at its target after its duration, even though this velocity would carry it 20 m in
  // that time.
  pass.passDuration = 2;
  EXPECT_EQ(Plan(pass, protobuf::passAir).listJumpElement.size(), 1u);
  EXPECT_EQ(line.ballJumpInfo->vec3_stopPoint, pass.passTarget);
  EXPECT_EQ(line.ballJumpInfo->f_stopTime, kNow + 2);
}

TEST_F(Flight, IsOfferedToPlayersOnlyWithinTheirReach) {
  const auto heightsOf = [&](float firstApex, size_t hop) {
    // The upward speed that brings the ball to the wanted height: v² = 2g·h, with h counted from
    // the ground level of 0.15.
    const float lift = std::sqrt(2 * kGravity * (firstApex - kGround));
    std::vector<int> centimetres;
    const BallJumpInfo& flight = Plan(Straight({0, kGround, 0}, {1, lift, 0}));
    for (const SamplePointInfo& point : flight.listJumpElement.at(hop).list_forGetBallPoint) {
      centimetres.push_back(RoundToInt(point.vec3BallPos.y * 100));
    }
    return centimetres;
  };
  // The reaches are 2 and 2.5 m. A first hop that stays below both is offered at its top and on
  // landing; a higher one where it comes down through each reach.
  EXPECT_EQ(heightsOf(1.5f, 0), (std::vector{150, 15}));
  EXPECT_EQ(heightsOf(3, 0), (std::vector{250, 200, 15}));
  // A bounce rises a quarter as high.
  EXPECT_EQ(heightsOf(8.55f, 1), (std::vector{15, 200, 225, 200, 15}));
  // The second hop tops out at 12/4 + 0.15 = 3.15 m, out of reach, so the top is left out and both
  // reaches appear on the way up and again on the way down.
  EXPECT_EQ(heightsOf(12.15f, 1), (std::vector{15, 200, 250, 250, 200, 15}));

  // Struck downwards from above both reaches: the launch is its own apex, and the ball is offered
  // where it really comes down through each reach.
  const BallJumpInfo& volley = Plan(Straight({0, 3, 0}, {4, -2, 0}));
  const BallJumpElementInfo& hop = volley.listJumpElement.front();
  EXPECT_EQ(line.f_timeToHight, 0);
  EXPECT_EQ(line.f_heightY, 3);
  EXPECT_EQ(hop.hightPointInfo.f_timeBallToPoint, kNow);
  std::vector<int> centimetres;
  for (const SamplePointInfo& point : hop.list_forGetBallPoint) {
    centimetres.push_back(RoundToInt(point.vec3BallPos.y * 100));
    EXPECT_TRUE(IsNear(point.vec3BallPos, line.PositionAt(point.f_timeBallToPoint)));
  }
  EXPECT_EQ(centimetres, (std::vector{300, 250, 200, 15}));
}

TEST_F(Flight, CurvesReachTheirTargetFromOppositeSides) {
  const Vec3 from(0, kGround, 0), target(16, 1, 0);
  Plan(Aimed(from, target, 1, protobuf::curveRight));
  EXPECT_TRUE(IsNear(line.PositionAt(kNow + 1), target));
  EXPECT_TRUE(IsNear(line.GetPointInfoByX(16)->vec3BallPos, target));
  const Vec3 midway = line.PositionAt(kNow + 0.5f);
  // The distance between a circle of radius 20 and the middle of a 16 m chord: 20 - √(400 - 64),
  // about 1.67 m. The left curve must mirror it in z.
  EXPECT_NEAR(midway.z, 20 - std::sqrt(20.f * 20 - 8 * 8), 0.002f);

  Plan(Aimed(from, target, 1, protobuf::curveLeft));
  EXPECT_TRUE(IsNear(line.PositionAt(kNow + 0.5f), {midway.x, midway.y, -midway.z}));
  // Past the first landing it has left the circle.
  const SamplePointInfo later = *line.GetPointInfoByX(19);
  EXPECT_TRUE(IsNear(later.vec3BallPos, line.PositionAt(later.f_timeBallToPoint)));
}

TEST_F(Flight, WidensACircleThatCannotReachItsTarget) {
  // A circle of radius 2 can't span 10 m, so the radius grows to half the distance. The path is
  // then a half circle around the midpoint, turned through 180 degrees in 1 s.
  const auto bend = ballistics::BendTo(kZero, {10, 0, 0}, 2, 1, protobuf::curveLeft);
  EXPECT_EQ(bend.radius, 5);
  EXPECT_NEAR(bend.angleSpeed, 180, 0.01f);
  EXPECT_TRUE(IsNear(bend.centre, {5, 0, 0}));
}

TEST_F(Flight, KnowsAtLaunchWhatHappensAtTheGoal) {
  struct Case {
    const char* name;
    Vec3 target;
    bool hitsPost, hitsBar, scores;
  };
  const Case cases[] = {
      {"inside the post", {25.75f, 1, 2.2f}, false, false, true},
      {"under the bar", {25.75f, 1.9f, 0}, false, false, true},
      {"on the bounce", {23, kGround, 0}, false, false, true},
      {"wide", {25.75f, 1, 4}, false, false, false},
      {"over", {25.75f, 3.2f, 0}, false, false, false},
      {"over the post", {25.75f, 3.3f, 3}, false, false, false},
      {"post", {25.75f, 1, 3}, true, false, false},
      {"other post", {25.75f, 1, -3}, true, false, false},
      {"bar", {25.75f, 2.5f, 1}, false, true, false},
  };
  for (const Case& shot : cases) {
    for (const auto curve : {protobuf::curveTypeNone, protobuf::curveLeft, protobuf::curveRight}) {
      for (const float end : {1.f, -1.f}) {
        SCOPED_TRACE(testing::Message() << shot.name << ", curve " << curve << ", end " << end);
        // Flips the shot lengthwise, so each one is tried at both goals. Together with the three
        // curves that makes six plans for each case.
        const Vec3 mirror(end, 1, 1);
        Plan(Aimed(Vec3(14, kGround, 0) * mirror, shot.target * mirror, 0.6f, curve));
        // Either post will do, as which of them is hit changes with the side.
        EXPECT_EQ(Result().hitPostType == LeftPost || Result().hitPostType == RightPost,
                  shot.hitsPost);
        EXPECT_EQ(Result().hitPostType == UpPost, shot.hitsBar);
        if (Result().HitsFrame()) {
          EXPECT_EQ(Result().enumThroughLine, DontThrough);
          EXPECT_LT(Result().vec3AfterHitVelocity.x * end, 0);
          EXPECT_TRUE(
              IsNear(Result().vec3HitPoint, line.PositionAt(Result().f_hitPostElapseTime), 0.1f));
        } else {
          // The same miss counts differently at the two ends because the last touch is fixed to
          // the side defending the left goal. The crossing is reported at 25.9, a little behind
          // the frame at 25.75 that the shots aim for.
          EXPECT_EQ(Result().enumThroughLine, shot.scores ? Goal : end > 0 ? GoalKick : CornerKick);
          EXPECT_EQ(Result().vec3PosThroughGoalLine.x, 25.9f * end);
        }
      }
    }
  }
}

// The goal mouth's own rules for a magic shot, a ball dropping onto the roof of the net, one that
// is out already and one that never comes near a goal.
TEST_F(Flight, JudgesTheKicksThatTheGoalMouthTreatsApart) {
  struct Case {
    const char* name;
    Vec3 from, velocity;
    protobuf::Enum_BallState state;
    EnumHitPostType frame;
    EnumThroughLineInfo result;
    Vec3 crossing;
  };
  // A magic shot touches the bar at 0.4 m above its centre but clears it at 0.47. The ball on the
  // roof would fall below the bar before reaching the line; it still counts as over and its
  // crossing is reported at 2.8. A ball that starts beyond the line is judged where it lies.
  const Case cases[] = {
      {"magic at the bar",
       {14, 2.5f, 0},
       {20, 0, 0},
       protobuf::shootMagicAir,
       UpPost,
       DontThrough,
       kZero},
      {"magic grazing the bar",
       {14, 2.9f, 0},
       {20, 0, 0},
       protobuf::shootMagicAir,
       UpPost,
       DontThrough,
       kZero},
      {"magic over the bar",
       {14, 2.97f, 0},
       {20, 0, 0},
       protobuf::shootMagicAir,
       None,
       GoalKick,
       {25.9f, 2.97f, 0}},
      {"onto the roof",
       {25.8f, 2.55f, 0},
       {2, -2, 0},
       protobuf::shootAir,
       None,
       GoalKick,
       {25.9f, 2.8f, 0}},
      {"already in", {26.5f, 1, 0}, {5, 1, 0}, protobuf::shootAir, None, Goal, {26.5f, 1, 0}},
      {"already wide", {26.5f, 1, 5}, {5, 1, 0}, protobuf::shootAir, None, GoalKick, kZero},
      {"in midfield", {0, kGround, 0}, {5, 0, 0}, protobuf::shootAir, None, DontThrough, kZero},
  };
  for (const Case& kick : cases) {
    SCOPED_TRACE(kick.name);
    Plan(Straight(kick.from, kick.velocity), kick.state);
    EXPECT_EQ(Result().hitPostType, kick.frame);
    EXPECT_EQ(Result().enumThroughLine, kick.result);
    if (kick.frame == None) {
      EXPECT_TRUE(IsNear(Result().vec3PosThroughGoalLine, kick.crossing));
      continue;
    }
    // Put a little nearer the bar than the shot passed it, and mirrored off it at half the speed.
    EXPECT_TRUE(IsNear(Result().vec3HitPoint, line.PositionAt(Result().f_hitPostElapseTime), 0.2f));
    EXPECT_NEAR(Distance(Vec2(Result().vec3HitPoint), Vec2(25.75f, 2.5f)), 0.33f, 1e-4f);
    EXPECT_NEAR(Length(Result().vec3AfterHitVelocity), 10, 1e-3f);
  }
}

TEST_F(Flight, APassIgnoresTheFrame) {
  Kick pass = Straight({20, kGround, 2.9f}, {10, 1, 0});
  // The path runs 0.1 m from the post at z = 3, close enough for a shot to strike it. A pass goes
  // through.
  pass.passTarget = {30, kGround, 2.9f};
  Plan(pass, protobuf::passAir);
  EXPECT_EQ(Result().hitPostType, None);
  EXPECT_EQ(Result().enumThroughLine, Goal);
}

TEST_F(Flight, ARollingBallComesFlatOffThePost) {
  // The 20 m/s halve to 10 when the roll begins and to 5 off the post. The contact lies 0.33 m in
  // front of it: 25.75 - 0.33 = 25.42.
  Plan(Straight({20, kGround, 3}, {20, 0, 0}));
  EXPECT_EQ(Result().hitPostType, LeftPost);
  EXPECT_TRUE(IsNear(Result().vec3HitPoint, {25.42f, kGround, 3}));
  EXPECT_TRUE(IsNear(Result().vec3AfterHitVelocity, {-5, 0, 0}));
}

TEST_F(Flight, AReboundFromTheAngleDoesNotStrikeThePostBehindIt) {
  Plan(Straight({16, kGround, 3}, {16.3f, 6.4f, 0}));
  ASSERT_EQ(Result().hitPostType, UpPost);
  // Straight copies the contact point and the velocity into a new kick before Plan replaces the
  // result they come from. That contact point lies close to the post, which must not catch the
  // ball at once.
  Plan(Straight(Result().vec3HitPoint, Result().vec3AfterHitVelocity), protobuf::idleEX);
  EXPECT_EQ(Result().hitPostType, None);
  EXPECT_EQ(Result().enumThroughLine, GoalKick);
}

// The plan is checked against the path itself, sampled every millisecond.
TEST_F(Flight, RandomShotsSettleAndAgreeWithTheirPath) {
  // The fixed seed makes each run use the same shots, so the number in the trace is enough to find
  // a failing one again.
  engine::Random random(7);
  int contacts = 0, crossings = 0;
  for (int shot = 0; shot < 6000; ++shot) {
    SCOPED_TRACE(shot);
    const Vec3 mirror(shot % 2 ? 1 : -1, 1, 1);
    const Vec3 from{random.Range(8.f, 24.f), random.Range(kGround, 2.f), random.Range(-12.f, 12.f)};
    // Heights below the ground are included on purpose of variety: such shots land and bounce
    // before they reach the goal.
    const Vec3 target{25.75f, random.Range(-1.f, 3.2f), random.Range(-4.f, 4.f)};
    Plan(Aimed(from * mirror, target * mirror, Distance(from, target) / random.Range(10.f, 30.f),
               protobuf::Enum_CurveBallType(shot % 3)));

    for (int rebound = 0; Result().HitsFrame(); ++rebound, ++contacts) {
      ASSERT_LT(rebound, 5);
      // A copy and not a reference, since planning the rebound overwrites the result. The limit on
      // rebounds ends the test if a ball keeps bouncing between parts of the frame.
      const BallHitPostInfo hit = Result();
      ASSERT_GE(hit.f_hitPostElapseTime, kNow);
      ASSERT_GE(hit.vec3HitPoint.y, kGround - 0.001f);
      ASSERT_TRUE(IsNear(hit.vec3HitPoint, line.PositionAt(hit.f_hitPostElapseTime), 0.15f));
      Plan(Straight(hit.vec3HitPoint, hit.vec3AfterHitVelocity), protobuf::idleEX);
    }
    ASSERT_TRUE(engine::IsFinite(line.ballJumpInfo->vec3_stopPoint));

    std::optional<Vec3> crossing;
    // Finds the first sample past the line, at most one step late. At 30 m/s that is about 3 cm,
    // which fits the tolerance of 5 cm below.
    for (float t = 0; !crossing && kNow + t < line.ballJumpInfo->f_stopTime; t += 0.001f) {
      const Vec3 position = line.PositionAt(kNow + t);
      if (std::abs(position.x) > 25.9f) crossing = position;
    }
    // A rebound can start from the far side of the frame, already past the line. The first sample
    // would then count as a crossing that the plan doesn't have to report.
    if (std::abs(line.launchPoint.x) > 25.9f) continue;
    ASSERT_EQ(Result().CrossesLine(), crossing.has_value());
    if (crossing && ++crossings) {
      ASSERT_EQ(Result().enumThroughLine, line.GetThroughInfo(*crossing));
      ASSERT_TRUE(IsNear(Flat(Result().vec3PosThroughGoalLine), Flat(*crossing), 0.05f));
    }
  }
  // Guards against a run in which hardly any shot hits the frame or crosses the line, where the
  // checks above would pass without testing much.
  EXPECT_GT(contacts, 500);
  EXPECT_GT(crossings, 2000);
}

}  // namespace
}  // namespace soccer
