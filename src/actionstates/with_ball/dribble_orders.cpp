// How the stick, or the AI's direction, becomes the move orders of a player with the ball.

#include <cmath>

#include "actionstates/state_support.h"
#include "actionstates/touch_rules.h"
#include "actionstates/with_ball/with_ball_base.h"

namespace soccer {

using namespace actionstates;

namespace {

// Orders leave only in this part of a clip's cycle.
constexpr float kSteeringOpens = 0.3f;
constexpr float kSteeringCloses = 0.8f;

constexpr float kDebounceTime = 0.15f;  // seconds
constexpr float kTurnTime = 0.8f;       // seconds that a start or a turn is given
constexpr float kCycleTime = 0.5f;      // seconds, of the dribble run
constexpr float kSameDirection = 0.2f;  // in x and in z of a unit vector

constexpr float kKeeperSpeed = 3;             // m/s, with the ball in his hands
constexpr float kKeeperStopTime = 0.2f;       // seconds
constexpr float kKeeperStrideTime = 0.5f;     // seconds
constexpr float kKeeperOrderInterval = 0.3f;  // seconds

// A player who has had no order yet counts as stopped, so no stop is sent to him. When this
// returns false, lastMoveDada is set, and SendStop relies on that.
bool IsStopped(const ZOR_ActorControllerEX& player) {
  return !player.lastMoveDada || player.lastMoveDada->moveactionid() == kMoveActionStop;
}

}  // namespace

void Anim_WithBallBase::OnJoyDribbleMove(InputJoyStickBase& joystick,
                                         bool isGoalKeeperHoldBallMove) {
  if (IsAboutToKick()) return;
  const Vec3 direction = Flat(StickDirection(joystick));
  // The arrow follows the raw stick even when no order may leave. Once steering is open, the
  // snapped direction overwrites it.
  Player().playerCursor->SetMoveArrow(direction);
  if (isGoalKeeperHoldBallMove) return OnSendGoalKeeperHoldBallMoveMessage(direction);
  OnSendWithBallMoveMessage(direction, WantsSprint(joystick), false);
}

void Anim_WithBallBase::OnAIAutoIdleMoveWithBall(bool isGoalKeeperHoldBallMove) {
  if (!actorAI || !AI().aiMoveInfo.isControlByAI) return;
  const AIMoveInfo& wish = AI().aiMoveInfo;
  if (isGoalKeeperHoldBallMove) return OnSendGoalKeeperHoldBallMoveMessage(wish.vec3_faceForward);
  OnSendWithBallMoveMessage(wish.vec3_faceForward, wish.isSprint, true);
}

// stopBall counts as moving: after a trap he goes on with a run or a turn instead of a start, and
// a centred stick still yields a stop.
bool Anim_WithBallBase::IsUnderWay() const {
  using enum ENUM_ANIM;
  return IsOneOf(currentActionName, drible_startRun, drible_run, drible_changeSide, stopBall);
}

void Anim_WithBallBase::OnSendWithBallMoveMessage(Vec3 direction, bool isSprint, bool isAI) {
  // A direction id still set, or a stop, start or turn already sent, shuts steering off, so the
  // same order does not go out on every update.
  if (Anim().GetInteger(Key::ChangeDirectionID) > 0 || isSendStopMoveMessage ||
      isSendChangeDirectionOrStartMessage) {
    return;
  }
  // Only the part after the whole cycles counts: 2.45 gives phase 0.45 and may steer, while 2.9
  // gives 0.9 and has to wait until 3.3.
  const float phase = engine::Repeat(Anim().CurrentState().normalized_time, 1);
  if (phase < kSteeringOpens || phase > kSteeringCloses) return;
  if (IsZero(direction) && !IsUnderWay()) return;

  ZOR_ActorControllerEX& player = Player();
  // Reversed before it is snapped and debounced, so that the arrow, the turn and the order all use
  // the direction he will really take.
  direction =
      CommonTool::GetVectorTo8Direction(player.isCurrentPropPoison ? -direction : direction);
  if (!isAI) direction = Debounced(direction);
  if (IsZero(direction)) return SendStop(isSprint, isAI);

  const Shared<protobuf::MoveTargetData> last = player.lastMoveDada;
  // Without an earlier order there is no heading to turn from, so the turn is 0. SendTurn is
  // therefore reached only when lastMoveDada is set, and may read it unchecked.
  const int turn = last ? DribbleTurn(YawOf(ToVector3(last->forward())), YawOf(direction)) : 0;
  player.playerCursor->SetMoveArrow(direction);

  const bool hasStarted = last && last->changedirectionid() > 360;
  // Three cases are left for a direction that is not zero: a standing player starts, an unchanged
  // heading runs on, and a changed one turns.
  if (!IsUnderWay() && !hasStarted) {
    SendStart(direction, turn, isSprint);
  } else if (turn == 0) {
    SendRunOn(direction, isSprint, phase);
  } else {
    SendTurn(direction, turn, isSprint);
  }
}

// Just after a trap the stick may still be on its way somewhere: until it has settled he keeps the
// direction in which he took the ball.
Vec3 Anim_WithBallBase::Debounced(Vec3 direction) {
  JoystickDirection& memory = Player().inputJoyStickBase->josyStickDirctionData;
  // Outside the window a direction is taken at once. Inside it, each change restarts the clock:
  // with f_lastTime at 10.00, a new direction at 10.10 moves it to 10.10 and the old one is still
  // returned. Held steady, the new one is taken once 10.25 has passed.
  if (Time().Now() - memory.f_lastTime > kDebounceTime) return memory.vec3_oldDirection = direction;
  if (!Near(direction, memory.vec3_newDirection)) {
    memory.vec3_newDirection = direction;
    memory.f_lastTime = Time().Now();
  }
  return memory.vec3_oldDirection;
}

void Anim_WithBallBase::SendStop(bool isSprint, bool isAI) {
  ZOR_ActorControllerEX& player = Player();
  player.playerCursor->SetMoveArrow(kZero);
  if (IsStopped(player)) return;
  if (!isAI) {
    // Cleared so that Debounced, while its window is open, cannot hand back the old direction and
    // set him off again.
    JoystickDirection& memory = player.inputJoyStickBase->josyStickDirctionData;
    memory.vec3_newDirection = memory.vec3_oldDirection = kZero;
  }
  isSendStopMoveMessage = true;
  // The stop lasts as long as its clip. It ends at the spot that the current state left in
  // vec3PosTargetEndThisAnim, facing as in the last order.
  const float seconds = FramesToSeconds(ShopDatas::DicDribbleBall().at(kDribbleStopId).allFrame);
  Bus::SendCommondMove(actorController, kMoveActionStop, 0, kMoveTypeNormal, true, isSprint,
                       player.Position(), vec3PosTargetEndThisAnim,
                       ToVector3(player.lastMoveDada->forward()), seconds, 1);
}

void Anim_WithBallBase::SendStart(Vec3 direction, int turn, bool isSprint) {
  ZOR_ActorControllerEX& player = Player();
  player.SetSendMoveMessageTime();
  player.SetTargetFaceFoward(player.Forward());
  isSendChangeDirectionOrStartMessage = true;
  // Start and target are the same point: the order carries a direction and a time, but no distance
  // of its own.
  Bus::SendCommondMove(actorController, kMoveActionStart, turn, kMoveTypeNormal, true, isSprint,
                       player.Position(), player.Position(), direction, kTurnTime, 1);
}

void Anim_WithBallBase::SendRunOn(Vec3 direction, bool isSprint, float cyclePhase) {
  // One such order a cycle; Anim_DribbleRun::BeginCycle opens the flag again.
  if (isSendMoveForwardMessage) return;
  isSendMoveForwardMessage = true;
  float seconds = kTurnTime;
  // In the run, phase 0.4 gives 0.6 * 0.5 + 0.5 = 0.8 seconds. In other states the time is
  // kTurnTime and targetSpeed stays as it was last set.
  if (currentActionName == ENUM_ANIM::drible_run) {
    const ConstValue& constants = ConstValue::Instance();
    // The distance goes by the pace the animator shows now, whereas isSprint goes out with the
    // order as the wish.
    targetSpeed = Anim().GetBool(Key::IsSprint) ? constants.f_speedWithBallNormalFast
                                                : constants.f_speedWithBallNormalSlow;
    // The rest of this cycle and all of the next.
    seconds = (1 - cyclePhase) * kCycleTime + kCycleTime;
  }
  const ZOR_ActorControllerEX& player = Player();
  Bus::SendCommondMove(actorController, kMoveActionRun, 0, kMoveTypeNormal, true, isSprint,
                       player.Position(), player.Position() + direction * targetSpeed * seconds,
                       direction, seconds,
                       player.actorAbility->GetTargetSpeedRateForWithBall(isSprint));
}

void Anim_WithBallBase::SendTurn(Vec3 direction, int turn, bool isSprint) {
  const ZOR_ActorControllerEX& player = Player();
  const Vec3 change = direction - ToVector3(player.lastMoveDada->forward());
  // Both axes must be close and the sprint unchanged for the order to be dropped. From (0, 1) to
  // (0.71, 0.71) x changes by 0.71, so that turn is sent.
  if (std::abs(change.x) <= kSameDirection && std::abs(change.z) <= kSameDirection &&
      isSprint == player.lastMoveDada->issprint()) {
    return;
  }
  isSendChangeDirectionOrStartMessage = true;
  Bus::SendCommondMove(actorController, kMoveActionRun, turn, kMoveTypeNormal, true, isSprint,
                       player.Position(), player.Position(), direction, kTurnTime, 1);
}

void Anim_WithBallBase::OnSendGoalKeeperHoldBallMoveMessage(Vec3 direction) {
  // A centred stick matters only while he is running; otherwise there is nothing to stop.
  if (IsZero(direction) && !Anim().GetBool(Key::Run)) return;
  ZOR_ActorControllerEX& keeper = Player();
  if (keeper.isCurrentPropPoison) direction = -direction;
  keeper.playerCursor->SetMoveArrow(direction);

  const Vec3 position = keeper.Position();
  if (IsZero(direction)) {
    if (IsStopped(keeper)) return;
    // He comes to rest 3 * 0.2 = 0.6 m further on, towards ts_target, and keeps the way he faces.
    const Vec3 heading = FlatDirection(position, keeper.ts_target->Position());
    Bus::SendCommondMove(actorController, kMoveActionStop, 0, kMoveTypeKeeper, true, false,
                         position, position + heading * kKeeperSpeed * kKeeperStopTime,
                         keeper.Forward(), kKeeperStopTime, 1);
  } else if (keeper.CheckCanSendMoveMessage(kKeeperOrderInterval)) {
    // A stride covers 3 * 0.5 = 1.5 m in 0.5 seconds, but the next order may follow after 0.3, so
    // a held stick renews the stride before it runs out. The direction is neither snapped nor
    // debounced here.
    keeper.SetSendMoveMessageTime();
    Bus::SendCommondMove(actorController, kMoveActionRun, 0, kMoveTypeKeeper, true, false, position,
                         position + direction * kKeeperSpeed * kKeeperStrideTime, direction,
                         kKeeperStrideTime, 1);
  }
}

}  // namespace soccer
