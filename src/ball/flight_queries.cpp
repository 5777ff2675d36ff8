/*
 * Answers questions about a ball's flight once it is planned: where the ball is at a time, when it
 * first passes a given x, and what leaving over the goal line counts as. The answers are read from
 * the plan in ballJumpInfo, hop by hop and then along the final roll. A curved first hop is
 * handled apart, as an arc of a circle seen from above, on which the angle from the launch stands
 * for time. The curve helpers are shared with the goal-mouth checks.
 */
#include <algorithm>
#include <cmath>

#include "ball/ball_log.h"
#include "ball/ball_move_line.h"
#include "ball/ballistics.h"
#include "foundation/tools/vectors.h"
#include "foundation/vorm_debug.h"
#include "match/tools/geometry.h"

namespace soccer {

using namespace ballistics;

namespace {

constexpr float kShortestBentPass = 10;    // metres
constexpr float kLeastCrossfield = 0.65f;  // cosine of a bent pass's angle to the halfway line

bool IsBetween(float value, float a, float b) {
  return std::min(a, b) <= value && value <= std::max(a, b);
}

}  // namespace

// ballJumpInfo must be set and hold at least one hop.
Vec3 BallMoveLine::PositionAt(float time) const {
  const BallJumpInfo& flight = *ballJumpInfo;
  if (time >= flight.f_stopTime) return flight.vec3_stopPoint;
  if (isMagicShot_) return launchPoint + launchVelocity * (time - f_launchTime);

  // Hops are in time order, so the first one that lands after `time` is the one in progress; once
  // all have landed, the ball is rolling.
  for (const BallJumpElementInfo& hop : flight.listJumpElement) {
    if (time < hop.onGroundPointInfo.f_timeBallToPoint) {
      return SampleHop(hop, time - hop.launchPointInfo.f_timeBallToPoint).vec3BallPos;
    }
  }
  const SamplePointInfo& landing = flight.listJumpElement.back().onGroundPointInfo;
  const float rolled = Travel(Length(landing.vec3BallVelocity), -rules.rollDeceleration,
                              time - landing.f_timeBallToPoint);
  return landing.vec3BallPos + Normalized(Flat(landing.vec3BallVelocity)) * rolled;
}

std::optional<SamplePointInfo> BallMoveLine::GetPointInfoByX(float posX) const {
  if (!ballJumpInfo) return std::nullopt;
  const Vec3 stop = ballJumpInfo->vec3_stopPoint;
  // Equal x at launch and stop is refused too, which keeps the magic shot's sum below from
  // dividing by zero.
  if (!IsBetween(posX, launchPoint.x, stop.x) || launchPoint.x == stop.x) {
    VormDebug::Log("到达不了目的X: {}  startx:  {}   endX: {}", posX, launchPoint.x, stop.x);
    return std::nullopt;
  }
  if (isMagicShot_) return Advance(firstSpInfo, 0, (posX - launchPoint.x) / launchVelocity.x);

  for (const BallJumpElementInfo& hop : ballJumpInfo->listJumpElement) {
    const SamplePointInfo& from = hop.launchPointInfo;
    // On an arc x can turn back, so a test between the hop's ends won't do. The circle is cut
    // instead, and no crossing means going on to the next hop.
    if (hop.is_curveMove) {
      if (const auto crossing = CurveCrossingByX(posX)) return CurveSample(crossing->f_timeToPoint);
    } else if (IsBetween(posX, from.vec3BallPos.x, hop.onGroundPointInfo.vec3BallPos.x)) {
      return SampleHop(hop, std::abs((posX - from.vec3BallPos.x) / from.vec3BallVelocity.x));
    }
  }

  const SamplePointInfo& landing = ballJumpInfo->listJumpElement.back().onGroundPointInfo;
  if (!IsBetween(posX, landing.vec3BallPos.x, stop.x)) return std::nullopt;
  SamplePointInfo rolling;
  rolling.vec3BallPos = {posX, rules.ballRadius,
                         GameCommonTool::GetZbyXOnLine(landing.vec3BallPos, stop, posX)};
  rolling.f_timeBallToPoint =
      landing.f_timeBallToPoint +
      CommonTool::GetTimeForGravityDrop(Distance(landing.vec3BallPos, rolling.vec3BallPos),
                                        Length(landing.vec3BallVelocity), -rules.rollDeceleration);
  VormDebug::Log("{}  startRoll:{}  stopPoint: {} {}", ForLog(rolling.vec3BallPos),
                 ForLog(landing.vec3BallPos), ForLog(stop), rolling.f_timeBallToPoint);
  return rolling;
}

// A line of constant x cuts the circle at up to two z values. The earlier one on the flown arc
// wins, so a ball that passes x twice reports its first pass.
std::optional<PointInfoForCurve> BallMoveLine::CurveCrossingByX(float posX) const {
  const auto [z1, z2] =
      GameCommonTool::GetThrouhCurvePointByX(vec3_curveRadium, f_curveRadium, posX);
  std::optional<PointInfoForCurve> first;
  for (const float z : {z2, z1}) KeepEarlier(first, CurvePointAt(posX, z));
  return first;
}

// Time comes from the angle alone: 30 degrees at 60 degrees a second is 0.5 s, whichever way the
// curve turns. The given x and z must lie on the circle.
PointInfoForCurve BallMoveLine::CurvePointAt(float x, float z) const {
  PointInfoForCurve point;
  point.f_eulerStartToPoint = GetEulerStartToPoint({x, 0, z});
  point.f_timeToPoint = std::abs(point.f_eulerStartToPoint / f_speedAngleCurveBall);
  const float y =
      GetPosY(point.f_timeToPoint, f_timeToHight, f_heightY, launchPoint.y, launchVelocity.y);
  point.vec3PointPos = {x, y, z};
  return point;
}

void BallMoveLine::KeepEarlier(std::optional<PointInfoForCurve>& first,
                               const PointInfoForCurve& candidate) const {
  // This also drops the NaN of a line that misses the circle.
  if (!CheckPointOnCurve(candidate.f_eulerStartToPoint)) return;
  if (!first || SortCurvePoint(candidate, *first) < 0) first = candidate;
}

EnumThroughLineInfo BallMoveLine::GetThroughInfo(Vec3 posThroughLine) const {
  VormDebug::Log("GetThroughInfo:  {}", ForLog(posThroughLine));
  if (std::abs(posThroughLine.x) < rules.outX) return EnumThroughLineInfo::DontThrough;
  if (std::abs(posThroughLine.z) < rules.goalHalfWidth && posThroughLine.y < rules.goalHeight) {
    return EnumThroughLineInfo::Goal;
  }
  const std::optional<float> ownGoalX = lastToucherGoalX ? lastToucherGoalX() : std::nullopt;
  if (!ownGoalX) {
    VormDebug::LogError("错误： GetThroughIn最近触球人为空");
    return EnumThroughLineInfo::DontThrough;
  }
  // The same sign means the ball left at the end of the last toucher's goal: with that goal at
  // -50, leaving at -51 gives a corner and at 51 a goal kick.
  return posThroughLine.x * *ownGoalX > 0 ? EnumThroughLineInfo::CornerKick
                                          : EnumThroughLineInfo::GoalKick;
}

bool BallMoveLine::StaysClearOfGoals() const {
  return std::abs(ballJumpInfo->vec3_launchPoint.x) < absPostX &&
         std::abs(ballJumpInfo->vec3_stopPoint.x) < absPostX;
}

float BallMoveLine::GetPosY(float deltaTime, float timeToHight, float hightY, float launchPosY,
                            float launchSpeedY) const {
  // Kicked downwards, the ball has no apex ahead, so its fall is reckoned from the launch
  // throughout.
  if (deltaTime < timeToHight || launchSpeedY < 0) {
    return launchPosY + Travel(launchSpeedY, f_grativyY, deltaTime);
  }
  return hightY + Travel(0, f_grativyY, deltaTime - timeToHight);
}

bool BallMoveLine::CheckLongPassCanCurve(Vec3 LaunchToTarget, protobuf::Enum_PassType passType,
                                         int touchType) {
  // For example (15, 0, 20) is 25 m long with a z share of 0.8 and may bend; (20, 0, 15) has 0.6
  // and may not.
  return passType == protobuf::PASS_TYPE_LONG_PASS && touchType == 0 &&
         SqrLength(LaunchToTarget) > Square(kShortestBentPass) &&
         std::abs(Normalized(LaunchToTarget).z) > kLeastCrossfield;
}

float BallMoveLine::GetEulerStartToPoint(Vec3 point) const {
  const Vec3 from = vec3_OrigOutRadiumDirection;
  const Vec3 to = point - vec3_curveRadium;
  const float clockwise =
      std::atan2(from.z * to.x - from.x * to.z, from.x * to.x + from.z * to.z) * kRadToDeg;
  // Measured in the direction of travel, from 0 to 360. A point 90 degrees behind the launch gives
  // 270, not -90, so CheckPointOnCurve rejects it unless the arc is that long.
  const float travelled = CurveSign() * clockwise;
  return CurveSign() * (travelled < 0 ? travelled + 360 : travelled);
}

bool BallMoveLine::CheckPointOnCurve(float f_eulerStartToPoint) const {
  return std::abs(f_eulerStartToPoint) <= std::abs(f_eulerStartToEnd);
}

bool BallMoveLine::CheckPointOnCurve(Vec3 point) const {
  return CheckPointOnCurve(GetEulerStartToPoint(point));
}

// Negative when a comes first. On a tie it is 0, and KeepEarlier stays with the point it has.
int BallMoveLine::SortCurvePoint(const PointInfoForCurve& a, const PointInfoForCurve& b) {
  return (a.f_timeToPoint > b.f_timeToPoint) - (a.f_timeToPoint < b.f_timeToPoint);
}

}  // namespace soccer
