/*
 * Plain calculations that turn positions, angles and strokes into table ids, directions and
 * verdicts. The functions keep no state and do not call one another, so each result depends on the
 * arguments alone. Where several conditions can hold at once, the order of the tests decides the
 * answer.
 */
#include "actionstates/touch_rules.h"

#include <algorithm>
#include <cmath>

#include "actionstates/action_ids.h"
#include "foundation/tools/vectors.h"
#include "match/tools/kicks.h"

namespace soccer {
namespace {

constexpr float kThighHeight = 0.4f;
constexpr float kChestHeight = 0.9f;

constexpr float kLowBlock = 0.5f;
constexpr float kHighBlock = 1;
constexpr float kSideBlock = 40;  // degrees

constexpr float kLastMoment = 0.2f;  // metres before the keeper
constexpr float kLowDiveStick = 0.2f;
constexpr float kLowShot = 0.4f;
constexpr float kDiveLength = 2.5f;

// Strokes are measured in metres, one metre before the camera.
constexpr float kSlowestStroke = 0.3f;  // m/s
constexpr float kQuickestStroke = 3;
constexpr float kSlightestBulge = 0.03f;
constexpr float kWidestBulge = 0.09f;
constexpr float kWorstAim = 2;  // metres wide

}  // namespace

int DribbleTurn(float fromYaw, float toYaw) {
  // Sectors come in hundreds, starting at 100 for straight on: 300 gives (3 - 1) * 45 = 90.
  return (GameCommonTool::GetTurnSector(engine::DeltaAngle(fromYaw, toYaw)) / 100 - 1) * 45;
}

int TrapId(bool isRunning, float ballYaw, std::optional<float> awayYaw, float height) {
  int id = isRunning ? kRunningTrapId : kStandingTrapId;
  // The hundreds hold the turn, 1 to 8, and gain nothing when there is no way onward. From 90 to
  // 45 is 315 degrees, step 7, so 800 is added. The remainder brings a value just under 360, which
  // rounds to 8, back to no turn.
  if (awayYaw) id += 100 * (RoundToInt(engine::Repeat(*awayYaw - ballYaw, 360) / 45) % 8 + 1);
  return id + (height > kChestHeight ? 2 : height > kThighHeight ? 1 : 0);
}

int BlockId(float height, float angle) {
  // Tens for the height, units for the side: a shot at 0.7 m and 50 degrees to the right is 22.
  // Values exactly on a limit count as middle.
  const int level = height < kLowBlock ? 10 : height > kHighBlock ? 30 : 20;
  return level + (angle < -kSideBlock ? 1 : angle > kSideBlock ? 2 : 0);
}

Vec3 KeepOffDirection(Vec3 stick, Vec3 toBall) {
  if (Near(stick, kZero)) return -toBall;
  if (Dot(stick, toBall) <= 0) return stick;
  // A stick that leans towards the ball is replaced by a full sideways step to the side it leans
  // to. With the ball along z, (0.6, 0, 0.8) becomes (1, 0, 0); straight at the ball he stands
  // still.
  const Vec3 toRight{toBall.z, 0, -toBall.x};
  const float side = Dot(stick, toRight);
  return side == 0 ? kZero : toRight * Sign(side);
}

DiveVerdict JudgeDive(const Dive& dive) {
  if (dive.goesWide) return DiveVerdict::kNotNeeded;
  // The sign of goalX lets one test serve both goals. With the goal at 50 and the keeper at 49, a
  // ball at 48.9 is too late and one at 48.5 is not.
  if ((dive.ballXSoon - dive.keeperX) * Sign(dive.goalX) > -kLastMoment) {
    return DiveVerdict::kTooLate;
  }
  if (dive.isStoppedEarlier) return DiveVerdict::kNotNeeded;
  // A product of zero passes, so a stick held to neither side is not judged wrong here.
  if (dive.stick.z * dive.aside < 0) return DiveVerdict::kWrongSide;
  if ((dive.stick.x > kLowDiveStick) != (dive.height < kLowShot)) return DiveVerdict::kWrongHeight;
  return std::abs(dive.aside) > kDiveLength ? DiveVerdict::kTooFar : DiveVerdict::kSaved;
}

std::optional<StrokeShot> ReadStroke(std::span<const SwapPointInfo> points, Vec3 view) {
  if (points.size() < 3) return std::nullopt;
  const Vec3 start = points.front().ve3_point;
  const Vec3 end = points.back().ve3_point;

  StrokeShot shot{};
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    const Vec3 point = points[i].ve3_point;
    shot.length += Distance(points[i - 1].ve3_point, point);
    const float bulge = CommonTool::GetDistancePointVerticalLine(point, start, end);
    if (bulge > shot.bulge) {
      shot.bulge = bulge;
      shot.bulgePoint = point;
    }
  }
  if (shot.bulge == 0) return std::nullopt;

  const float pace = shot.length / (points.back().f_time - points.front().f_time);
  // The clamped pace becomes 1 to 10, so the shot leaves at 11 to 20 m/s.
  shot.speed = Clamp(pace, kSlowestStroke, kQuickestStroke) / kSlowestStroke + 10;
  // From 45 for the slightest bulge down to 15 for the widest; a bulge of 0.06 gives 30.
  shot.curveRadius = 60 - 15 * Clamp(shot.bulge, kSlightestBulge, kWidestBulge) / kSlightestBulge;
  if (shot.bulge > kSlightestBulge) {
    // The ball flies as the stroke is drawn: one that bulges to the left bends back to the right.
    const bool bulgesLeft = Dot(Cross(end - start, shot.bulgePoint - start), view) > 0;
    shot.curve = bulgesLeft ? protobuf::curveRight : protobuf::curveLeft;
  }
  return shot;
}

Vec3 StrokeTarget(Vec3 eye, Vec3 end, float goalX, float accuracy, float ballRadius) {
  const Vec3 ray = Normalized(end - eye);
  // Follows the line of sight on to the plane x = goalX, so the ray must not run parallel to that
  // plane.
  const Vec3 hit = end + ray * ((goalX - end.x) / ray.x);
  // The height is kept at a ball's radius or more, so the aim is not below the ground. An accuracy
  // of 0.75 moves an aim at z = 3 to 3.5, and one at -3 to -3.5.
  return {hit.x, std::max(hit.y, ballRadius),
          hit.z + (1 - accuracy) * (hit.z > 0 ? kWorstAim : -kWorstAim)};
}

}  // namespace soccer
