// Going for a ball that nobody has. These run for the user's player too.

#include "ai/player/player_state.h"
#include "ball/ball_log.h"
#include "foundation/tools/vectors.h"
#include "gamedata/const_value.h"
#include "match/tools/scene_tools.h"

namespace soccer::ai {
namespace {

bool IsTestShown() { return VormDebug::IsShown(DebugFilterType::TEST); }

// Whether a player gets to a point of a high ball in time, as JSON.
std::string ForLog(const CheckPlayerMoveBallPointInfo& reach) {
  return fmt::format(
      "{{\"v3_ballTargetPoint\":{},\"vec3_ballSpeedOnTarget\":{},\"f_timePlayerMoveToTarget\":{},"
      "\"f_timeTouchBall\":{},\"f_distancePlayerToTarget\":{},\"isCanCatchBall\":{}}}",
      JsonOf(reach.v3_ballTargetPoint), JsonOf(reach.vec3_ballSpeedOnTarget),
      reach.f_timePlayerMoveToTarget, reach.f_timeTouchBall, reach.f_distancePlayerToTarget,
      reach.isCanCatchBall);
}

// Sprints for where a loose ball is going.
class AIP_ChaseBallMove : public PlayerState {
  static constexpr float kSecondsBetweenPlans = 0.1f;
  static constexpr float kSecondsAhead = 1;

  void OnEnter() override {
    TakeControl();
    playerBase->isForceControlByAI = true;
    if (!playerBase->IsGoalKeeper()) Match().SwitchControl1PlayerByPlayer(Actor());
    GetNewMovePosition();
    if (Animator().GetInteger(Param::MoveOrIdleActionType) == kMoveTypeStepByStep) {
      Actor()->SetMoveOrIdleActionType(kMoveTypeNormal);
    }
  }

  void OnExit() override {
    ReleaseControl();
    playerBase->isForceControlByAI = false;
  }

  void LateUpdate() override {
    if (Now() - f_updateDeltaTime > kSecondsBetweenPlans) GetNewMovePosition();
    MoveIfUnderUser();
  }

  void GetNewMovePosition() {
    f_updateDeltaTime = Now();
    if (IsMovementOff() && !IsUnderUser()) return;
    Order().isControlByAI = true;
    if (playerBase->IsGoalKeeper()) return ComeOffTheLine();

    if (IsBallOut()) {
      Order().isSprint = Order().isRun = false;
      Order().iMoveType = kMoveTypeNormal;
      return;
    }
    CheckLaunchPropThunder();
    if (Ball().BallState == protobuf::idleEX) {
      RunTo(NextLanding(), true);
    } else if (const auto holder = Ball().playerActor) {
      GoTo(holder->isRedTeam == Actor()->isRedTeam ? Key::P_无球进攻移动 : Key::P_防守移动);
      Order().isRun = true;  // he finishes his run before the new state plans another
    } else {
      RunTo(Ball().GetPostionByElapseTime(kSecondsAhead), true);
    }
  }

  static Vec3 NextLanding() {
    const BallJumpInfo& flight = *Ball().ballMoveLine->ballJumpInfo;
    const size_t hop = Ball().currentBallJumpCount;
    return hop < flight.listJumpElement.size()
               ? flight.listJumpElement[hop].onGroundPointInfo.vec3BallPos
               : flight.vec3_stopPoint;
  }

  // A keeper only goes for a ball that he will reach first.
  void ComeOffTheLine() const {
    const Vec3 target = Ball().GetPostionByElapseTime(kSecondsAhead);
    const auto& rival = Opponents().playerClosestToBall;
    if (rival && FlatDistance(PositionOf(rival), target) < FlatDistance(Position(), target)) {
      return GoTo(Key::P_守门员移动到有利位置);
    }
    // In his stance he claims nothing, and with the ball at his feet no run takes him out of it.
    Actor()->SetMoveOrIdleActionType(kMoveTypeNormal);
    RunTo(target, true);
  }

  void CheckLaunchPropThunder() const {
    if (IsUnderAI() && !IsOnUserSide() && TakePlannedLaunch(*ourTeam, protobuf::THUNDER)) {
      Bus::SendCommondLaunchPropBase(Actor(), protobuf::THUNDER);
    }
  }
};

// Finds the first point of a high ball's flight that he can reach, runs there and arms his touch.
class AIP_ChaseHeadBallMove : public PlayerState {
  static constexpr float f_deltaUpdateMoveTime = 0.15f;
  static constexpr float kHeightStep = 0.1f;  // metres between the points tried
  static constexpr float kStandOff = 0.2f;
  // The flight is sampled at his very reach, which comes out a hair above or below.
  static constexpr float kRounding = 0.001f;

  void OnEnter() override {
    playerBase->CleanCatchHightBallInfo();
    isGetMoveTarget = false;
    playerBase->isForceControlByAI = true;
    f_updateDeltaTime = Now();
    Match().SwitchControl1PlayerByPlayer(Actor());
    GetCatchBallPoint();
    playerBase->actionAfterStopBall = {};
    playerBase->actionAfterStopBall.SetActionOneTouchBall(Actor()->playerID,
                                                          EnumActionAfterStopBall::StopBall);
  }

  void OnExit() override { Order().isSplitStepForStopBall = Order().isControlByAI = false; }

  void LateUpdate() override {
    GetMoveTarget();
    UpdateForMove();
    CheckToGetBall_PassOrShoot();
    MoveIfUnderUser();
  }

  float Reach() const {
    const ConstValue& values = ConstValue::Instance();
    return playerBase->IsGoalKeeper() ? values.f_maxGKHightGetBall : values.f_maxHightGetBall;
  }

  CheckPlayerMoveBallPointInfo GetPlayerCanCatchInfo(const SamplePointInfo& point) const {
    const float distance = FlatDistance(Position(), point.vec3BallPos);
    const float runTime = distance / Ability().f_speed_runWithoutBallSpintMiddle;
    const bool isInTime = runTime < point.f_timeBallToPoint - Now();
    GameCommonTool::ShowTestPoint(point.vec3BallPos,
                                  isInTime ? engine::colors::kGreen : engine::colors::kRed, 2,
                                  std::to_string(playerBase->playerID), 0.2f);
    return {point.vec3BallPos, point.vec3BallVelocity,
            Now() + runTime,   point.f_timeBallToPoint,
            distance,          isInTime};
  }

  // The same flight, once the ball has risen (or fallen) by so many metres.
  static SamplePointInfo AfterRising(const SamplePointInfo& from, float rise) {
    const float gravity = Ball().f_grativyY;
    return ballistics::Advance(
        from, gravity, CommonTool::GetTimeForGravityDrop(rise, from.vec3BallVelocity.y, gravity));
  }

  void GetCatchBallPoint() const {
    const auto earliest = FindEarliestPoint();
    if (!earliest || Field().CheckOutSide(earliest->v3_ballTargetPoint)) {
      if (IsTestShown()) {
        VormDebug::Log("{} {}", ForLog(playerBase->samplePointInfoForEarlist),
                       ForLog(playerBase->samplePointInfoForBest));
      }
      return GoTo(Key::P_追球移动);
    }
    playerBase->SetVec3HightBallEarlyiestGetPosAndTime(
        earliest->v3_ballTargetPoint, earliest->vec3_ballSpeedOnTarget,
        earliest->f_timePlayerMoveToTarget, earliest->f_timeTouchBall);

    // A ball that he can meet as it drops into reach, he might also let fall to his feet.
    const SamplePointInfo& first = playerBase->samplePointInfoForEarlist;
    if (first.vec3BallVelocity.y >= 0 || first.vec3BallPos.y < Reach() - kRounding) return;
    const float drop = first.vec3BallPos.y - ConstValue::Instance().f_bestHightGetBall;
    if (const auto best = GetPlayerCanCatchInfo(AfterRising(first, -drop)); best.isCanCatchBall) {
      playerBase->SetVec3HightBallBestPosAndTime(
          best.v3_ballTargetPoint, best.vec3_ballSpeedOnTarget, best.f_timePlayerMoveToTarget,
          best.f_timeTouchBall);
      if (IsTestShown()) {
        VormDebug::Log("{}去最佳得球点{}", playerBase->playerID, ForLog(best));
      }
    }
  }

  std::optional<CheckPlayerMoveBallPointInfo> FindEarliestPoint() const {
    const BallJumpInfo& flight = *Ball().ballMoveLine->ballJumpInfo;
    const auto& hops = flight.listJumpElement;
    if (hops.empty()) VormDebug::LogError("错误球弹跳信息错误:{}", ForLog(flight));

    std::optional<SamplePointInfo> lastCantGetPoint;
    for (const BallJumpElementInfo& hop : hops) {
      for (const SamplePointInfo& point : hop.list_forGetBallPoint) {
        const float height = point.vec3BallPos.y;
        if (height > Reach() + kRounding) continue;
        const CheckPlayerMoveBallPointInfo attempt = GetPlayerCanCatchInfo(point);
        if (!attempt.isCanCatchBall) {
          lastCantGetPoint = point;
        } else if (!lastCantGetPoint || lastCantGetPoint->vec3BallPos.y == height) {
          return attempt;
        } else if (auto between = CheckGetBallInLoop(*lastCantGetPoint, height)) {
          return between;
        }
      }
    }
    return std::nullopt;
  }

  // Follows the flight from a point that he misses towards the height of one that he makes.
  std::optional<CheckPlayerMoveBallPointInfo> CheckGetBallInLoop(SamplePointInfo& missed,
                                                                 float height) const {
    const int stepCount = ToInt(10 * std::abs(height - missed.vec3BallPos.y));
    VormDebug::Log("CheckGetBallInLoop{} {} {}", stepCount, height, missed.vec3BallPos.y);
    for (int steps = stepCount; steps > 0; --steps) {
      const SamplePointInfo next =
          AfterRising(missed, missed.vec3BallVelocity.y > 0 ? kHeightStep : -kHeightStep);
      if (auto attempt = GetPlayerCanCatchInfo(next); attempt.isCanCatchBall) return attempt;
      missed = next;
    }
    return std::nullopt;
  }

  // He waits for the comfortable point only if no opponent gets to the ball before then.
  bool CanWaitForBestPoint() const {
    const SamplePointInfo& best = playerBase->samplePointInfoForBest;
    const auto& rival = Opponents().playerClosestToBall;
    if (best.f_timeBallToPoint == 0 || Field().CheckOutSide(best.vec3BallPos) || !rival) {
      return false;
    }
    const float rivalTime = rival->samplePointInfoForEarlist.f_timeBallToPoint;
    return rivalTime == 0 || rivalTime > best.f_timeBallToPoint;
  }

  // Not on entry: the opponent may not have planned his own run by then.
  void GetMoveTarget() {
    if (isGetMoveTarget || !IsFree(*Actor())) return;
    isGetMoveTarget = true;

    const bool waits = CanWaitForBestPoint();
    playerBase->SetCatchHightBallType(waits ? EnumCatchHighBall::CatchWhenBest
                                            : EnumCatchHighBall::CatchWhenEarly);
    const SamplePointInfo& point =
        waits ? playerBase->samplePointInfoForBest : playerBase->samplePointInfoForEarlist;
    vec3PreBallPos = point.vec3BallPos;
    f_touchBallRealTime = point.f_timeBallToPoint;
    vec3RunForward = FlatDirection(Position(), vec3PreBallPos);
    vec3ToTarget = Flat(vec3PreBallPos) - kStandOff * vec3RunForward;
    VormDebug::LogError(
        "{} 最后追球点RunSprint  vec3PreBallPos：({}, {}, {})  vec3ToTarget:({}, {}, {})",
        playerBase->playerID, vec3PreBallPos.x, vec3PreBallPos.y, vec3PreBallPos.z, vec3ToTarget.x,
        vec3ToTarget.y, vec3ToTarget.z);
  }

  void UpdateForMove() {
    if (Now() - f_updateDeltaTime < f_deltaUpdateMoveTime) return;
    f_updateDeltaTime = Now();

    AIMoveInfo& order = Order();
    if (!std::exchange(order.isControlByAI, true)) return;
    order.iMoveType = kMoveTypeNormal;
    if (IsBallOut()) {
      order.isSprint = order.isRun = false;
    } else if (isGetMoveTarget) {
      playerBase->SetMoveAIMoveTarget(vec3ToTarget);
      order.vec3_faceForward = vec3RunForward;
      order.fmoveSpeed = Ability().f_speed_runWithoutBallSpintMin;
      order.isSprint = order.isRun = true;
    }
  }

  bool MayArmTouch() const {
    using enum ENUM_MATCH_STATE;
    const float armTime =
        f_touchBallRealTime - ConstValue::Instance().f_preGetBallHightBallDeltaTime;
    const bool letsItGoOut =
        WasLastTouchedBy(!Actor()->isRedTeam) && Field().CheckOutSide(vec3PreBallPos);
    return isGetMoveTarget && Now() >= armTime && !letsItGoOut &&
           Actor()->actionAfterGetBall == EENUM_AFTER_GET_BALL::None &&
           !IsOneOf(Match().matchState, restAfterTimeOut, celebrate_goal, finishMatch) &&
           !Ball().isPreGetByPlayer && CanPlayBall(playerBase) && !IsBallOut();
  }

  void CheckToGetBall_PassOrShoot() const {
    if (!MayArmTouch()) return;
    Actor()->SetPreGetBallPointAndTime(vec3PreBallPos, f_touchBallRealTime, false);
    if (HitsFrameBefore(f_touchBallRealTime)) return GoTo(Key::P_追球移动);
    Actor()->SetActionAfterGetBall(EENUM_AFTER_GET_BALL::canSendHighBall);
    VormDebug::LogError(
        "   f_sendCheckTime{}",
        f_touchBallRealTime - ConstValue::Instance().f_preGetBallHightBallDeltaTime);
  }

  bool isGetMoveTarget = false;  // the fields below are about this ball, not the last one
  Vec3 vec3PreBallPos;           // where he meets it
  float f_touchBallRealTime = 0;
  Vec3 vec3ToTarget;  // where he stands for that
  Vec3 vec3RunForward;
};

}  // namespace

void AddChaseStates(AIPlayerBase& player) {
  Register<AIP_ChaseBallMove>(player, Key::P_追球移动);
  Register<AIP_ChaseHeadBallMove>(player, Key::P_争抢高空球);
}

}  // namespace soccer::ai
