// Where a shot is aimed and how it leaves the foot.

#include <array>
#include <cmath>

#include "actors/actor_ability.h"
#include "actors/actor_controller_ex.h"
#include "ai/ai_player_base.h"
#include "ai/ai_team_base.h"
#include "ball/ball_base.h"
#include "ball/ballistics.h"
#include "ball/kick_records.h"
#include "foundation/game_preferences.h"
#include "foundation/record_json.h"
#include "foundation/vorm_debug.h"
#include "match/pitch/goal_gate.h"
#include "match/tools/kicks.h"

namespace soccer {

using namespace ballistics;
using CommonTool::ToVector3EX;
using Player = BallBase::Player;

namespace {

// The test is strictly greater, so a shot of exactly 50 still goes low. Only the user's shots pass
// through it; the AI picks its height with its marker.
constexpr float kHighShotPower = 50;
constexpr float kHeaderHeight = 1.5f;
constexpr float kMagicSpeed = 13;
constexpr float kMagicHeight = 2;
// This near the goal line, the user's aim moves in from the posts and the AI's to the far one.
constexpr float kTightAngleUser = 4;
constexpr float kTightAngleAI = 2.5f;

// Fills in what the user's, the AI's and the free-kick records have in common. The launch velocity
// is left out, so each caller must set it before handing the record on.
Shared<protobuf::ShootLineData> NewShot(const Player& shooter, int actionID, Vec3 launchPos,
                                        bool isMagic) {
  auto shot = MakeShared<protobuf::ShootLineData>();
  shot->set_shootactionid(actionID);
  shot->set_l_shootplayerid(shooter->playerID);
  shot->set_ismagicshoot(isMagic);
  *shot->mutable_launchpos() = ToVector3EX(launchPos);
  return shot;
}

// The ability rate is time per unit of distance, so a larger rate makes a slower shot. At a rate
// of 0.04, a shot over 20 units takes 20 * 0.04 + 0.1 = 0.9 seconds. The added tenth keeps the
// time above zero at no distance, which matters because callers divide by it.
float FlightTime(const Player& shooter, float distance) {
  return distance * shooter->actorAbility->f_ability_shootPowerRate + 0.1f;
}

// Measured along x alone and without sign, so it works for a goal at either end, and a shooter out
// by the corner flag counts as close however far he is from the posts.
float DepthFromGoalLine(const Player& shooter) {
  return std::abs(shooter->Position().x - shooter->ts_offenseGoal->Position().x);
}

// The speed is fixed, and the aim's own height gives way to kMagicHeight. Shot power and the
// crossbar switch therefore change nothing here; only the aim's x and z count.
Vec3 MagicVelocity(Vec3 launchPos, Vec3 aim) {
  return kMagicSpeed * Normalized(WithY(aim, kMagicHeight) - launchPos);
}

// A team may have no goalkeeper, in which case null is passed in place of his animation base.
Vec3 Scatter(const Player& shooter, int actionID, Vec3 launchPos, Vec3 aim) {
  const Ref<AIPlayerBase> keeper = shooter->aiPlayer->opponentTeam->playerGK;
  return GameCommonTool::GetShootTargetEX(shooter, keeper ? keeper->playerAnimBase : nullptr,
                                          Distance(aim, launchPos), aim, actionID);
}

// The z of whichever the stick points at most nearly: the middle of the goal or a post.
float SideUnderStick(const GoalGate& goal, Vec3 launchPos, Vec3 stick) {
  // Compares headings, not distances, as the stick gives only a direction. With the stick 10
  // degrees off the middle, 25 off the low post and 5 off the high one, the first test passes, 10
  // < 5 fails, and f_maxZ is returned. A tie between the middle and a post goes to a post.
  const auto offStick = [&](float z) {
    return std::abs(engine::DeltaAngle(YawOf(Vec3(goal.f_maxX, 0, z) - launchPos), YawOf(stick)));
  };
  const float middle = offStick(0), low = offStick(goal.f_minZ), high = offStick(goal.f_maxZ);
  if (middle < low) return middle < high ? 0 : goal.f_maxZ;
  return low < high ? goal.f_minZ : goal.f_maxZ;
}

// With the stick at rest the aim is the middle of the goal at a fixed height. Otherwise the height
// comes from the goal's centre markers, and z stays 0 unless the stick favours a post.
Vec3 UserAim(const GoalGate& goal, Vec3 launchPos, Vec3 stick, float power) {
  const bool isHigh = power > kHighShotPower;
  if (Near(stick, kZero)) return {goal.f_maxX, isHigh ? 2 : 0.5f, 0};

  Vec3 aim(goal.tsCenterUp->Position().x,
           (isHigh ? goal.tsCenterUp : goal.tsCenterDown)->Position().y, 0);
  if (const float side = SideUnderStick(goal, launchPos, stick); side != 0) {
    const float left = goal.tsLeftUp->Position().z;
    // The left marker may lie on either side of z = 0, so the signs decide which marker is meant.
    // If side is -3 and the left marker is at 2.5, the product is negative and the right marker's
    // z is used.
    aim.z = side * left > 0 ? left : goal.tsRightUp->Position().z;
  }
  return aim;
}

// The developer's switches for trying out the woodwork.
Vec3 AimAtFrame(Vec3 aim, const GoalGate& goal, float barHeight) {
  const GamePreferences& preferences = GamePreferences::Instance();
  if (preferences.isAllwaysShootOnCrossbeam) aim.y = barHeight + GameRandom().Range(-0.3f, 0.3f);
  if (preferences.isAllwaysShootOnPost) {
    aim.z =
        GameRandom().Range(0, 2) == 1 ? goal.f_maxZ + GameRandom().Range(-0.3f, 0.3f) : goal.f_minZ;
  }
  return aim;
}

// Written in every build that has the engine's log on, to tune the free-kick curves by.
void LogBentFreeKick(const protobuf::ShootLineData& shot, Vec3 launchPos, Vec3 targetPos,
                     float seconds) {
  // The length and the angle are each a rate times the flight time. Set against the flat distance
  // beside it, the length shows how much further the bent ball travels.
  engine::Log(
      engine::LogLevel::kError,
      fmt::format("{}  lenghtCurveLine:  {}   lenghtBallToTarget:{}  targetPos: ({}, {}, {}) "
                  "f_costTime: {}  angleHalf:{}  radium: {}",
                  shot.f_curvelinespeed(), shot.f_curvelinespeed() * seconds,
                  FlatDistance(launchPos, targetPos), targetPos.x, targetPos.y, targetPos.z,
                  seconds, shot.f_curveanglespeed() * seconds, shot.f_radium()));
  engine::Log(engine::LogLevel::kError, VormDebug::RecordJson(shot));
}

}  // namespace

// Fixes the flight time first and derives the velocity from it: the flat part covers the distance
// in that time, and the vertical part is worked out from the height difference and gravity for the
// same time.
Vec3 BallBase::GetShootVelocity(Vec3 vecTarget, Vec3 launchPos, Player shooter) const {
  const ActorAbility& ability = *shooter->actorAbility;
  float seconds = FlightTime(shooter, FlatDistance(launchPos, vecTarget));
  // A ball counts as headed by its launch height alone, and no random number is drawn for a lower
  // one. With a rate of 80, about one header in five comes out weak.
  const bool isWeakHeader =
      launchPos.y > kHeaderHeight &&
      GameRandom().Range(0.f, 100.f) > ability.f_ability_headShootMaxPowerRate;
  if (isWeakHeader) {
    // Stretches the time, not the speed, so a factor above 1 weakens the header: 15 units in 1.5
    // seconds instead of 1 gives 10 a second instead of 15. It must come before the lift is
    // computed, which depends on the final time.
    seconds *= GameRandom().Range(ability.f_ability_headShootPowerMinRate,
                                  ability.f_ability_headShootPowerMaxRate);
  }
  const Vec3 way = vecTarget - launchPos;
  const Vec3 velocity = WithY(way / seconds, LiftFor(way.y, f_grativyY, seconds));
  if (!GamePreferences::Instance().isReleaseVersion) {
    VormDebug::Log("{} 射门速度：{}", ability.f_ability_shootPowerRate, Length(velocity));
  }
  return velocity;
}

Shared<protobuf::ShootLineData> BallBase::GetShootDataByPlayer(Player shooter, int actionID,
                                                               float shootPower, Vec3 launchPos,
                                                               Vec3 JoydirectionInWorld,
                                                               bool isMagicShoot) const {
  const auto shot = NewShot(shooter, actionID, launchPos, isMagicShoot);
  shot->set_f_shootpower(shootPower);

  const GoalGate& goal = *shooter->offenseGoal;
  Vec3 aim = UserAim(goal, launchPos, JoydirectionInWorld, shootPower);
  // The order of these steps matters. Scatter works on the chosen aim, the tight angle then pulls
  // in the scattered result, and the woodwork switches come last so that nothing moves the aim off
  // the frame again.
  if (!isMagicShoot) aim = Scatter(shooter, actionID, launchPos, aim);
  if (DepthFromGoalLine(shooter) < kTightAngleUser) aim.z *= 0.75f;
  aim = AimAtFrame(aim, goal, Rules().goalHeight);

  Vec3 velocity;
  if (isMagicShoot) {
    velocity = MagicVelocity(launchPos, aim);
  } else if (GamePreferences::Instance().isForceCurveBall) {
    // The time is taken from the distance to the goal itself, while the radius follows the
    // distance to the aim. Bend receives the shot record as well, and its result supplies only the
    // flat part; the height is set by the lift.
    const float seconds = FlightTime(shooter, FlatDistance(launchPos, goal.Position()));
    const float radius = kUsualBend * FlatDistance(launchPos, aim);
    velocity = WithY(Bend(*shot, protobuf::curveRight, launchPos, aim, radius, seconds),
                     LiftFor(aim.y - launchPos.y, f_grativyY, seconds));
  } else {
    velocity = GetShootVelocity(aim, launchPos, shooter);
  }
  *shot->mutable_launchvelocity() = ToVector3EX(velocity);
  return shot;
}

Shared<protobuf::ShootLineData> BallBase::GetAIShootData(Player shooter, int actionID,
                                                         Vec3 launchPos) const {
  // Every shoot type but the direct shot is treated as magic, which skips the scatter and uses the
  // fixed speed.
  const bool isMagic = shooter->shootType != EnumShootType::直接射门;
  const auto shot = NewShot(shooter, actionID, launchPos, isMagic);

  // High down the middle counts twice.
  const GoalGate& goal = *shooter->offenseGoal;
  const std::array markers{goal.tsLeftUp,  goal.tsLeftDown,  goal.tsCenterUp, goal.tsCenterDown,
                           goal.tsRightUp, goal.tsRightDown, goal.tsCenterUp};
  Vec3 aim = GameRandom().Pick(markers)->Position();
  if (DepthFromGoalLine(shooter) < kTightAngleAI) {
    const float corner = std::abs(goal.tsRightUp->Position().z);
    // A shooter at positive z aims at the negative side, and the reverse. The height of the picked
    // marker is kept. Unlike the user's aim, this one is scattered afterwards.
    aim.z = shooter->Position().z > 0 ? -corner : corner;
  }

  *shot->mutable_launchvelocity() = ToVector3EX(
      isMagic ? MagicVelocity(launchPos, aim)
              : GetShootVelocity(Scatter(shooter, actionID, launchPos, aim), launchPos, shooter));
  return shot;
}

Shared<protobuf::ShootLineData> BallBase::GetFreeKickShootData(
    Player shooter, int actionID, Vec3 launchPos, Vec3 targetPos, float radium,
    protobuf::Enum_CurveBallType curveBallType, float speed) const {
  const auto shot = NewShot(shooter, actionID, launchPos, false);
  // A bent ball goes the longer way in the same time.
  const float seconds = FlatDistance(launchPos, targetPos) / speed;
  // Both branches use the same flight time: 25 units at a speed of 20 take 1.25 seconds. The speed
  // must not be zero, since the time is divided by it. No scatter is applied, so the target is
  // used as given.
  const Vec3 velocity = curveBallType == protobuf::curveTypeNone
                            ? speed * FlatDirection(launchPos, targetPos)
                            : Bend(*shot, curveBallType, launchPos, targetPos, radium, seconds);
  *shot->mutable_launchvelocity() =
      ToVector3EX(WithY(velocity, LiftFor(targetPos.y - launchPos.y, f_grativyY, seconds)));
  if (curveBallType != protobuf::curveTypeNone)
    LogBentFreeKick(*shot, launchPos, targetPos, seconds);
  return shot;
}

}  // namespace soccer
