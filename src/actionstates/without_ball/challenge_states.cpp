/*
 * Carries out tackles, charges and the kick at the air. On entry a challenge opens a timed window
 * in which the attack collider is enlarged and live, plans where the player ends, and registers
 * what a touch does. Update closes the window when its match time is reached, and Exit closes it
 * if the state is cut short. A touch is passed on to the victim only after the checks on team and
 * driver.
 */
#include "actionstates/without_ball/challenge_states.h"

#include <utility>

#include "actionstates/state_support.h"
#include "actors/actor_dummy_points.h"
#include "match/props/trigger_delegate.h"

namespace soccer {

using namespace actionstates;

namespace {

constexpr float kOpenColliderScale = 2;
constexpr float kKickBufferOpens = 0.2f;  // share of the tackle's clip

// The player whose body it is; for the ball, its holder.
Ref<ZOR_ActorControllerEX> PlayerBehind(const engine::Collider& collider) {
  const Object& object = collider.GetObject();
  // A touch on the ball counts against its holder; a null result is dropped by OnContact.
  if (const auto* ball = object.FindComponent<BallBase>()) return ball->playerActor;
  return object.GetComponentInParent<ZOR_ActorControllerEX>();
}

}  // namespace

void ChallengeState::OpenWindow(float seconds) {
  isEndHitTime = false;
  f_endHitTime = Now() + seconds;
  Player().actorDummyPoints->SetActiveAttackCollider(true, kOpenColliderScale);
}

void ChallengeState::CloseWindow() {
  isEndHitTime = true;
  Player().actorDummyPoints->SetActiveAttackCollider(false, 1);
}

bool ChallengeState::CloseWindowWhenDue() {
  // The closed flag makes the true result come once per window, which Anim_Tackle relies on to
  // settle the outcome a single time.
  if (isEndHitTime || Now() < f_endHitTime) return false;
  CloseWindow();
  return true;
}

void ChallengeState::PlanEnd(float x, float z, float turn) {
  // The turn adds to his present yaw: at 90 a turn of -30 plans a facing of 60. He must therefore
  // face the right way before this call.
  const Vec3 facing = CommonTool::GetDirectionByEuler(Yaw() + turn);
  Player().SetStopTargetPos(Local(x, 0, z), facing);
  Player().SetCurrentMoveDataNextForward(facing);
}

void ChallengeState::OnContact(const std::string& tag, Action<ZOR_ActorControllerEX&> judge) {
  Player().actorDummyPoints->propCollider2->triggerDelegate->AddTriggerEnterDelegate(
      tag, [isRed = Player().isRedTeam, judge = std::move(judge)](Ref<engine::Collider> other) {
        const Ref<ZOR_ActorControllerEX> victim = PlayerBehind(*other);
        // Comparing teams rules out team-mates and the challenger himself.
        if (victim && victim->isRedTeam != isRed && victim->IsDrivenHere()) judge(*victim);
      });
}

void ChallengeState::Exit(const StateInfo& state) {
  RootedState::Exit(state);
  // A challenge broken off early would otherwise leave the enlarged collider live.
  if (!isEndHitTime) CloseWindow();
}

void Anim_Tackle::Enter(const StateInfo& state) {
  ChallengeState::Enter(state);
  ZOR_ActorControllerEX& player = Player();
  // Comes first because PlanEnd below builds on his yaw.
  Face(player, CurrentOrder(player).forward());
  const TackleInfo& row = ShopDatas::DicTackle().at(state.variant);

  float runUp = FramesToSeconds(row.hitStartFrame);
  isResetAnimRate = isGKPounce;
  if (isGKPounce) {
    Anim().SetFloat(Key::W, 0);
  } else {
    const float rate = player.actorAbility->f_speedRateForTackle;
    Anim().SetFloat(Key::AnimRate, rate);
    // A quicker run-up ends sooner: 0.3 s at a rate of 1.5 takes 0.2 s. The dive keeps its rate,
    // so its reset is marked as done from the start.
    runUp /= rate;
    f_resetAnimRateTime = Now() + runUp;
  }
  // Only the run-up is scaled. With hit frames at 0.3 s and 0.5 s and a rate of 1.5, the window
  // lasts 0.2 + 0.2 = 0.4 s, counted from entry.
  OpenWindow(runUp + FramesToSeconds(row.hitEndFrame - row.hitStartFrame));

  player.SetTackleBallPoint(Local(row.ballx, BallRadius(), row.ballz));
  PlanEnd(row.playerx, row.playerz, row.euler);
  for (const char* tag : {"Player", "Ball"}) {
    OnContact(tag, [tackler = actorController](ZOR_ActorControllerEX& victim) {
      victim.TackleOnColliderMe(tackler);
    });
  }
  player.SetChangeDirection(0);
}

bool Anim_Tackle::HasBall() const { return Ball().playerActor == actorController; }

void Anim_Tackle::Update(const StateInfo& state) {
  ChallengeState::Update(state);
  if (!isResetAnimRate && Now() > f_resetAnimRateTime) {
    isResetAnimRate = true;
    Anim().SetFloat(Key::AnimRate, 1);
  }
  if (!CloseWindowWhenDue()) return;
  // "W" tells the pose whether he gets up empty-handed.
  Anim().SetFloat(Key::W, HasBall() ? 0 : 1);
  if (HasBall()) Match().SwitchControl1PlayerByPlayer(actorController);
}

void Anim_Tackle::OnJoyShootAndPass(InputJoyStickBase& joystick, const StateInfo& state) {
  if (state.normalized_time >= kKickBufferOpens) FeedKickButtons(joystick);
}

void Anim_Tackle::Exit(const StateInfo& state) {
  ChallengeState::Exit(state);
  // The rest is for a keeper's dive with the ball in play: control goes to him if he has the ball
  // or is to play it first time, and otherwise the AI sends him back to a good position.
  if (!isGKPounce || IsDeadBall()) return;
  if (HasBall() || AI().CheckIsOneTouchBall()) {
    Match().SwitchControl1PlayerByPlayer(actorController);
  } else {
    AI().TranslateState(AIStateKey::P_守门员移动到有利位置);
  }
}

void Anim_AttackBump::Enter(const StateInfo& state) {
  ChallengeState::Enter(state);
  const AttackInfo& row = ShopDatas::DicAttack().at(std::to_string(state.variant));
  // No rate is changed here, so the end frame converts straight to seconds from entry.
  OpenWindow(FramesToSeconds(row.hitEndFrame));
  PlanEnd(row.playerx, row.playerz, row.euler);
  OnContact("Player", [attacker = actorController](ZOR_ActorControllerEX& victim) {
    victim.AttackOnColliderMe(attacker);
  });
}

void Anim_AttackBump::Update(const StateInfo& state) {
  ChallengeState::Update(state);
  CloseWindowWhenDue();
}

void Anim_BeatKick::OnJoyStickUpdate(InputJoyStickBase& joystick, const StateInfo&) {
  if (!isCanMove) return;
  OnJoySwitchControlTeamMate(joystick);
  OnJoyIdleMove(joystick);
  OnJoystickPropLaunch(joystick);
}

void Anim_BeatKick::OnMove(const StateInfo&) {
  Player().SetFoward(Player().vec3_currentFaceFoward);
  MoveAnimator();
}

void Anim_BeatKick::Look() {
  const Vec3 ball = Ball().GetObject().Position();
  // The product is positive only for a ball in front of him, so he does not twist towards one
  // beside or behind him.
  if (isUseIK && Dot(Player().Forward(), ball - Player().Position()) > 0) {
    Anim().LookAt(ball, {.overall = 1, .body = 0.5f});
  }
}

void Anim_BeatKick::Exit(const StateInfo&) { Player().ResetShootPassState(); }

}  // namespace soccer
