/*
 * States for a player struck by the ball, a mine or the storm. Enter takes the starting values and
 * resets what the last visit left behind, OnMove then moves him frame by frame, and animator
 * triggers lead on to the next state. After a hit by the ball, the flight fires FallDownUnground
 * when he nears the ground, and the lying state fires StandUp when his time is over. What struck
 * him must already be recorded on the player, or be in the scene, when a mine or storm state
 * begins.
 */
#include "actionstates/reaction_states.h"

#include <algorithm>
#include <cmath>

#include "actionstates/state_support.h"
#include "match/hazards/storm.h"
#include "proto/props.pb.h"

namespace soccer {

using namespace actionstates;

namespace {

// The flight of a player hit by the ball.
constexpr float kFlightRise = 20;     // m/s
constexpr float kFlightDrift = 0.3f;  // m/s
// In m/s². With a rise of 20 he is at his highest after 1.3 s, about 13 m up, and back down after
// 2.7 s.
constexpr float kFlightGravity = 15;
constexpr float kLandingHeight = 0.3f;

constexpr float kShortestLie = 4;  // seconds
// Seconds more for each point of rating below 100.
constexpr float kLiePerPoint = 0.1f;
constexpr float kKeeperLiePerPoint = 0.05f;

constexpr float kBlastBraking = 10;  // m/s²

constexpr float kStormPull = 5;           // m/s
constexpr float kStormSpin = 500;         // degrees a second at the centre
constexpr float kStormSpinPerMetre = 10;  // more, further out

// Flattened to the ground, and read afresh at each call, so a storm that moves takes him along.
Vec3 StormCentre() { return Flat(Match().scenePropItemManager.storm->GetObject().Position()); }

}  // namespace

void Anim_MoveByAnim::OnMove(const StateInfo&) {
  if (isRotateWithAnim) RotateAnimator();
  if (!isMoveWithAnim) return;
  if (isMoveY) {
    MoveAnimator();
  } else {
    MoveAnimatorWithoutY();
  }
}

void Anim_EnterClose::Enter(const StateInfo&) {
  if (!animKey.empty()) Anim().SetBool(animKey, false);
}

void Anim_HitByBallUp::Enter(const StateInfo&) {
  velocity = WithY(Player().Forward() * kFlightDrift, kFlightRise);
  isNextState = false;
}

void Anim_HitByBallUp::OnMove(const StateInfo&) {
  // The trigger has been fired; he hangs where he is until the animator changes state.
  if (isNextState) return;
  const float dt = MatchDelta();
  // The half-square term makes the height the same at any frame rate, provided the velocity is
  // updated after the position.
  Player().AddPosition(velocity * dt - kUp * (kFlightGravity / 2 * dt * dt));
  velocity.y -= kFlightGravity * dt;
  // He takes off from below the landing height, so without the test for falling he would land in
  // the first frame.
  isNextState = Player().Position().y <= kLandingHeight && velocity.y < 0;
  if (isNextState) Anim().SetTrigger(Key::FallDownUnground);
}

void Anim_HitByBallDown::Enter(const StateInfo&) {
  // The flight ends anywhere below kLandingHeight, so his height is set to the ground here.
  Player().SetPosition(Flat(Player().Position()));
}

void LyingState::Enter(const StateInfo&) {
  // Left over when another blow cut the last lie short.
  Anim().ResetTrigger(Key::StandUp);
  isStandUp = false;
  // SecondsDown is asked once, on entry; a rating that changes while he lies has no effect.
  f_standUpTime = Now() + SecondsDown();
}

void LyingState::OnMove(const StateInfo&) {
  if (isStandUp || Now() <= f_standUpTime) return;
  isStandUp = true;
  Anim().SetTrigger(Key::StandUp);
}

float Anim_HitByBallLying::SecondsDown() const {
  const ActorAbility& ability = *Player().actorAbility;
  const bool isKeeper = AI().IsGoalKeeper();
  const float rating = isKeeper ? ability.f_ability_defence : ability.f_ability_beHit;
  // A rating of 70 keeps a field player down for 7 s and a keeper for 5.5 s. The cap of 50 points
  // limits this to 9 s and 6.5 s.
  return kShortestLie +
         (isKeeper ? kKeeperLiePerPoint : kLiePerPoint) * std::min(std::abs(100 - rating), 50.f);
}

void Anim_MoveByLandMine::Enter(const StateInfo&) {
  ZOR_ActorControllerEX& player = Player();
  // The blast has thrown the ball too.
  player.SetHadBall(false);
  // Otherwise the ball would stay reserved for a man who is being thrown through the air.
  if (IsReservedFor(Ball(), player)) {
    Ball().SetPreGetByPlayer(0, false);
    AI().TranslateState(AIStateKey::P_空闲等待);
  }
  const Vec3 push = ToVector3(player.currentLandMineHitInfo->v3_speedbyexplosion());
  // Speed and direction are kept apart so that braking changes only the speed. A push of 5 m/s is
  // spent after half a second and some 1.25 m.
  f_speed = Length(push);
  vec3MoveDirection = Normalized(push);
  if (player.controlState == Control::Local) Match().SwitchControl1Player();
}

void Anim_MoveByLandMine::OnMove(const StateInfo&) {
  if (f_speed <= 0) return;
  Player().AddPosition(vec3MoveDirection * f_speed * Time().Delta());
  f_speed -= kBlastBraking * Time().Delta();
}

void Anim_MoveByStormUp::Enter(const StateInfo&) {
  // A radius of his own for each visit, so that players caught together do not all circle at the
  // same distance.
  stormRadium = GameRandom().Range(1.5f, 2.5f);
  // For the pose: a cloak carries him.
  Anim().SetInteger(Key::HitActionType, Player().actorAbility->is_haveCloak ? 1 : 0);
}

void Anim_MoveByStormUp::OnMove(const StateInfo&) {
  ZOR_ActorControllerEX& player = Player();
  const Vec3 centre = StormCentre();
  const float distance = FlatDistance(player.Position(), centre);
  // Beyond his radius he is drawn in while he circles; within it only the turning is left.
  if (distance > stormRadium) {
    player.AddPosition(FlatDirection(player.Position(), centre) * kStormPull * Time().Delta());
  }
  // Two metres out this makes 520 degrees a second, nearly one and a half turns.
  player.GetObject().RotateAround(centre, kUp,
                                  (kStormSpinPerMetre * distance + kStormSpin) * Time().Delta());
}

void Anim_MoveByStormUp::Exit(const StateInfo&) {
  Player().SetHitOrFallDownType(protobuf::NoneWithoutBall);
}

void Anim_MoveByStormDown::Enter(const StateInfo&) {
  Face(Player(), Player().currentHitByStorm->v3_downforward());
  Player().SetPosition(StormCentre());
}

void Anim_MoveByStormStandUp::Enter(const StateInfo&) {
  // The target becomes the spot and facing he has now, in place of one set before the storm took
  // him.
  Player().SetStopTargetPos(Player().Position(), Player().Forward());
}

}  // namespace soccer
