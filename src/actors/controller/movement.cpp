// Move orders: building them on the device that drives the player, and carrying them out on all.

#include "actors/actor_ability.h"
#include "actors/controller/common.h"
#include "actors/hud/hud_player_cursor.h"
#include "actors/player_move_target.h"
#include "gamedata/const_value.h"
#include "match/pitch/soccer_field.h"
#include "proto/match_flow.pb.h"

namespace soccer {

using namespace controller;
using protobuf::MoveTargetData;

namespace {

// Caps the speed that ChangeMoveTargetEX works out from distance and time, so a player who has
// fallen far behind his order does not dash to catch up.
constexpr float kTopSpeed = 15;           // m/s
constexpr float kRunOrderTime = 0.5f;     // seconds that a run order looks ahead
constexpr float kStopOrderTime = 0.05f;   // and a stop order
// Shorter than kRunOrderTime, so a steady run is renewed at 0.3 s, before the 0.5 s covered by the
// previous order has run out.
constexpr float kOrderInterval = 0.3f;    // seconds between orders that say the same
constexpr float kSwerve = 0.2f;           // a change of direction, per axis, that is sent at once
constexpr float kOnTarget = 0.2f;         // metres
constexpr float kAIArrival = 0.5f;        // metres
constexpr float kLooseBallPull = 5;       // metres within which the user homes in on a resting ball
constexpr float kSplitStepTolerance = 5;  // degrees

// A player without an AI reads as None, which lets the state tests below skip a null check of
// their own.
AIStateKey AIStateOf(const Actor& player) {
  return player.aiPlayer ? player.aiPlayer->currentStateKey : AIStateKey::None;
}

bool IsPlayingFirstTouch(const Actor& player) {
  return IsOneOf(AIStateOf(player), AIStateKey::P_一脚触球停球, AIStateKey::P_一脚触球传球,
                 AIStateKey::P_一脚触球射门);
}

// While one of these states lasts, ChangeMoveTargetEX drops orders that are not forced, so a late
// move order cannot pull the player out of the action.
bool AIHasHimOnRails(const Actor& player) {
  return IsPlayingFirstTouch(player) ||
         IsOneOf(AIStateOf(player), AIStateKey::P_一脚触球挡射门, AIStateKey::P_守门员检测准备扑球,
                 AIStateKey::P_进球庆祝);
}

// Step-by-step and keeper moves have fixed speeds and ignore the wanted one. For other moves a
// wanted speed of 0 means that none was given, and the player's ability decides.
float SpeedFor(const Actor& player, int moveType, bool isSprint, float wanted) {
  if (moveType == kMoveTypeStepByStep) return ConstValue::Instance().f_speedWithoutBallStepByStep;
  if (moveType == kMoveTypeKeeper) return ConstValue::Instance().f_speedWithoutBallGK;
  return wanted != 0 ? wanted
                     : player.actorAbility->GetTargetSpeedForWithoutBall(isSprint, kMoveTypeNormal);
}

// The user's player runs straight at a resting ball that is near and not behind him.
Vec3 SteerToLooseBall(const Actor& player, Vec3 direction) {
  // The given direction stands during free kicks, while the ball is not idle, and when the AI
  // decides this player's moves.
  if (MatchManager::IsFreeKickMatch() || player.ballBase->BallState != protobuf::idle ||
      (player.aiPlayer && player.aiPlayer->aiMoveInfo.isControlByAI)) {
    return direction;
  }
  const Vec3 ball = Flat(player.ballBase->GetObject().Position());
  const Vec3 toBall = FlatDirection(player.Position(), ball);
  const bool isNear = SqrLength(ball - player.Position()) < Square(kLooseBallPull);
  // A dot product of -0.35 is an angle of about 110 degrees, so a ball slightly behind his
  // shoulder still draws him, and one at his back does not.
  return isNear && Dot(player.Forward(), toBall) > -0.35f ? toBall : direction;
}

// Compares each axis by itself: turning from (1, 0) to a heading 12 degrees off changes z by about
// 0.21, which is enough. Without an earlier order that has a facing it answers false, and the
// order waits for the ordinary interval.
bool DiffersFrom(const Shared<MoveTargetData>& last, Vec3 direction, bool isSprint) {
  if (!last || !last->has_forward()) return false;
  return std::abs(last->forward().x() - direction.x) > kSwerve ||
         std::abs(last->forward().z() - direction.z) > kSwerve || last->issprint() != isSprint;
}

}  // namespace

void Actor::PlayChangeMoveTarget(int action, Shared<MoveTargetData> order) {
  ChangeMoveTargetEX(action, order, false);
}

// Carries out a move order on this device. It stores the order, moves the target marker, derives
// the speed and sets the animator to match. isForce gets past the AI states that otherwise hold
// the player, but not past the wait for kick-off.
void Actor::ChangeMoveTargetEX(int, const Shared<MoveTargetData>& order, bool isForce) {
  const ENUM_MATCH_STATE matchState = Match().matchState;
  if (matchState == ENUM_MATCH_STATE::waitting_kickOff) return;
  if (!isForce && AIHasHimOnRails(*this)) return;

  // The record is shared, not copied, so the edits made to the order further down show in
  // currentMoveData as well.
  currentMoveData = order;
  // During the rest every order is turned into a stop. The zero time also makes the speed below
  // come out as 0.
  if (matchState == ENUM_MATCH_STATE::restAfterTimeOut) {
    order->set_moveactionid(kMoveActionStop);
    order->set_movetime(0);
  }
  vec3_deltaPosFromNetWork = Position() - ToVector3(order->currentpos());
  if (order->changedirectionid() > 0) changeDirectionMoveData = order;

  animator->SetBool(Key::IsSprint, order->issprint());
  if (order->issprint() && controlState == Control::Local) Call(Match().OnSpintEvent, this);
  SetMoveOrIdleActionType(order->movetypeid());

  SetMoveTsTargetPos(order->targetpos(), order->has_forward() ? &order->forward() : nullptr);
  if (controlState == Control::Network) playerCursor->SetMoveArrow(ts_target->Forward());
  // Read after the marker has been given its new position, since the speed depends on it. With 3 m
  // to go in 0.5 s he runs at 6 m/s, while 10 m would give 20 and is cut to 15. A time of 0 is
  // caught before the division.
  const float distance = Distance(ts_target->Position(), Position());
  f_realMoveSpeed = order->movetime() == 0 ? 0 : Clamp(distance / order->movetime(), 0, kTopSpeed);

  // A start that arrives while he is starting already is only a turn.
  if (order->changedirectionid() >= kStartRunDirectionOffset &&
      currentActionName == ENUM_ANIM::drible_startRun) {
    // Taking the offset away leaves the plain turn: an id of kStartRunDirectionOffset + 2 becomes
    // 2.
    order->set_changedirectionid(order->changedirectionid() - kStartRunDirectionOffset);
  }
  SetChangeDirection(order->changedirectionid());

  const bool isMoving = order->moveactionid() != kMoveActionStop;
  moveTarget->SetIsMove(isMoving);
  animator->SetFloat(Key::RunSpeed, order->f_animrate());
  SetRun(isMoving);
  SetIdleState(!isMoving);
}

// Turns a wish to move into an order on the bus. It settles the direction and speed, chooses
// between a stop and a run, and holds back runs that repeat the last one too soon. A zero target
// means that the caller names none.
void Actor::OnSendWithoutBallMoveMessage(Vec3 direction, int moveType, bool isSprint, Vec3 target,
                                         float speed) {
  // Poison reverses the direction before the pull towards a loose ball is applied, and that pull
  // can replace the direction altogether.
  if (isCurrentPropPoison && !IsPlayingFirstTouch(*this)) direction = -direction;
  // With no direction and no run in progress there is nothing to stop.
  if (Near(direction, kZero) && !animator->GetBool(Key::Run)) return;

  speed = SpeedFor(*this, moveType, isSprint, speed);
  // A zero direction skips the steering, which could otherwise turn a wish to stand still into a
  // run at the ball.
  if (!Near(direction, kZero)) direction = SteerToLooseBall(*this, direction);
  const bool hasTarget = !Near(target, kZero);
  if (Near(direction, kZero) || (hasTarget && Distance(target, Position()) < kOnTarget)) {
    return SendStopOrder(moveType, isSprint, speed);
  }

  // Without a target he aims half a second ahead: at 6 m/s that is 3 m in front of him.
  if (!hasTarget) target = Position() + direction * speed * kRunOrderTime;
  playerCursor->SetMoveArrow(direction);
  if (moveType == kMoveTypeKeeper && controlState == Control::Local) {
    KeepInFrontOfGoal(direction, target);
  }

  const bool isStepping = moveType == kMoveTypeStepByStep;
  // Step-by-step moves are never news, so they keep to the interval even when the direction
  // changes.
  const bool isNews = !isStepping && DiffersFrom(lastMoveDada, direction, isSprint);
  if (!isNews && !CheckCanSendMoveMessage(kOrderInterval)) return;
  // The clock restarts only when an order really goes out. Doing it before the interval test would
  // put off the next order each time one was held back.
  SetSendMoveMessageTime();
  // A stepping player faces where the AI wants him to look, not where he travels, so this move
  // type needs an aiPlayer.
  Bus::SendCommondMove(this, kMoveActionRun, 0, moveType, true, isSprint, Position(), target,
                       isStepping ? aiPlayer->aiMoveInfo.vec3_faceForward : direction,
                       kRunOrderTime, 1);
}

void Actor::SendStopOrder(int moveType, bool isSprint, float speed) {
  playerCursor->SetMoveArrow(kZero);
  // One stop is enough: nothing is sent when there is no last order or when the last one was
  // already a stop.
  if (!lastMoveDada || lastMoveDada->moveactionid() == kMoveActionStop) return;
  // In a normal move he travels the way he faces. Other types may move sideways or backwards, so
  // their heading is taken from the target. At 6 m/s the stop lies 0.3 m further along it.
  const Vec3 heading =
      moveType == kMoveTypeNormal ? Forward() : FlatDirection(Position(), ts_target->Position());
  Bus::SendCommondMove(this, kMoveActionStop, 0, moveType, true, isSprint, Position(),
                       Position() + heading * speed * kStopOrderTime, Forward(), kStopOrderTime, 1);
}

// The user's keeper stays between the posts, from 0.3 to 1 m off his line.
void Actor::KeepInFrontOfGoal(Vec3& direction, Vec3& target) const {
  const Vec3 at = Position();
  // Leaves half a metre inside each post, with z measured from the middle of the goal.
  const float reach = SoccerField::Instance().f_goalWidth - 0.5f;
  // Only movement further outwards is cancelled, so a keeper at the edge can still turn back.
  if ((direction.z > 0 && at.z >= reach) || (direction.z < 0 && at.z <= -reach)) direction.z = 0;
  target.z = Clamp(target.z, -reach, reach);

  const float goal = ts_defenceGoal->Position().x;
  // The band lies on the pitch side of the line at either end: a goal at x = 50 gives 49 to 49.7,
  // and one at x = -50 gives -49.7 to -49.
  const float minX = goal > 0 ? goal - 1 : goal + 0.3f;
  const float maxX = goal > 0 ? goal - 0.3f : goal + 1;
  if ((direction.x > 0 && at.x >= maxX) || (direction.x < 0 && at.x <= minX)) {
    target.x = Clamp(target.x, minX, maxX);
    direction.x = 0;
  }
}

// Passes on the AI's wish as an order, provided that the AI controls the movement and is not in
// the middle of a one-touch stop.
void Actor::OnAIAutoIdleMoveWithoutBall() {
  if (!aiPlayer || aiPlayer->currentStateKey == AIStateKey::P_一脚触球停球) return;
  AIMoveInfo& wish = aiPlayer->aiMoveInfo;
  if (!wish.isControlByAI) return;

  vec3TmpMove = kZero;
  if (wish.isRun) {
    // This is a squared distance, so it is compared with 0.25 for an arrival within 0.5 m, and the
    // test against 1 further down means 1 m. Arriving also clears isRun in the AI's own wish.
    f_tmpDistance = SqrLength(wish.vec3_moveTarget - Position());
    wish.isRun = f_tmpDistance > Square(kAIArrival);
    if (wish.isRun) vec3TmpMove = FlatDirection(Position(), wish.vec3_moveTarget);
  }

  // A player who waits for the ball on the spot is turned towards it first. The turn goes out in
  // place of a move order.
  if (wish.isSplitStepForStopBall && Near(vec3TmpMove, kZero)) {
    // The facing last ordered counts before the one the body shows, so a turn that is still being
    // played is not sent again.
    const bool hasFacing = currentMoveData && currentMoveData->has_forward();
    const float yaw = YawOf(hasFacing ? ToVector3(currentMoveData->forward()) : Forward());
    const float wanted = YawOf(wish.vec3_faceForward);
    // DeltaAngle goes the short way round: 359 and 2 degrees are 3 apart, which is within the
    // tolerance.
    if (std::abs(engine::DeltaAngle(yaw, wanted)) > kSplitStepTolerance) {
      return Bus::SendCommondTurn(this, 0, wish.vec3_moveTarget, {0, wanted, 0}, kMoveTypeNormal);
    }
  }

  // The exact target is given only when he is near it. Further away kZero lets the order look
  // ahead along the direction instead.
  OnSendWithoutBallMoveMessage(
      vec3TmpMove, wish.isSplitStepForStopBall ? kMoveTypeStepByStep : wish.iMoveType,
      wish.isSprint, f_tmpDistance < 1 ? wish.vec3_moveTarget : kZero, wish.fmoveSpeed);
}

// The three set-piece states count for whoever is in them. Otherwise it must be a goalkeeper who
// is not moving to receive and is within 1 m of his target.
bool Actor::CheckIsGoalKeeperWithoutBallMove() const {
  if (!aiPlayer) return false;
  const AIStateKey state = aiPlayer->currentStateKey;
  if (IsOneOf(state, AIStateKey::P_守门员扑任意球, AIStateKey::P_防守任意球,
              AIStateKey::P_设人墙)) {
    return true;
  }
  return aiPlayer->IsGoalKeeper() && state != AIStateKey::P_接球移动 &&
         SqrLength(aiPlayer->aiMoveInfo.vec3_moveTarget - Position()) <= 1;
}

// Callers write into both records straight afterwards, so neither may be null.
void Actor::EnsureMoveOrders() {
  if (!currentMoveData) currentMoveData = MakeShared<MoveTargetData>();
  if (!lastMoveDada) lastMoveDada = MakeShared<MoveTargetData>();
}

void Actor::CheckTurnAngle(int, Shared<protobuf::TurnAngleData> turn) {
  if (isWaittingForCatchBall || !ts_target) return;
  SetMoveTsTargetPos(ToVector3(turn->pos()));
  // The angles have to be set before the marker's forward is read below, because that forward
  // becomes the facing recorded in the current order.
  ts_target->SetEulerAngles(ToVector3(turn->turnangle()));
  EnsureMoveOrders();
  vec3_currentFaceFoward = ts_target->Forward();
  SetCurrentMoveDataNextForward(vec3_currentFaceFoward);

  // A turn doubles as a clock request, which keeps the devices in step all match.
  if (controlState == Control::Network && MatchManager::IsMasterClientMe()) {
    Bus::SendMasterTime(turn->clientlocaltime().str_mynick());
  }
}

void Actor::PlayerAnimThrowInRotate(int, Shared<protobuf::ThrowInRotate> turn) {
  f_targetDirectionForThrowIn = turn->f_direction();
}

void Actor::SetStopTargetPos(Vec3 position) {
  // With no last order the current one is dropped too, so both records start empty and an order
  // shared with others is not edited.
  if (!lastMoveDada) currentMoveData = nullptr;
  EnsureMoveOrders();
  currentMoveData->set_moveactionid(kMoveActionStop);
  SetMoveTsTargetPos(position);
  *currentMoveData->mutable_targetpos() = ToVector3EX(position);
  *lastMoveDada->mutable_targetpos() = currentMoveData->targetpos();
  moveTarget->SetIsMove(false);
}

void Actor::SetStopTargetPos(Vec3 position, Vec3 forward) {
  ts_target->SetForward(forward);
  SetStopTargetPos(position);
  // Comes after the call above, which may replace currentMoveData with a new record and would lose
  // a facing written earlier.
  SetCurrentMoveDataNextForward(forward);
  *lastMoveDada->mutable_forward() = currentMoveData->forward();
}

void Actor::SetCurrentMoveDataNextForward(Vec3 forward) {
  SetCurrentMoveDataNextForward(ToVector3EX(forward));
}

void Actor::SetCurrentMoveDataNextForward(const protobuf::VECTOR3EX& forward) {
  if (!currentMoveData) currentMoveData = MakeShared<MoveTargetData>();
  *currentMoveData->mutable_forward() = forward;
}

void Actor::SetSendMoveMessageTime() { f_lastTimeSendMoveMessage = Time().Now(); }

// The comparison is strict, and it measures from the last SetSendMoveMessageTime.
bool Actor::CheckCanSendMoveMessage(float delay) const {
  return Time().Now() > f_lastTimeSendMoveMessage + delay;
}

void Actor::SetFoward(Vec3 forward) { GetObject().SetForward(forward); }

}  // namespace soccer
