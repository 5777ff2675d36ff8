// Where a pass is met, and how it must be struck to get there.

#include <algorithm>
#include <cmath>

#include "actors/actor_ability.h"
#include "actors/actor_controller_ex.h"
#include "actors/actor_tools.h"
#include "ai/ai_player_base.h"
#include "ai/ai_team_base.h"
#include "ball/ball_base.h"
#include "ball/ball_log.h"
#include "ball/ballistics.h"
#include "ball/kick_records.h"
#include "ball/pass_lanes.h"
#include "foundation/game_preferences.h"
#include "foundation/tools/vectors.h"
#include "foundation/vorm_debug.h"
#include "gamedata/const_value.h"
#include "gamedata/shop_datas.h"
#include "match/pitch/soccer_field.h"
#include "match/tools/kicks.h"
#include "match/tools/scene_tools.h"

namespace soccer {

using namespace ballistics;
using CommonTool::ToVector3EX;
using Player = BallBase::Player;

namespace {

constexpr int kFallbackActionID = 1700;

// Outside this range a header or volley cannot be played to feet, and is hoisted on instead.
constexpr float kShortestKnockDown = 1;
constexpr float kLongestKnockDown = 7;
constexpr float kHoistPower = 20;

constexpr float kVolleyHeight = 1.2f;
constexpr float kHeaderHeight = 1.5f;
// RollIntoRun lifts this limit when the ball would come to rest before the runner arrives.
constexpr float kFastestThroughBall = 15;  // m/s
constexpr float kOverrunToFeet = 6;        // metres that the ball would roll on past the receiver
constexpr float kQuickestControl = 0.2f;   // seconds

// The lobs that a user aims for himself.
bool IsAimedByHand(protobuf::Enum_PassType type) {
  return type == protobuf::PASS_TYPE_LONG_PASS ||
         type == protobuf::PASS_TYPE_CORNERKICK_LONG_PASS ||
         type == protobuf::PASS_TYPE_GOALKEEPER_GOALKICK_LONG_PASS;
}

Vec3 AttackDirection(const Player& player) {
  return player->aiPlayer->ourTeam->isOffenceLeftToRight ? kRight : -kRight;
}

// The two colours change roles below: ShowSteering gives this one to the planned point,
// ShowRunSteering to the point where the ball is met.
constexpr Color kPlannedMark{0.7f, 1, 0};
constexpr Color kSteeredMark{1, 0.49f, 0};

// A pass to feet marks both points when it had to be steered.
void ShowSteering(Vec3 planned, Vec3 steered) {
  if (Near(planned, steered)) return;
  GameCommonTool::ShowTestPoint(planned, kPlannedMark, 4, "", 0.2f);
  GameCommonTool::ShowTestPoint(steered, kSteeredMark, 4, "", 0.2f);
}

// A through ball marks where it is met, and where it was meant to be met when that moved.
void ShowRunSteering(Vec3 planned, Vec3 met) {
  GameCommonTool::ShowTestPoint(met, kPlannedMark, 4, "", 0.2f);
  if (!Near(planned, met)) GameCommonTool::ShowTestPoint(planned, kSteeredMark, 4, "", 0.2f);
}

// One pass being planned into its record.
struct PassPlanner {
  void HoistIfOutOfRange() {
    if (!receiver || action.touchType < 1 || type != protobuf::PASS_TYPE_SHORT_PASS) return;
    const float distance = FlatDistance(passer->Position(), receiver->Position());
    if (distance >= kShortestKnockDown && distance <= kLongestKnockDown) return;

    // Ability 100 gives no error, ability 70 up to 6 degrees to either side.
    const float error = (100 - passer->actorAbility->f_ability_pass) * 0.2f;  // degrees
    direction = Turned(FlatDirection(passer->Position(), receiver->Position()),
                       GameRandom().Range(-error, error));
    type = protobuf::PASS_TYPE_LONG_PASS;
    power = kHoistPower;
    // Without a receiver, LobTarget goes by direction and power: 0.25 * 20 + 2 lands the ball 7 m
    // from the launch point.
    receiver = nullptr;
  }

  Vec3 LobTarget() const {
    // Power 40 gives 12 m. Any power below 8 gives 4 m, and any above 84 gives 23 m.
    if (!receiver) return Flat(launch + direction * Clamp(0.25f * power + 2, 4, 23));
    if (type == protobuf::PASS_TYPE_THROUGH_LONG_PASS) {
      if (IsDeveloperBuild()) {
        VormDebug::Log("dis: {}", FlatDistance(launch, receiver->Position()));
      }
      return receiver->Position() + AttackDirection(receiver) * ConstValue::Instance().test2;
    }
    // The miss grows with the distance and not with ability: at 30 m it is up to 3 m on each axis,
    // so about 4.2 m at the worst.
    const float error = 0.1f * FlatDistance(launch, receiver->Position());
    const float x = GameRandom().Range(-error, error);
    const float z = GameRandom().Range(-error, error);
    return receiver->Position() + Vec3(x, 0, z);
  }

  protobuf::Enum_CurveBallType LobCurve(Vec3 way) const {
    if (Near(way, kZero)) return protobuf::curveTypeNone;
    if (GamePreferences::Instance().isForceCurveBall ||
        BallMoveLine::CheckLongPassCanCurve(way, type, action.touchType)) {
      // Off the inside of the foot.
      if (action.isRightFoot == 0) return protobuf::curveRight;
      // Values other than 0 and 1 leave the ball straight, even when a curve is forced.
      return action.isRightFoot == 1 ? protobuf::curveLeft : protobuf::curveTypeNone;
    }
    if (type != protobuf::PASS_TYPE_CORNERKICK_LONG_PASS) return protobuf::curveTypeNone;
    // Corners swing in.
    return launch.x * launch.z > 0 ? protobuf::curveLeft : protobuf::curveRight;
  }

  void Lob(Vec3 target) {
    const Vec3 way = Flat(target - launch);
    const float range = Distance(target, passer->Position());
    // The clamp holds for both cases. From the ground 15 m takes 1.7 s, and 30 m would take 2.7 s
    // but is cut to 2. From above 1.2 m the ball flies flatter and faster: 15 m would take 0.9 s
    // and is raised to 1.
    const float seconds =
        Clamp(launch.y > kVolleyHeight ? 0.3f + range / 25 : 0.7f + range / 15, 1, 2);
    const protobuf::Enum_CurveBallType curve = LobCurve(way);
    const Vec3 velocity =
        curve == protobuf::curveTypeNone
            ? way / seconds
            : Bend(pass, curve, launch, target, kUsualBend * Length(way), seconds);
    // The lift is worked out apart from the ground speed but for the same `seconds`, so that the
    // ball comes down by `drop` just as it has covered the way.
    const float drop = std::abs(launch.y - rules.ballRadius);

    Strike(WithY(velocity, LiftFor(-drop, gravity, seconds)), seconds);
    MeetAt(Flat(target), protobuf::STOP_BALL_WHILE_STATIC);
    *pass.mutable_vec3_catchcharacterpos() = pass.vec3_ballcatchpos();
  }

  void RollIntoSpace() {
    // Power 20 gives 11 m, and even no power rolls the ball 5 m.
    const float distance = 0.3f * power + 5;
    const Vec3 stop = WithY(launch + direction * distance, rules.ballRadius);
    const float seconds = TimeToRollOut(distance);
    Strike(GameCommonTool::GetLaunchPassVelocity(launch, stop, seconds, seconds, type), seconds);
    // Nobody is meant to receive this ball, so the catch is recorded as failed, one metre before
    // the stop. That metre holds only if `direction` has length 1.
    MeetAt(stop - direction, protobuf::STOP_BALL_FAIL);
    StopAt(stop);
    if (IsDeveloperBuild()) {
      VormDebug::Log("stopPoint:{} catchBall:{}  passDirec:{}  passDistance{}", ForLog(stop),
                     ForLog(stop - direction), ForLog(direction), distance);
    }
  }

  // The longer, the farther ahead the receiver is and the nearer to goal.
  float RunLength() const {
    const float goalX = receiver->ts_offenseGoal->Position().x;
    const float toGoal = std::abs(goalX - receiver->Position().x);
    // A receiver 16 m away asks for 8 m. He gets 5 if he is no nearer to goal than the passer, all
    // 8 if he is nearer and within 30 m of goal, and 7 otherwise.
    const float wanted = 0.5f * FlatDistance(launch, receiver->Position());
    if (toGoal >= std::abs(goalX - passer->Position().x)) return Clamp(wanted, 2, 5);
    return toGoal < 30 ? Clamp(wanted, 4, 10) : Clamp(wanted, 2, 7);
  }

  // Counts on the pitch being centred on the origin. A point over the line goes 1 m inside it,
  // while one already inside stays where it is: on a length of 100, 51 becomes 49 but 49.8 is
  // kept.
  static Vec3 KeptOnPitch(Vec3 point) {
    const auto within = [](float value, float size) {
      return std::abs(value) > size / 2 ? Sign(value) * (size / 2 - 1) : value;
    };
    const SoccerField& field = SoccerField::Instance();
    return {within(point.x, field.f_fieldLength), point.y, within(point.z, field.f_fieldWidth)};
  }

  void RollIntoRun() {
    constexpr float kAhead = 0.1f;  // of the runner's feet
    const Vec3 start = receiver->Position();
    const float run = RunLength();
    Vec3 facing = AttackDirection(receiver);
    // The pitch limit applies to the runner's spot; the small step from his feet to the ball is
    // added afterwards.
    const Vec3 planned = KeptOnPitch(start + facing * run) + kAhead * facing;
    const Vec3 met =
        BallBase::GetNewCatchPointForThroughPass(passer, receiver, launch, planned, direction, run);
    ShowRunSteering(planned, met);
    // A steered point changes the way he runs, and with it his facing and the spot just short of
    // the ball where he stands.
    if (!Near(met, planned)) facing = FlatDirection(start, met);
    const Vec3 stand = met - kAhead * facing;
    StandAt(stand, facing);

    // Struck to arrive with the runner.
    const float distance = FlatDistance(launch, met);
    const Vec3 heading = FlatDirection(launch, met);
    const float runTime =
        Distance(stand, start) / receiver->actorAbility->GetTargetSpeedForWithoutBall(true, 0);
    // Solves distance = v * t - a * t² / 2 for v. If the deceleration were 4, covering 20 m in 2 s
    // would need 10 + 4 = 14 m/s.
    const float timedSpeed = distance / runTime + 0.5f * rules.rollDeceleration * runTime;
    float speed = std::min(timedSpeed, kFastestThroughBall);
    MeetAt(met, protobuf::STOP_BALL_WHILE_MOVING);
    // A ball at the limited speed would lie still before the runner comes, perhaps short of him,
    // so the limit is dropped. With a deceleration of 4, 40 m and a run of 4 s, 15 m/s rolls only
    // 28 m and rests after 3.75 s; the timed 18 m/s rolls 40.5 m.
    if (runTime > speed / rules.rollDeceleration) {
      speed = timedSpeed;
      StopAt(met + heading * distance);
    } else {
      const float rolled = Square(speed) / (2 * rules.rollDeceleration);
      const Vec3 stop = launch + heading * rolled;
      if (IsDeveloperBuild()) {
        VormDebug::Log(
            "{} launchPoint:  {} distance{}  distanceBallToCatchPlayer{}  speedPass{}  "
            "timePlayerRunToCatchPoint{}  allDistancePass{}  catchBallBallPoint{}  ballStopPoint{}",
            protobuf::Enum_PassType_Name(type), ForLog(launch), run, FlatDistance(launch, start),
            speed, runTime, rolled, ForLog(met), ForLog(stop));
      }
      // Only the speed limit can leave the ball short, as the timed speed is enough to reach
      // `met`. The runner then collects it where it rests, and this call replaces the meeting
      // point set above.
      if (rolled < distance) MeetAt(stop, protobuf::STOP_BALL_WHILE_STATIC);
      StopAt(stop);
    }
    const float seconds = speed / rules.rollDeceleration;
    // The lift grows with the rolling time: 3.5 s gives 4.2 m/s, or 1.75 m/s when the ball is
    // struck from above 1.5 m.
    Strike(WithY(heading * speed, (launch.y > kHeaderHeight ? 0.5f : 1.2f) * seconds), seconds);
  }

  // Played a little ahead of him, unless an opponent would get there first.
  void RollToFeet() {
    const Vec3 start = receiver->Position();
    Vec3 planned = start + 2.f * passer->ts_defenceGoal->Forward();
    // One opponent nearer to that point than the receiver is enough to move it to 1 m from him on
    // the passer's side.
    if (BallBase::IsCanStealByOpponent(planned, receiver->aiPlayer)) {
      planned = start + FlatDirection(start, passer->Position());
    }
    const Vec3 met = BallMoveLine::GetNewCatchPointForShotPass(passer, receiver, launch, planned);
    const Vec3 facing = FlatDirection(start, met);
    // He stops 0.3 m short of the ball, on the side he comes from.
    StandAt(met - 0.3f * facing, facing);

    const float distance = Distance(launch, met);
    // Aimed to die at `met`, the ball would crawl over the last metres; the overrun brings it
    // there still moving.
    const float rolled = distance + kOverrunToFeet;
    const float seconds = TimeToRollOut(rolled);
    // The deceleration stands in for gravity, and deceleration * `seconds` is the speed that just
    // uses up the whole roll. With a deceleration of 4 and 12 m to go, the roll is 18 m, takes 3 s
    // and starts at 12 m/s, and the ball passes `met` after about 1.27 s.
    const float arrival = CommonTool::GetTimeForGravityDrop(
        distance, rules.rollDeceleration * seconds, -rules.rollDeceleration);
    const float runTime =
        Distance(start, met) / receiver->actorAbility->f_speed_runWithoutBallSpintMax;
    // The pass is struck the same way either way; only the recorded outcome changes. He fails when
    // the ball beats him to the point at his full sprint, or leaves him no more than 0.2 s.
    const bool isTooQuick = arrival <= kQuickestControl || arrival < runTime;

    Strike(GameCommonTool::GetLaunchPassVelocity(launch, met, seconds, arrival, type), seconds);
    MeetAt(met, isTooQuick ? protobuf::STOP_BALL_FAIL : protobuf::STOP_BALL_WHILE_MOVING);
    StopAt(WithY(launch + Normalized(met - launch) * rolled, rules.ballRadius));
  }

  // From distance = a * t² / 2, which holds for a ball that slows evenly to rest.
  float TimeToRollOut(float distance) const {
    return std::sqrt(2 * distance / rules.rollDeceleration);
  }
  void Strike(Vec3 velocity, float seconds) {
    *pass.mutable_launchvelocity() = ToVector3EX(velocity);
    pass.set_f_ballmovetime(seconds);
  }
  // A second call overwrites the first, which RollIntoRun relies on.
  void MeetAt(Vec3 point, protobuf::Enum_CatchBallType how) {
    *pass.mutable_vec3_ballcatchpos() = ToVector3EX(point);
    pass.set_catchballtype(how);
  }
  void StandAt(Vec3 point, Vec3 facing) {
    *pass.mutable_vec3_catchcharacterpos() = ToVector3EX(point);
    pass.set_f_catchcharacterangle(YawOf(facing));
  }
  void StopAt(Vec3 point) { *pass.mutable_v3_balltargetpos() = ToVector3EX(point); }

  // The caller's record, filled in place; the planner must not outlive it.
  protobuf::TransferDataPass& pass;
  const FlightRules& rules;
  const float gravity;
  const PassBallInfo& action;
  const Player passer;
  // Null means that the ball goes by direction and power alone. HoistIfOutOfRange and the caller
  // may both clear it.
  Player receiver;
  protobuf::Enum_PassType type;
  const Vec3 launch;
  // Expected to have length 1, since it is multiplied by metres.
  Vec3 direction;
  float power;
};

}  // namespace

// Settles the action, type and receiver first, then writes the fields that all passes share, and
// last lets one planner method add the velocity, time and meeting point.
Shared<protobuf::TransferDataPass> BallBase::GetPassTransferData(
    Player passPlayer, Player catchPlayer, int& actionID, protobuf::Enum_PassType passType,
    Vec3 launchPoint, Vec3 passDirec, float passPower, std::optional<Vec3> target) const {
  if (!ShopDatas::DicPassBall().contains(actionID)) {
    VormDebug::LogError("错误的ID：{}", actionID);
    // The caller's variable changes too, so he goes on with the action that was planned. The
    // fallback must be in the table, as it is looked up below without another check.
    actionID = kFallbackActionID;
  }
  const auto pass = MakeShared<protobuf::TransferDataPass>();
  PassPlanner planner{.pass = *pass,
                      .rules = Rules(),
                      .gravity = f_grativyY,
                      .action = ShopDatas::DicPassBall().at(actionID),
                      .passer = passPlayer,
                      .receiver = catchPlayer,
                      .type = passType,
                      .launch = launchPoint,
                      .direction = passDirec,
                      .power = passPower};
  // Has to come before the type and receiver are read below, since it may change both.
  planner.HoistIfOutOfRange();
  // Only for the player controlled on this device; for others a receiver stays the target of the
  // same lobs.
  if (passPlayer->controlState == ENUM_PLAYER_CONTROL_STATE::Local && IsAimedByHand(planner.type)) {
    planner.receiver = nullptr;
  }

  const bool isLofted = GameCommonTool::IsLoftedPass(planner.type);
  pass->set_passtype(planner.type);
  pass->set_ballstate(isLofted ? protobuf::idleEX : protobuf::passAir);
  pass->set_l_passplayerid(passPlayer->playerID);
  // An id of 0 records that nobody is meant to receive the ball.
  pass->set_l_catchplayerid(planner.receiver ? planner.receiver->playerID : 0);
  // He faces the ball from where he stands, which need not be the direction of the pass.
  pass->set_f_passcharacterangle(YawOf(Flat(launchPoint - passPlayer->Position())));
  *pass->mutable_vec3_ballpasspos() = ToVector3EX(launchPoint);
  *pass->mutable_curveradium() = ToVector3EX(kZero);

  if (isLofted) {
    // A given target is taken exactly, without the random miss. Ground passes ignore it.
    planner.Lob(target ? *target : planner.LobTarget());
  } else if (!planner.receiver) {
    planner.RollIntoSpace();
  } else if (planner.type == protobuf::PASS_TYPE_THROUGH_SHORT_PASS) {
    planner.RollIntoRun();
  } else {
    planner.RollToFeet();
  }
  return pass;
}

Vec3 BallBase::GetNewCatchPointForThroughPass(Player passPlayer, Player catchPlayer,
                                              Vec3 launchPoint, Vec3 preCatchPoint, Vec3 passDirec,
                                              float runDistance) {
  // A zero direction cannot be normalized into a line, so the passer's facing takes its place.
  const Vec3 aim = Near(passDirec, kZero) ? passPlayer->Forward() : passDirec;
  const Vec3 steered = PassLane::Between(passPlayer, catchPlayer, launchPoint, preCatchPoint)
                           .SteerIntoRun(runDistance, aim);
  return steered;
}

Vec3 BallMoveLine::GetNewCatchPointForShotPass(Player passPlayer, Player catchPlayer,
                                               Vec3 launchPoint, Vec3 preCatchPoint) {
  const Vec3 steered =
      PassLane::Between(passPlayer, catchPlayer, launchPoint, preCatchPoint).SteerToFeet();
  ShowSteering(preCatchPoint, steered);
  return steered;
}

bool BallBase::IsCanStealByOpponent(Vec3 ballPos, Ref<AIPlayerBase> catchPlayer) {
  const auto distanceOf = [ballPos](const Ref<AIPlayerBase>& player) {
    return FlatDistance(player->m_transform->Position(), ballPos);
  };
  // He must be strictly nearer; on a tie the receiver keeps the ball. Every opponent counts here,
  // even one whose current action keeps him out of PassLane.
  return std::ranges::any_of(
      catchPlayer->opponentTeam->listMyTeamPlayer,
      [&](const auto& opponent) { return distanceOf(opponent) < distanceOf(catchPlayer); });
}

}  // namespace soccer
