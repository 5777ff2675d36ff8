// Tackles and charges. A contact is judged once, on the device that drives the player touched, and
// travels as a command that every device plays.

#include "actors/actor_ability.h"
#include "actors/actor_dummy_points.h"
#include "actors/controller/common.h"
#include "foundation/record_json.h"
#include "foundation/sounds_manager.h"
#include "foundation/tools/vectors.h"
#include "match/pitch/soccer_field.h"
#include "match/props/attack_prop_team_manager.h"
#include "match/tools/action_rules.h"
#include "match/tools/kicks.h"
#include "proto/contact.pb.h"
#include "proto/team.pb.h"

namespace soccer {

using namespace controller;
using protobuf::BeHitParam;
using protobuf::ENUM_HIT_FALLDOWN_STATE;

namespace {

constexpr float kContactDelay = 0.1f;  // seconds for the verdict to reach every device
constexpr float kReboundDelay = 0.2f;  // seconds
// How far from the player hit the ball is sent, measured along the way he is turned to face.
constexpr float kBallSpill = 2.5f;     // metres
constexpr float kEnergyForBeingHit = 25;
constexpr int kHitFromFront = 1100;
constexpr int kHitFromBehind = 2100;

// Winding up is read from preActionName and kicking from currentActionName, so both can hold at
// once. The judges ask about winding up first: a player with readyShoot and shooting together
// counts as caught before the ball is out.
bool IsWindingUp(const Actor& player) {
  return IsOneOf(player.preActionName, ENUM_ANIM::readyPass, ENUM_ANIM::readyShoot);
}

bool IsKicking(const Actor& player) {
  return IsOneOf(player.currentActionName, ENUM_ANIM::shooting, ENUM_ANIM::pass);
}

// A kick that has already sent the ball away is not spoilt by the contact.
bool HasKickedAlready(const Actor& player) {
  if (player.isPassOrShootBallOut) VormDebug::Log("{}已经出球", player.playerID);
  return player.isPassOrShootBallOut;
}

// Drops the point to ground level and pulls it inside the limits on both axes. With a limit of 50,
// an x of 51 becomes 49.99 and an x of -51 becomes -49.99.
Vec3 KeptOnPitch(Vec3 point) {
  // A ball that stops exactly on the limit is neither out nor within anyone's reach.
  constexpr float kJustInside = 0.01f;
  const float maxX = SoccerField::Instance().f_outSideX - kJustInside;
  const float maxZ = SoccerField::Instance().f_outSideZ - kJustInside;
  return {Clamp(point.x, -maxX, maxX), 0, Clamp(point.z, -maxZ, maxZ)};
}

}  // namespace

void Actor::StartAttack(int state) { actorDummyPoints->SetUnActiveAttackCollider(state, true); }
void Actor::EndAttack() { actorDummyPoints->SetUnActiveAttackCollider(0, false); }

// Judges the tackle from the touched player's side. An empty result means the contact is ignored
// and no command goes out. The order of the tests matters: a kick or a ball being stopped decides
// the outcome before possession is looked at, and HadBall settles only what is left.
std::optional<ENUM_HIT_FALLDOWN_STATE> Actor::JudgeTackle(const Actor& tackler) const {
  using namespace protobuf;
  if (IsWindingUp(*this)) return BeFallDownBeforeBallOut;
  if (IsKicking(*this)) return HasKickedAlready(*this) ? NoneWithoutBall : BeFallDownAfterBallOut;
  // Either name is enough here, while JudgeCharge wants both to be stopBall.
  if (IsOneOf(ENUM_ANIM::stopBall, preActionName, currentActionName)) return NoneWithBall;

  // Two sliding players meet. Only a strictly higher basehitting shrugs the tackle off: 80 against
  // 70 is ignored, 70 against 70 is not.
  if (preActionName == ENUM_ANIM::readyForTackle || currentActionName == ENUM_ANIM::Tackle) {
    if (playerInfo->basehitting() > tackler.playerInfo->basehitting()) return std::nullopt;
    // A sliding player also counts as having the ball while his last recorded contact state is one
    // of these three, even if HadBall says no.
    const bool hasBall = HadBall() || IsOneOf(hitOrFallDownState, NoneWithBall,
                                              BeFallDownBeforeBallOut, BeFallDownAfterBallOut);
    return hasBall ? NoneDropBall : NoneWithoutBall;
  }
  // He is already going down from a tackle, so another one must not start the fall again.
  // TriggerAnimatorFallDown sets readyHitByTackle, which covers the time before the animation
  // itself begins.
  if (preActionName == ENUM_ANIM::readyHitByTackle ||
      currentActionName == ENUM_ANIM::beHitByTackle) {
    return std::nullopt;
  }
  if (!HadBall()) return NoneWithoutBall;
  // A tackler who is being hit himself, or is about to be, turns the outcome from NoneWithBall
  // into NoneDropBall.
  return IsBeingHit(tackler) || IsAboutToBeHit(tackler) ? NoneDropBall : NoneWithBall;
}

void Actor::TackleOnColliderMe(const Ref<Actor>& tacklePlayer) {
  // A player jumping with the ball clears the tackle. This returns before the attack index is
  // recorded, so the same tackle can still be judged if it touches him after the jump.
  if (preActionName == ENUM_ANIM::readyJumpWithBall ||
      currentActionName == ENUM_ANIM::jumpWithBall) {
    return;
  }
  const int tackle = tacklePlayer->currentTackleInfo->attackindex();
  // One tackle gets one verdict, however often its collider reports the touch. The index is stored
  // before JudgeTackle runs, so an ignored tackle stays ignored: if index 7 gave no outcome, the
  // next touch with 7 stops here.
  if (preSendFallDownInfo && preSendFallDownInfo->attackindex() == tackle) return;
  preSendFallDownInfo = MakeShared<protobuf::TackleFallDownInfo>();
  protobuf::TackleFallDownInfo& fall = *preSendFallDownInfo;
  fall.set_attackindex(tackle);

  const std::optional<ENUM_HIT_FALLDOWN_STATE> outcome = JudgeTackle(*tacklePlayer);
  if (!outcome) return;
  fall.set_hitorfalldownstate(*outcome);
  fall.set_falldownactionid(GetTackleFallDownID(tacklePlayer));
  fall.set_f_eulerangle(CommonTool::GetEulerTo8Direction(Forward()));
  fall.set_tackleplayerid(tacklePlayer->playerID);
  Bus::SendCommondTackleFallDown(this, kContactDelay, fall);
}

// Picks the fall from the side the tackler is on: the signed angle between this player's facing
// and the bearing to the tackler is turned into a sector, which is added to 1000. Sector 2 gives
// action 1002.
int Actor::GetTackleFallDownID(const Ref<Actor>& tacklePlayer) const {
  const float bearing = YawOf(Flat(tacklePlayer->Position() - Position()));
  return 1000 + GameCommonTool::GetTurnSector(engine::DeltaAngle(YawOf(Forward()), bearing));
}

// Follows the order of JudgeTackle but answers with the BeHit states, and strength plays no part.
// An empty result again means that nothing is sent.
std::optional<ENUM_HIT_FALLDOWN_STATE> Actor::JudgeCharge() const {
  using namespace protobuf;
  if (IsWindingUp(*this)) return BeHitBeforeBallOut;
  if (IsKicking(*this)) return HasKickedAlready(*this) ? NoneWithoutBall : BeHitAfterBallOut;
  // With only one of the two names at stopBall, the verdict falls through to HadBall at the end.
  if (preActionName == ENUM_ANIM::stopBall && currentActionName == ENUM_ANIM::stopBall) {
    return NoneWithBall;
  }
  if (preActionName == ENUM_ANIM::ReadyHitByAttack || currentActionName == ENUM_ANIM::BeHiting) {
    return std::nullopt;
  }
  return HadBall() ? NoneWithBall : NoneWithoutBall;
}

void Actor::AttackOnColliderMe(const Ref<Actor>& attackPlayer) {
  const int charge = attackPlayer->currentAttackInfo->attackindex();
  // The same guard as for tackles, with its own record, so a tackle and a charge never hide each
  // other.
  if (preSendBeHitInfo && preSendBeHitInfo->attackindex() == charge) return;
  preSendBeHitInfo = MakeShared<BeHitParam>();
  const std::optional<ENUM_HIT_FALLDOWN_STATE> outcome = JudgeCharge();
  if (!outcome) return;

  const Vec3 toAttacker = FlatDirection(Position(), attackPlayer->Position());
  const bool isFromFront = Dot(Forward(), toAttacker) >= 0;
  // Hit from the front he turns towards the attacker, hit from behind he turns directly away.
  // Facing (0, 0, 1) with the attacker straight behind at (0, 0, -1), the dot product is -1 and he
  // keeps facing (0, 0, 1). A dot product of exactly 0 counts as the front.
  const Vec3 facing = isFromFront ? toAttacker : -toAttacker;

  BeHitParam& hit = *preSendBeHitInfo;
  hit.set_hitorfalldownstate(*outcome);
  hit.set_attackindex(charge);
  hit.set_attackplayerid(attackPlayer->playerID);
  hit.set_hitactionid(isFromFront ? kHitFromFront : kHitFromBehind);
  hit.set_f_behitplayereuler(CommonTool::GetEulerTo8Direction(facing));
  hit.set_f_hitrecover(1);
  *hit.mutable_vec3posplayerbehit() = ToVector3EXWithoutY(Position());
  hit.set_ishadball(HadBall());
  // The ball target is filled in only if he had the ball, so readers must check ishadball first.
  // The ball goes 2.5 metres the way he faces: towards the attacker after a hit from the front, on
  // ahead of him after one from behind.
  if (hit.ishadball()) {
    *hit.mutable_vec3balltarget() = ToVector3EX(KeptOnPitch(Position() + kBallSpill * facing));
  }

  // The shell covers only his back, while the prop protects him from both sides.
  hit.set_ishitshell((!isFromFront && actorAbility->is_haveShell) || isCurrentPropProtect);
  if (hit.ishitshell() ||
      GameCommonTool::ChechIsAttackPlayerHitSelf(this, attackPlayer, isFromFront)) {
    // The attacker is thrown back as well. His action, facing and position travel in the same
    // command, and BounceChargeBack later unpacks them into a record of his own. He is turned to
    // face the player he charged.
    hit.set_ishitattackplayerself(true);
    hit.set_hitselfactionid(kHitFromFront);
    hit.set_f_attackplayereuler(CommonTool::GetEulerTo8Direction(-toAttacker));
    *hit.mutable_vec3posattackplayerbehitself() = ToVector3EXWithoutY(attackPlayer->Position());
  }
  Bus::SendCommondBeHit(this, kContactDelay, hit);
}

// Clears the promise only if it is his. Without the test, a hit on one player would cancel a pass
// on its way to another.
void Actor::GiveUpPromisedBall() {
  if (ballBase->uPreGetBallPlayerID == playerID) ballBase->SetPreGetByPlayer(0, false);
}

void Actor::PlayAnimFallDown(int action, Shared<protobuf::TackleFallDownInfo> fall) {
  PlaySound(ENUM_AUDIO_KEY::铲球碰到1, 0.5f);
  SetActionAfterGetBall(EENUM_AFTER_GET_BALL::None);
  currentFallDownInfo = fall;
  aiPlayer->ourTeam->AddMagicBallEnergy(kEnergyForBeingHit);
  if (IsDeveloperLogShown()) {
    VormDebug::Log("{}被铲倒{}  {}", playerID, ballBase->uPreGetBallPlayerID,
                   VormDebug::RecordJson(*fall));
  }
  // Done after the log line above, which prints whom the ball was promised to.
  GiveUpPromisedBall();
  m_transform->SetEulerAngles({0, fall->f_eulerangle(), 0});
  // Set even when the fall has to wait, because CheckHitAfterPassOrShoot later fires only the
  // trigger and relies on this number being in place.
  animator->SetInteger(Key::HitActionType, action);

  // The fall waits for his kick, unless the ball has gone while the command was on its way.
  if (fall->hitorfalldownstate() == protobuf::BeFallDownAfterBallOut &&
      ballBase->playerActor != this) {
    if (IsDeveloperBuild()) VormDebug::Log("{}收到消息时已经出球或一脚触球还没碰到球", playerID);
    fall->set_hitorfalldownstate(protobuf::NoneWithoutBall);
  }
  // Read after the correction above, so a kick that is already over is not waited for.
  hitOrFallDownState = fall->hitorfalldownstate();
  // He is left to finish his kick. CheckHitAfterPassOrShoot finds this state and starts the fall
  // then.
  if (hitOrFallDownState == protobuf::BeFallDownAfterBallOut) return;

  aiPlayer->TranslateState(AIStateKey::P_空闲等待);
  // Pending kick triggers are cleared before the fall is triggered, so that an earlier request
  // does not play on top of it.
  StopCurrentActionForBeHitOrFallDown();
  TriggerAnimatorFallDown();
}

void Actor::PlayAnimBeHit(int action, Shared<BeHitParam> hit) {
  currentBeHitInfo = hit;
  SetActionAfterGetBall(EENUM_AFTER_GET_BALL::None);
  aiPlayer->ourTeam->AddMagicBallEnergy(kEnergyForBeingHit);
  if (hit->ishitshell()) {
    SoundsManager::Instance().PlayOneShot(ENUM_AUDIO_KEY::hitShell, Match().GetObject());
  }
  PlaySound(DecorRandom().Range(0, 2) == 0 ? ENUM_AUDIO_KEY::BeHit1 : ENUM_AUDIO_KEY::BeHit2, 0.5f);
  GiveUpPromisedBall();
  Call(Match().matchEventManager.onEventHitByPlayer, Match().Player(hit->attackplayerid()), this);
  animator->SetInteger(Key::HitActionType, action);

  // The same correction as in PlayAnimFallDown: with the ball gone there is no kick left to wait
  // for, and the hit plays at once.
  if (hit->hitorfalldownstate() == protobuf::BeHitAfterBallOut && ballBase->playerActor != this) {
    hit->set_hitorfalldownstate(protobuf::NoneWithoutBall);
    aiPlayer->TranslateState(AIStateKey::P_空闲等待);
    VormDebug::Log("{}收到消息时已经出球{}", playerID,
                   protobuf::Enum_BallState_Name(ballBase->BallState));
  }
  hitOrFallDownState = hit->hitorfalldownstate();
  if (hitOrFallDownState != protobuf::BeHitAfterBallOut) {
    // The touch he was lining up will never come, and nobody else moves a player on from it.
    using enum AIStateKey;
    if (IsOneOf(aiPlayer->currentStateKey, P_一脚触球停球, P_一脚触球传球, P_一脚触球射门,
                P_一脚触球挡射门)) {
      aiPlayer->TranslateState(P_空闲等待);
    }
    StopCurrentActionForBeHitOrFallDown();
    TriggerAnimatorHitByPlayer();
  }
  // The attacker bounces back straight away, even when this player's own reaction is still waiting
  // for his kick.
  if (hit->ishitattackplayerself()) BounceChargeBack(*hit);
}

// Runs on the player who was charged and acts on the attacker. It sends no command, since the one
// that brought the hit already carries all it needs. The fields about the attacker are copied into
// the places that describe the player hit, so his animation reads them like any other hit.
void Actor::BounceChargeBack(const BeHitParam& hit) {
  if (isCurrentPropProtect) Match().AttackManagerOf(isRedTeam)->shieldManager->PlayHitShield();

  const auto rebound = MakeShared<BeHitParam>();
  rebound->set_hitactionid(hit.hitselfactionid());
  rebound->set_f_behitplayereuler(hit.f_attackplayereuler());
  *rebound->mutable_vec3posplayerbehit() = hit.vec3posattackplayerbehitself();

  Actor& attacker = *Match().Player(hit.attackplayerid());
  attacker.animator->SetInteger(Key::HitActionType, rebound->hitactionid());
  attacker.currentBeHitInfo = rebound;
  // The action number is set at once, but the trigger follows 0.2 seconds later, so the attacker
  // recoils after the blow.
  attacker.Start(attacker.DelayTriggerAnimatorHitByPlayer(kReboundDelay));
}

Sequence Actor::DelayTriggerAnimatorHitByPlayer(float delayTime) {
  co_await Seconds(delayTime);
  TriggerAnimatorHitByPlayer();
}

// Starts a reaction that was held back until the kick was over, and returns whether there was one.
// The state is reset afterwards, so a second call returns false and the reaction plays once.
bool Actor::CheckHitAfterPassOrShoot() {
  if (hitOrFallDownState == protobuf::BeFallDownAfterBallOut) {
    TriggerAnimatorFallDown();
  } else if (hitOrFallDownState == protobuf::BeHitAfterBallOut) {
    TriggerAnimatorHitByPlayer();
  } else {
    return false;
  }
  hitOrFallDownState = protobuf::NoneWithoutBall;
  return true;
}

void Actor::StopCurrentActionForBeHitOrFallDown() {
  VormDebug::Log("{}终止掉传球射门", playerID);
  for (const engine::AnimatorKey trigger :
       {Key::PassBall, Key::GetPassBall, Key::ShootReady, Key::GetShootBall, Key::StopBall}) {
    animator->ResetTrigger(trigger);
  }
  SetChangeDirection(0);
}

void Actor::TriggerAnimatorHitByPlayer() { animator->SetTrigger(Key::HitByPlayer); }

void Actor::TriggerAnimatorFallDown() {
  if (IsDeveloperBuild()) {
    VormDebug::Log("{}  触发被铲倒地：当前动作：{}  {}", playerID, EnumName(currentActionName),
                   EnumName(preActionName));
  }
  // Set before the animation takes over, so that JudgeTackle and IsAboutToBeHit already see him as
  // going down.
  SetPreActionName(ENUM_ANIM::readyHitByTackle);
  animator->SetTrigger(Key::FallDown);
}

void Actor::PlayAnimTackle(int action, Shared<protobuf::AttackParam> tackle) {
  // The touched player reads the attack index from this record in TackleOnColliderMe, so it must
  // be in place before the slide can touch anyone.
  currentTackleInfo = tackle;
  aiPlayer->TranslateState(AIStateKey::P_铲球);
  PlaySound(ENUM_AUDIO_KEY::划铲1, 0.3f);

  const protobuf::VECTOR3EX& facing = tackle->moveinfo().turnangle();
  EnsureMoveOrders();
  // Both move orders get the direction of the slide, so that neither still holds the old facing.
  for (const Shared<protobuf::MoveTargetData>& order : {currentMoveData, lastMoveDada}) {
    *order->mutable_forward() = *order->mutable_lastforward() = facing;
  }
  SetFoward(ToVector3(facing));
  VormDebug::Log("{}PlayAnimTackleEX:  ({}, {}, {})  {}", playerID, facing.x(), facing.y(),
                 facing.z(), action);
  SetSubActionID(action);
  animator->SetTrigger(Key::Tackle);
  Call(Match().OnTackleEvent, this);
}

void Actor::PlayAnimAttack(int action, Shared<protobuf::AttackParam> charge) {
  currentAttackInfo = charge;
  aiPlayer->TranslateState(AIStateKey::P_攻击);

  const protobuf::VECTOR3EX& facing = charge->moveinfo().turnangle();
  EnsureMoveOrders();
  *currentMoveData->mutable_lastforward() = facing;
  *lastMoveDada->mutable_forward() = *lastMoveDada->mutable_lastforward() = facing;
  SetSubActionID(action);
  animator->SetTrigger(Key::Attack);
  Call(Match().OnPunchEvent, this);
}

void Actor::PlayAnimJumpWithBall(int action, Shared<protobuf::MoveTargetData> jump) {
  if (IsDeveloperBuild()) {
    VormDebug::Log("起跳  currentActionName:  {} preActionName: {}", EnumName(currentActionName),
                   EnumName(preActionName));
  }
  if (IsBeingHit(*this)) {
    VormDebug::LogError("当前起跳被中断{}  {}", EnumName(currentActionName),
                        EnumName(preActionName));
  }
  // From here on TackleOnColliderMe lets tackles pass under him.
  SetPreActionName(ENUM_ANIM::readyJumpWithBall);
  // Both names now point to one record, so a change made through either shows in both.
  currentMoveData = lastMoveDada = jump;
  SetFoward(ToVector3(jump->lastforward()));
  SetSubActionID(action);
  animator->SetTrigger(Key::JumpWithBall);
  Call(Match().OnJumpWithBallEvent, this);
}

}  // namespace soccer
