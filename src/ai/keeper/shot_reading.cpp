/*
 * Predicts where and when a ball in flight meets the keeper or nears the goal line. Both entry
 * points turn a place into an x on the pitch, find the seconds until the ball passes that x, and
 * ask the ball for its position at that time. A bouncing flight is searched hop by hop. Depth is
 * the distance from x = 0, so the same tests serve both goals. Stored flight times are on the
 * clock of Now(), while results count from now.
 */
#include "ai/keeper/shot_reading.h"

#include "ai/ai_support.h"
#include "ball/ball_log.h"

namespace soccer::ai {
namespace {

float DepthOf(const SamplePointInfo& point) { return std::abs(point.vec3BallPos.x); }

// Whether the hop passes `x` on its way towards a goal line.
bool Passes(const BallJumpElementInfo& hop, float x) {
  // The landing belongs to the hop and the launch doesn't. With hops from 10 to 20 and from 20 to
  // 25, x = 20 falls in the first one alone. A hop back towards the middle passes nothing.
  return DepthOf(hop.launchPointInfo) < std::abs(x) &&
         std::abs(x) <= DepthOf(hop.onGroundPointInfo);
}

float SecondsUntilHopPasses(const BallJumpElementInfo& hop, float x) {
  const SamplePointInfo& launch = hop.launchPointInfo;
  // The speed along x is taken as constant during a hop. Launched 0.3 s from now at x = 30 with 10
  // m/s, the ball passes x = 35 after 0.3 + 0.5 = 0.8 s. For a hop already under way the first
  // term is negative.
  return launch.f_timeBallToPoint - Now() +
         std::abs((launch.vec3BallPos.x - x) / launch.vec3BallVelocity.x);
}

float SecondsUntilBallPasses(float x, Vec3 keeper, const BallBase& ball) {
  const Vec3 position = ball.GetObject().Position();
  // Not finite when the ball has no speed along x. ContactAbreastOf catches that.
  const float straight = std::abs((position.x - x) / ball.GetCurrentVelocity(false).x);
  if (ball.BallState == protobuf::shootMagicAir) return straight;
  if (ball.BallState == protobuf::passAir) {
    const float z = position.z + (x - keeper.x) * ball.f_currentSpeedZ / ball.f_currentSpeedX;
    return ball.GetElapTimeByTargetPosition({x, 0, z});
  }

  const auto& flight = ball.ballMoveLine->ballJumpInfo;
  if (!flight || flight->listJumpElement.empty()) return 0;
  const auto& hops = flight->listJumpElement;
  // The first hop reaches far enough, so the present speed still holds. This is also why the
  // search below stops before index 0.
  if (DepthOf(hops.front().onGroundPointInfo) >= std::abs(x)) return straight;
  for (size_t i = hops.size() - 1; i > 0; --i) {
    if (Passes(hops[i], x)) {
      if (VormDebug::IsShown(DebugFilterType::TEST)) {
        VormDebug::Log("找到区间：{} {}", i, ForLog(hops[i]));
      }
      return SecondsUntilHopPasses(hops[i], x);
    }
  }
  return 0;
}

}  // namespace

ShotContact ContactAbreastOf(Vec3 keeper, BallBase& ball) {
  const Vec3 position = ball.GetObject().Position();
  const Vec3 sightLine = Flat(keeper - position);
  const Vec3 velocity = ball.GetCurrentVelocity(true);
  const float offLine = Angle(sightLine, velocity) * kDegToRad;
  // The sight line is one leg of a right triangle and the ball's course its longest side. With the
  // keeper 10 m away and the ball 60 degrees off the line, it has 20 m to go.
  const float way = Length(sightLine) / std::abs(std::cos(offLine));

  float seconds = SecondsUntilBallPasses(position.x + way * Normalized(velocity).x, keeper, ball);
  // A ball that is at rest, or runs straight across the pitch, passes no x at all.
  if (!std::isfinite(seconds)) seconds = 0;
  return {ball.GetPostionByElapseTime(seconds), seconds};
}

ShotContact GetPrePosThroughGoal(float goalX, float seconds, BallBase& ball) {
  if (ball.BallState == protobuf::shootMagicAir) {
    return {ball.GetObject().Position() + ball.GetCurrentVelocity(false) * seconds, seconds};
  }
  // For other states there is no flight to follow, and the result is the origin with the caller's
  // time.
  if (!IsOneOf(ball.BallState, protobuf::shootAir, protobuf::idleEX)) return {kZero, seconds};

  const float x = TowardsCentre(goalX, 0.3f);
  const BallJumpInfo& flight = *ball.ballMoveLine->ballJumpInfo;
  // The ball comes to rest short of the goal, so the resting place and its time are the answer.
  if (std::abs(x) > std::abs(flight.vec3_stopPoint.x)) {
    return {flight.vec3_stopPoint, flight.f_stopTime - Now()};
  }
  const SamplePointInfo& lastBounce = flight.listJumpElement.back().onGroundPointInfo;
  // The ball would only roll over x after its last bounce. With x at a depth of 50 and the last
  // bounce at 45, the bounce is returned.
  if (std::abs(x) > DepthOf(lastBounce)) {
    return {lastBounce.vec3BallPos, lastBounce.f_timeBallToPoint - Now()};
  }
  // If no hop passes x, the caller's `seconds` stays in force for the position below.
  for (const BallJumpElementInfo& hop : flight.listJumpElement) {
    if (Passes(hop, x)) {
      seconds = SecondsUntilHopPasses(hop, x);
      break;
    }
  }
  return {ball.GetPostionByElapseTime(seconds), seconds};
}

}  // namespace soccer::ai
