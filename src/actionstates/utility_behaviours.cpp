/*
 * Hooks small jobs onto the entry, update and look-at steps of animator states. The player
 * machines look up the player on the animator's object and work out a pass id, a shot id or a move
 * type before a state inside them is chosen. While a player is down, fired triggers are cleared on
 * each update, and the promises that went with a touch or a save are undone too. The referee finds
 * his target on entry and reads it on each look-at.
 */
#include "actionstates/utility_behaviours.h"

#include <initializer_list>

#include "actionstates/state_support.h"
#include "match/tools/kicks.h"

namespace soccer {

using namespace actionstates;

namespace {

Ref<ZOR_ActorControllerEX> PlayerOf(const engine::Animator& animator) {
  return animator.GetObject().GetComponent<ZOR_ActorControllerEX>();
}

// Whether any of them was pending.
bool Drop(engine::Animator& animator, std::initializer_list<engine::AnimatorKey> triggers) {
  bool wasPending = false;
  // No early exit after the first hit: a trigger further down the list would stay pending and fire
  // later.
  for (const engine::AnimatorKey& trigger : triggers) {
    if (!animator.GetBool(trigger)) continue;
    animator.ResetTrigger(trigger);
    wasPending = true;
  }
  return wasPending;
}

}  // namespace

ENGINE_STATE_BEHAVIOUR(ActorStateMachineChangeRunLeg);
ENGINE_STATE_BEHAVIOUR(StateBehaviouRefereeIdle);
ENGINE_STATE_BEHAVIOUR(AnimatorCloseEnter);
ENGINE_STATE_BEHAVIOUR(HoopAnimState);

void Anim_PassMachine::OnMachineEnter(engine::Animator& animator, std::int32_t) {
  const Ref<ZOR_ActorControllerEX> passer = PlayerOf(animator);
  if (!passer) return;
  // The pass must already be on the ball when this machine is entered, for the catcher and the id
  // both come from it.
  const protobuf::PrePassData& pass = *passer->ballBase->prePassData;
  passer->SetSubActionID(
      GameCommonTool::GetPassActionID(passer, Match().FindPlayer(pass.l_catchplayerid()), pass));
}

void Anim_ShootMachine::OnMachineEnter(engine::Animator& animator, std::int32_t) {
  if (const Ref<ZOR_ActorControllerEX> shooter = PlayerOf(animator)) {
    animator.SetInteger(Key::ShootType, GameCommonTool::GetShootActionID(shooter));
  }
}

void Anim_IdleWithoutBallMachine::OnMachineEnter(engine::Animator& animator, std::int32_t) {
  const Ref<ZOR_ActorControllerEX> player = PlayerOf(animator);
  // A player without an AI keeps the move type he had.
  if (!player || !player->aiPlayer) return;
  player->SetMoveOrIdleActionType(player->CheckIsGoalKeeperWithoutBallMove() ? kMoveTypeKeeper
                                                                             : kMoveTypeNormal);
}

void ActorStateMachineChangeRunLeg::OnMachineEnter(engine::Animator& animator, std::int32_t) {
  if (!actorController) actorController = PlayerOf(animator);
}

void DropActionsWhileDown::OnUpdate(engine::Animator& animator, const engine::StateInfo&) {
  Drop(animator, {Key::PassBall, Key::ShootReady, Key::JumpWithBall, Key::Tackle, Key::Attack,
                  Key::DropBall});
  // Two separate calls, not one expression with ||, which would leave the save triggers pending
  // whenever a touch was dropped.
  const bool lostTouch = Drop(animator, {Key::StopBall, Key::GetPassBall, Key::GetShootBall});
  const bool lostSave = Drop(animator, {Key::GoalKeeperCatchBall, Key::GoalKeeperHitBall});
  if (!lostTouch && !lostSave) return;
  const Ref<ZOR_ActorControllerEX> player = PlayerOf(animator);
  if (!player) return;

  // His AI would wait for ever for the touch, and everybody else for the ball promised to him.
  if (IsReservedFor(*player->ballBase, *player)) player->ballBase->SetPreGetByPlayer(0, false);
  if (lostSave) player->SetGoalKeeperSaveInfo(nullptr);
  using enum AIStateKey;
  // Only an AI that waits for a first touch is sent back to idle; one in another state carries on.
  if (IsOneOf(player->aiPlayer->currentStateKey, P_一脚触球停球, P_一脚触球传球, P_一脚触球射门)) {
    player->aiPlayer->TranslateState(P_空闲等待);
  }
}

void StateBehaviouRefereeIdle::OnEnter(engine::Animator&, const engine::StateInfo&) {
  const Ref<MatchManager> match = MatchManager::Existing();
  // Without a match or a ball the earlier target stays. If there has been none, OnLookAt leaves
  // the head alone.
  if (match && match->ballBase) Ts_target = match->ballBase->GetObject();
}

void StateBehaviouRefereeIdle::OnLookAt(engine::Animator& animator, const engine::StateInfo&) {
  if (!Ts_target) return;
  const bool isHeld = Ts_target->GetComponent<BallBase>()->BallState == protobuf::KeepByPlayer;
  const Vec3 ball = Ts_target->Position();
  animator.LookAt(isHeld ? WithY(ball, kHeldBallLookHeight) : ball, kWatchBall);
}

void AnimatorCloseEnter::OnEnter(engine::Animator& animator, const engine::StateInfo&) {
  animator.SetBool(closeValue, false);
}

void HoopAnimState::OnEnter(engine::Animator& animator, const engine::StateInfo&) {
  animator.SetBool("Shake", false);
}

}  // namespace soccer
