/*
 * Turns a kick into a finished plan: a chain of hops, the point and time where the ball stops, and
 * the points along the way where players can take it. InitTempDatas must run first, then
 * InitForLaunch stores the kick and its circle, and PlanFlight builds the hops before asking for
 * the goal-mouth result, which depends on them. Positions come from formulas over elapsed time, so
 * nothing is stepped frame by frame. A curved kick follows its circle up to the first landing and
 * goes straight after that.
 */
#include "ball/ball_move_line.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ball/ball_base.h"
#include "ball/ball_log.h"
#include "ball/ballistics.h"
#include "foundation/tools/vectors.h"
#include "foundation/vorm_debug.h"
#include "gamedata/const_value.h"
#include "match/pitch/goal_gate.h"
#include "match/pitch/soccer_field.h"
#include "match/tools/geometry.h"
#include "net/protobuf/wire_vector.h"

namespace soccer {

using namespace ballistics;

namespace {

constexpr size_t kMaxHops = 5;
constexpr float kLeastHopSpeed = 1;        // m/s upwards after a bounce; slower, the ball rolls
constexpr float kMagicShotOverrun = 0.1f;  // seconds beyond the line
constexpr float kContactClearance = 1.1f;

}  // namespace

void BallHitPostInfo::SetThroughType(EnumThroughLineInfo throughType) {
  enumThroughLine = throughType;
  VormDebug::Log("设置出底线类型{}", EnumName(throughType));
}

// A snapshot: if the pitch or the constants change, InitTempDatas has to run again before the plan
// notices.
FlightRules FlightRules::OfMatch() {
  const ConstValue& constants = ConstValue::Instance();
  const SoccerField& field = SoccerField::Instance();
  return {
      .ballRadius = constants.f_radiusBall,
      .postRadius = constants.f_radiusPost,
      .bounce = constants.f_ballElasticExtenuation,
      .rollDeceleration = constants.f_passAssSpeed,
      .playerReach = constants.f_maxHightGetBall,
      .keeperReach = constants.f_maxGKHightGetBall,
      .leftGoalX = field.goalGate_Left->Position().x,
      .rightGoalX = field.goalGate_Right->Position().x,
      .goalHalfWidth = field.f_goalWidth,
      .goalHeight = field.f_goalHight,
      .outX = field.f_outSideX,
      .outZ = field.f_outSideZ,
  };
}

// The frame is widened by the ball's radius so that later tests can treat the ball as a point.
// With the default rules, contact distance is 0.15 + 0.15 = 0.3, so the bar is touched between
// heights 2.2 and 2.8 and the posts reach out to z = 3.3.
void BallMoveLine::InitTempDatas(const FlightRules& flightRules) {
  rules = flightRules;
  absPostX = rules.rightGoalX - rules.postRadius;
  checkDistacne = rules.postRadius + rules.ballRadius;
  hitBallPostDistance = kContactClearance * checkDistacne;
  absPostMaxZ = rules.goalHalfWidth + checkDistacne;
  crossBarMinY = rules.goalHeight - checkDistacne;
  crossBarMaxY = rules.goalHeight + checkDistacne;
  post1 = {rules.leftGoalX, 0, rules.goalHalfWidth};
  post2 = {rules.leftGoalX, 0, -rules.goalHalfWidth};
  post3 = {rules.rightGoalX, 0, rules.goalHalfWidth};
  post4 = {rules.rightGoalX, 0, -rules.goalHalfWidth};
}

// The ball state is ignored here; it first matters in PlanFlight. This overload also sets
// ballBase, which SetHitFreeKickInfo uses and the Kick overload leaves alone.
void BallMoveLine::InitForLaunch(Ref<BallBase> ball, Vec3 velocityStart, Vec3 startPos,
                                 protobuf::Enum_BallState /*bState*/,
                                 protobuf::Enum_CurveBallType curType, float launchTime,
                                 float curRadium) {
  ballBase = ball;
  Kick kick;
  kick.position = startPos;
  kick.velocity = velocityStart;
  kick.curve = curType;
  kick.curveRadius = curRadium;
  kick.time = launchTime;
  kick.gravity = ball->f_grativyY;
  // Left empty for a ball under physics, so that an idle flight bounces and rolls instead of
  // gliding.
  if (ball->rig_ball->is_kinematic) kick.glideAcceleration = ball->f_accSpeedForDribble;
  if (ball->passData) {
    kick.passTarget = CommonTool::ToVector3(ball->passData->v3_balltargetpos());
    kick.passDuration = ball->passData->f_ballmovetime();
  }
  InitForLaunch(kick);
}

// Resets the per-kick state but leaves hitPostInfo from the previous kick in place until
// PlanFlight replaces it.
void BallMoveLine::InitForLaunch(const Kick& newKick) {
  kick_ = newKick;
  isMagicShot_ = false;
  launchPoint = kick_.position;
  launchVelocity = kick_.velocity;
  f_launchTime = kick_.time;
  f_grativyY = kick_.gravity;
  firstSpInfo = {launchPoint, launchVelocity, f_launchTime};

  // A new record instead of a cleared one, so whoever still holds the previous plan keeps it
  // unchanged.
  ballJumpInfo = MakeShared<BallJumpInfo>();
  ballJumpInfo->vec3_launchPoint = launchPoint;
  ballJumpInfo->vec3_launchVelocity = launchVelocity;
  ballJumpInfo->f_launchTime = f_launchTime;

  curveType = kick_.curve;
  f_curveRadium = kick_.curveRadius;
  f_speedLineCurveBall = Length(Flat(launchVelocity));
  f_speedAngleCurveBall =
      GameCommonTool::GetCurveAngleSpeedByLineSpeed(f_speedLineCurveBall, f_curveRadium);
  // The centre lies one radius to the side the ball bends towards, at a right angle to the
  // heading, which makes the launch direction a tangent of the circle.
  const Vec3 inwards = Turned(Normalized(Flat(launchVelocity)), CurveSign() * 90);
  vec3_curveRadium = Flat(launchPoint + f_curveRadium * inwards);
  vec3_OrigOutRadiumDirection = FlatDirection(vec3_curveRadium, launchPoint);

  // A ball struck downwards has its apex at the launch. Otherwise, with gravity -9.81 and a lift
  // of 9.81, the apex comes after 1 s and 4.905 m above the launch point.
  f_timeToHight = launchVelocity.y < 0 ? 0 : std::abs(launchVelocity.y / f_grativyY);
  f_heightY = launchPoint.y - 0.5f * f_grativyY * Square(f_timeToHight);
}

void BallMoveLine::PlanFlight(protobuf::Enum_BallState bState) {
  GetNextJumpElement(*ballJumpInfo, firstSpInfo, bState, true);
  if (curveType != protobuf::curveTypeNone) {
    GetHitPostInfoCurveBall(*ballJumpInfo, bState);
  } else {
    GetHitPostInfo(bState, launchPoint, launchVelocity);
  }
}

// `spInfo` is taken by value because on later hops it comes from an element of the very list that
// grows here. Each way out of the recursion sets the stop point and stop time once, on the last
// hop.
void BallMoveLine::GetNextJumpElement(BallJumpInfo& ballJump, SamplePointInfo spInfo,
                                      protobuf::Enum_BallState bState, bool isFirstElement) {
  BallJumpElementInfo& hop =
      ballJump.listJumpElement.emplace_back(GetCurrentJumpElement(spInfo, isFirstElement, bState));
  if (VormDebug::IsShown(DebugFilterType::TEST)) VormDebug::Log("{}", ForLog(hop));
  isMagicShot_ = bState == protobuf::shootMagicAir;
  if (isMagicShot_) return EndMagicShot(ballJump);
  // Tests whether an acceleration is present, not whether it is non-zero; EndGlide deals with zero
  // itself.
  if (bState == protobuf::idle && kick_.glideAcceleration) {
    return EndGlide(ballJump, *kick_.glideAcceleration);
  }

  const bool isPass = bState == protobuf::passAir;
  // With a bounce of 0.5, a lift of 9.81 from resting height leaves the turf at about 4.9, 2.45,
  // 1.23 and 0.61, so the fourth landing is the last and the ball rolls from there.
  const bool hopsOn = ballJump.listJumpElement.size() < kMaxHops &&
                      std::abs(hop.onGroundPointInfo.vec3BallVelocity.y) > kLeastHopSpeed;
  if (hopsOn && !isPass) return GetNextJumpElement(ballJump, hop.onGroundPointInfo, bState, false);

  // The upward speed must go before EndWithRoll, which takes the length of the whole vector as
  // rolling speed. The last catch point is a copy of the landing made earlier, so it has to be
  // refreshed too.
  hop.onGroundPointInfo.vec3BallVelocity.y = 0;
  hop.list_forGetBallPoint.back() = hop.onGroundPointInfo;
  if (!isPass) return EndWithRoll(ballJump);
  // A pass ends where and when the kick says, whatever the single computed hop gives.
  ballJump.vec3_stopPoint = kick_.passTarget;
  ballJump.f_stopTime = ballJump.f_launchTime + kick_.passDuration;
}

// Flies in a straight line without gravity to whichever line comes first. From x = 10 at 30 m/s
// towards a line at 25.9, that takes 0.53 s, and the overrun makes it 0.63 s.
void BallMoveLine::EndMagicShot(BallJumpInfo& ballJump) const {
  const Vec3 from = ballJump.vec3_launchPoint;
  const Vec3 velocity = ballJump.vec3_launchVelocity;
  // A ball that does not move along an axis never crosses its lines, even lying on one.
  const auto timeToLine = [](float position, float speed, float line) {
    if (speed == 0) return std::numeric_limits<float>::infinity();
    return std::abs((position - (speed > 0 ? line : -line)) / speed);
  };
  const float toGoalLine = timeToLine(from.x, velocity.x, rules.outX);
  const float toTouchLine = timeToLine(from.z, velocity.z, rules.outZ);
  const float seconds = std::min(toGoalLine, toTouchLine) + kMagicShotOverrun;
  ballJump.vec3_stopPoint = from + velocity * seconds;
  ballJump.f_stopTime = ballJump.f_launchTime + seconds;
  VormDebug::Log("GetCurrentJumpElement:  startTime{} ({}, {}, {}) {} {}", ballJump.f_stopTime,
                 ballJump.vec3_stopPoint.x, ballJump.vec3_stopPoint.y, ballJump.vec3_stopPoint.z,
                 toGoalLine, toTouchLine);
}

// The acceleration keeps its sign, so braking is negative: speed 4 at -2 stops after 2 s and 4 m.
void BallMoveLine::EndGlide(BallJumpInfo& ballJump, float acceleration) const {
  const float speed = Length(ballJump.vec3_launchVelocity);
  // A ball sent to where it already lies has neither speed nor braking.
  const float seconds = acceleration == 0 ? 0 : std::abs(speed / acceleration);
  const Vec3 heading = Normalized(Flat(ballJump.vec3_launchVelocity));
  ballJump.vec3_stopPoint =
      ballJump.vec3_launchPoint + heading * Travel(speed, acceleration, seconds);
  ballJump.f_stopTime = ballJump.f_launchTime + seconds;
}

// Starts from the last landing, whose time is already on the match clock. A landing at 5 m/s with
// a deceleration of 5 rolls for 1 s and 2.5 m.
void BallMoveLine::EndWithRoll(BallJumpInfo& ballJump) const {
  const SamplePointInfo& landing = ballJump.listJumpElement.back().onGroundPointInfo;
  const float speed = Length(landing.vec3BallVelocity);
  const float seconds = std::abs(speed / rules.rollDeceleration);
  ballJump.vec3_stopPoint =
      landing.vec3BallPos +
      Normalized(landing.vec3BallVelocity) * Travel(speed, -rules.rollDeceleration, seconds);
  ballJump.f_stopTime = landing.f_timeBallToPoint + seconds;
}

BallJumpElementInfo BallMoveLine::GetCurrentJumpElement(const SamplePointInfo& launchInfo,
                                                        bool isFirstElement,
                                                        protobuf::Enum_BallState bState) {
  BallJumpElementInfo hop;
  // SampleHop reads this flag and the launch point, so both must be set before the first sample is
  // taken.
  hop.is_curveMove = isFirstElement && curveType != protobuf::curveTypeNone;
  hop.launchPointInfo = launchInfo;
  // A magic shot has no apex, landing or catch points; EndMagicShot works from the launch alone.
  if (bState == protobuf::shootMagicAir) return hop;

  const float lift = launchInfo.vec3BallVelocity.y;
  const float rise = lift < 0 ? 0 : std::abs(lift / f_grativyY);
  hop.hightPointInfo = lift < 0 ? launchInfo : SampleHop(hop, rise);
  if (lift >= 0) hop.hightPointInfo.vec3BallVelocity.y = 0;

  // Launch points travel rounded to the centimetre, so one can lie a little under the grass.
  const float drop = std::min(0.f, rules.ballRadius - hop.hightPointInfo.vec3BallPos.y);
  // Drop and gravity are both negative, so the root is real: an apex 4.905 m above resting height
  // gives a fall of 1 s.
  const float fall = lift < 0 ? CommonTool::GetTimeForGravityDrop(drop, lift, f_grativyY)
                              : std::sqrt(2 * drop / f_grativyY);
  SamplePointInfo& landing = hop.onGroundPointInfo;
  landing = SampleHop(hop, rise + fall);
  // Removes rounding error, so the next hop starts exactly at resting height.
  landing.vec3BallPos.y = rules.ballRadius;
  // The stored landing velocity is the one after the bounce, ready to launch the next hop: (10,
  // -9.81, 0) becomes (5, 4.905, 0) at a bounce of 0.5.
  landing.vec3BallVelocity.y = -landing.vec3BallVelocity.y;
  landing.vec3BallVelocity *= rules.bounce;
  if (hop.is_curveMove) f_eulerStartToEnd = CurveSign() * f_speedAngleCurveBall * (rise + fall);

  AddCatchPoints(hop, isFirstElement, rise);
  return hop;
}

// The kicker is offered neither the launch nor the rising ball, and a ball above a reach is offered
// only where it passes through that height.
void BallMoveLine::AddCatchPoints(BallJumpElementInfo& hop, bool isFirstElement, float rise) const {
  const SamplePointInfo& launch = hop.launchPointInfo;
  const SamplePointInfo& apex = hop.hightPointInfo;
  const float top = apex.vec3BallPos.y;
  const bool isRising = launch.vec3BallVelocity.y > 0;
  std::vector<SamplePointInfo>& points = hop.list_forGetBallPoint;

  // Counts back from the apex to the moment the ball climbed through `reach`. A result of zero or
  // less means the hop began at or above that height, so there is no crossing to add.
  const auto addRising = [&](float reach) {
    if (top <= reach) return;
    const float elapsed = rise - std::sqrt(2 * (top - reach) / -f_grativyY);
    if (elapsed > 0) points.push_back(SampleHop(hop, elapsed));
  };
  // Time runs from the apex, or from the launch when the ball starts downwards, in which case its
  // initial speed counts as well.
  const auto addFalling = [&](float reach) {
    if (top <= reach) return;
    const float lift = std::min(0.f, launch.vec3BallVelocity.y);
    const float fall =
        GameCommonTool::GetTimeGravityBySpeed(lift, reach - top, f_grativyY).f_valueMax2;
    points.push_back(SampleHop(hop, rise + fall));
  };

  // The points are added in the order the ball meets them, given that the player's reach is not
  // above the keeper's. A first kick that is level or downward does offer its launch point.
  if (!isFirstElement || !isRising) points.push_back(launch);
  if (!isFirstElement && isRising) {
    addRising(rules.playerReach);
    addRising(rules.keeperReach);
  }
  // An apex equal to the launch height would repeat the launch point.
  if (top < rules.keeperReach && top != launch.vec3BallPos.y) points.push_back(apex);
  addFalling(rules.keeperReach);
  addFalling(rules.playerReach);
  points.push_back(hop.onGroundPointInfo);
}

// Null is accepted and clears the record of the previous wall.
void BallMoveLine::SetHitFreeKickInfo(Shared<protobuf::BALL_HIT_FREE_KICK_WALL> freeKickWall) {
  currentBALL_HIT_FREE_KICK_WALL = freeKickWall;
  if (freeKickWall && freeKickWall->ishit()) {
    ballBase->SetPreGetByPlayer(freeKickWall->hitplayer(), true);
  }
}

// Qualified because the member's name hides the free function.
float BallMoveLine::CurveSign() const { return ballistics::CurveSign(curveType); }

SamplePointInfo BallMoveLine::SampleHop(const BallJumpElementInfo& hop, float elapsed) const {
  return hop.is_curveMove ? CurveSample(elapsed)
                          : Advance(hop.launchPointInfo, f_grativyY, elapsed);
}

// Height and time come from free flight, x and z from the circle. `elapsed` counts from the kick
// itself, which is why this suits the first hop and no other.
SamplePointInfo BallMoveLine::CurveSample(float elapsed) const {
  SamplePointInfo sample = Advance(firstSpInfo, f_grativyY, elapsed);
  const Vec3 outwards =
      Turned(vec3_OrigOutRadiumDirection, CurveSign() * f_speedAngleCurveBall * elapsed);
  sample.vec3BallPos = WithY(vec3_curveRadium + f_curveRadium * outwards, sample.vec3BallPos.y);
  sample.vec3BallVelocity =
      WithY(Turned(outwards, CurveSign() * 90) * f_speedLineCurveBall, sample.vec3BallVelocity.y);
  return sample;
}

}  // namespace soccer
