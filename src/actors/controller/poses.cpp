// The animator's parameters, and the commands that only change a player's pose.

#include "actors/commands/payload.h"
#include "actors/controller/common.h"
#include "ball/weapon_base.h"
#include "engine/scene/tween.h"
#include "foundation/audio_key.h"
#include "proto/contact.pb.h"

namespace soccer {

using namespace controller;

namespace {

// Null when the scene has no object of that name, and also when the object is no weapon, so
// callers have a single case to test.
Ref<weaponBase> FindWeapon(const std::string& name) {
  const Ref<Object> object = Object::FindInScene(name);
  return object ? object->GetComponent<weaponBase>() : nullptr;
}

}  // namespace

void Actor::SetAnimSpeed(float speed) { animator->speed = speed; }
void Actor::SetIdleState(bool isIdle) { animator->SetBool(Key::Idle, isIdle); }
void Actor::SetRun(bool isRun) { animator->SetBool(Key::Run, isRun); }
void Actor::SetDribbleSide(bool isLeft) { animator->SetBool(Key::LeftSide, isLeft); }
void Actor::SetDelayForPass(bool isDelay) { animator->SetBool(Key::IsDelayForPass, isDelay); }
void Actor::SetSubActionID(int id) {
  if (IsDeveloperBuild()) VormDebug::Log("{}  SetSubActionID  id: {}", playerID, id);
  animator->SetInteger(Key::SubActionType, id);
}
void Actor::SetActionType(int actionID) { animator->SetInteger(Key::ActionType, actionID); }
void Actor::SetStopBallType(int type) {
  if (IsDeveloperBuild()) VormDebug::Log("{}  SetStopBallType:{}", playerID, type);
  animator->SetInteger(Key::StopActionType, type);
}

void Actor::SetMoveOrIdleActionType(int type) {
  animator->SetInteger(Key::MoveOrIdleActionType, type);
}

// An id of -1 means no change of direction, and the animator keeps the value it has.
void Actor::SetChangeDirection(int id) {
  if (id != -1) animator->SetInteger(Key::ChangeDirectionID, id);
}

// Run and Idle are set as a pair, as in the other methods here that start or end a run, so that
// the animator does not see both at once for long.
void Actor::PlayAnimDribbleRun() {
  SetRun(true);
  SetIdleState(false);
  animator->SetBool(Key::HoldBall, false);
}

void Actor::PlayAnimDribbleRun(bool isLeft) {
  PlayAnimDribbleRun();
  SetDribbleSide(isLeft);
}

void Actor::PlayAnimDibbleIdle() {
  SetRun(false);
  SetIdleState(true);
}

void Actor::PlayAnim_MoveWithoutBall() {
  // A player already running is left wholly alone, PickControl included.
  if (animator->GetBool(Key::Run)) return;
  SetIdleState(false);
  animator->SetBool(Key::PickControl, false);
  SetRun(true);
}

void Actor::PlayAnim_IdleWithoutBall(int idleType) {
  // Returns early only if he is idle with this very type, so a change of idle type still gets
  // through.
  if (animator->GetBool(Key::Idle) && animator->GetInteger(Key::ActionType) == idleType) return;
  SetIdleState(true);
  SetRun(false);
  // -1 keeps the action type that is set.
  if (idleType != -1) SetActionType(idleType);
}

void Actor::PlayAnimCelebrate(int actionID) {
  // A player who is being hit, shooting or saving gets the delay flag as well. The trigger below
  // is set in either case.
  if (IsBeingHit(*this) || IsOneOf(currentActionName, ENUM_ANIM::shooting, ENUM_ANIM::GKsaveBall)) {
    animator->SetBool(Key::IsDelayCelebrate, true);
  }
  // Leftovers of movement, post play and turning are cleared before the trigger, so they do not
  // compete with the celebration.
  animator->SetFloat(Key::Y, 0);
  animator->SetBool(Key::Post, false);
  animator->SetBool(Key::RunTurnAround, false);
  SetRun(false);
  animator->SetTrigger(Key::Celebrate);
  SetSubActionID(actionID);
  SetActionType(actionID);
}

void Actor::TestSaveBall(float delayTime, int actionID) {
  // The action id is captured by value, because the call runs after this method has returned.
  CallAfter(delayTime, [this, actionID] {
    animator->SetTrigger(Key::GoalKeeperHitBall);
    animator->SetInteger(Key::GoalKeeperSaveAction, actionID);
  });
}

void Actor::PlaySoundsFallDown1() { PlaySound(ENUM_AUDIO_KEY::fallDown1); }
void Actor::PlaySoundsHitByMagicBall() { PlaySound(ENUM_AUDIO_KEY::hitByMagicBall); }

void Actor::PlayAnimStartPostMovement(int) {
  animator->SetBool(Key::Post, true);
  animator->SetBool(Key::HoldBall, false);
}

void Actor::PlayAnimStopPostMovement(int) { animator->SetBool(Key::Post, false); }

// Here turnangle holds a facing direction and goes to SetFoward, while PlayAnimStealBall reads the
// same field as Euler angles.
void Actor::PlayAnimStartPickControl(int, Shared<protobuf::TurnAngleData> stance) {
  const Vec3 target = ToVector3(stance->target());
  const Vec3 facing = ToVector3(stance->turnangle());
  SetMoveTsTargetPos(target, facing);
  SetFoward(facing);
  // He slides to the spot in 0.1 s, and the hold pose starts only on arrival, so the run animation
  // covers the slide.
  engine::TweenPosition(m_transform, target, 0.1f).OwnedBy(this).OnComplete([this] {
    animator->SetBool(Key::PickControl, true);
    SetIdleState(true);
    SetRun(false);
  });
}

void Actor::PlayAnimStopPickControl(int) { animator->SetBool(Key::PickControl, false); }

void Actor::PlayAnimStartDribbleRun(int action, Shared<protobuf::VECTOR3EX> target) {
  animator->SetTrigger(Key::StartDribbleRun);
  SetActionType(action);
  if (ts_target) SetMoveTsTargetPos(ToVector3(*target));
}

void Actor::PlayAnimPickUpBall(int action, Shared<protobuf::MoveTargetData> order) {
  constexpr int kStoop = 20, kReachUp = 21;
  // The height is the one expected 0.2 s from now. For action 20 a ball at 1.1 m gives 21 and one
  // at 0.5 m leaves 20. Other actions are never changed.
  const bool isHigh = action == kStoop && ballBase->GetPostionByElapseTime(0.2f).y > 0.8f;
  animator->SetTrigger(Key::PickUpBallOrWeapon);
  SetIdleState(false);
  animator->SetBool(Key::PickControl, false);
  SetSubActionID(isHigh ? kReachUp : action);
  isPickingUpBall = true;
  // A shot or pass prepared earlier must not carry over to the newly won ball.
  ResetShootPassState();
  // When an AI player of the user's own team picks the ball up, control passes to him.
  if (controlState == Control::AI && isRedTeam == Match().IsMeRedTeam) {
    Match().SwitchControl1PlayerByPlayer(this);
  }
  const bool isOnTheRun = IsOneOf(action, 11, 12);
  // Only actions 11 and 12 move on to a target. For the others the position in the order is
  // ignored.
  if (isOnTheRun) SetMoveTsTargetPos(ToVector3(order->targetpos()));
}

void Actor::PlayAnimStealBall(int action, Shared<protobuf::TurnAngleData> turn) {
  // The steal is dropped if he has the ball by now or is waiting to catch it.
  if (HadBall() || isWaittingForCatchBall) return;
  const Vec3 angles = ToVector3(turn->turnangle());
  isJump = false;
  SetMoveTsTargetPos(ToVector3(turn->pos()));
  ts_target->SetEulerAngles(angles);
  // He turns within 0.05 s. The callback then sets the exact angles before it starts the
  // animation, and it holds copies of the angles and the action because it outlives this call.
  engine::TweenRotation(m_transform, angles, 0.05f)
      .OwnedBy(this)
      .OnComplete([this, angles, action] {
        m_transform->SetEulerAngles(angles);
        SetSubActionID(action);
        animator->SetTrigger(Key::StealBall);
      });
}

void Actor::PlayAnimPumpFake(int action) {
  animator->SetTrigger(Key::PumpFake);
  animator->SetBool(Key::HoldBall, false);
  SetActionType(action);
}

// Every device tells its own copy of the victim, so nothing is sent.
void Actor::PlayAnimHitPlayer(int action, Shared<protobuf::HIT_PLAYER_DOWN_PARAM> hit) {
  // Passing the hit on during a replay would add a command to those being played back.
  if (IsReplaying()) return;
  if (!Match().FindPlayer(hit->l_playerid())) return VormDebug::Log("参数错误");
  // The victim's command carries the hit both as bytes and as the object.
  Bus::EnqueueActorCommand(GameCommonTool::GetActorBehaviourCommond(
      command::BeHitDown.id, hit->l_playerid(), Bus::GetCurrentTime(), Bus::GetFireTime(0),
      GameCommonTool::GetGameBytesFromObj(*hit), action, hit));
}

void Actor::CheckPickUpWeapon(int, std::string name) {
  constexpr int kPickUpAction = 100;
  // One device decides for all, so two players who reach for the same weapon cannot both get it.
  if (!MatchManager::IsMasterClientMe()) return;
  const Ref<weaponBase> weapon = FindWeapon(name);
  if (!weapon || weapon->weaponState != Enum_WeaponState::idle) return;
  // Leaving idle before the order is sent makes a second request for this weapon fail the test
  // above.
  weapon->SetWeaponState(Enum_WeaponState::ReadyKeep);
  Bus::SendCommondPickUpWeapon(playerID, 0, kPickUpAction, name);
}

void Actor::PlayAnimPickUpWeapon(int action, std::string name) {
  animator->SetTrigger(Key::PickUpBallOrWeapon);
  SetIdleState(false);
  animator->SetBool(Key::PickControl, false);
  SetSubActionID(action);
  // Every device finds the weapon by name in its own scene, and the result is null where there is
  // none.
  currentKeepWeapon = FindWeapon(name);
}

}  // namespace soccer
