// What all elements share, and the three that knock players about: peel, bolt and poison.

#include "match/props/attack_prop_elements.h"

#include "actionstates/anim_param_key.h"
#include "actors/actor_controller_ex.h"
#include "actors/player_behaviour_manager.h"
#include "ai/ai_player_base.h"
#include "ball/match_ball.h"
#include "engine/animation/animator.h"
#include "engine/render/particles.h"
#include "engine/scene/fields.h"
#include "match/hazards/contact.h"
#include "match/match_cues.h"
#include "match/match_manager.h"
#include "match/props/attack_prop_team_manager.h"
#include "match/tools/action_rules.h"
#include "net/protobuf/wire_vector.h"

namespace soccer {
namespace {

using CommonTool::ToVector3;

float Now() { return MatchManager::Instance().Now(); }
bool CoinFlip() { return GameRandom().Range(0, 2) == 0; }

// Acts out a reported hit. Place and direction come from the message, not from where the player
// stands here, so he falls where the report puts him.
void Fell(ZOR_ActorControllerEX& player, const protobuf::BANANA_THUNDER_HIT_PLAYER& hit) {
  player.SetPreActionName(ENUM_ANIM::ReadyHitByAttack);
  player.aiPlayer->TranslateState(AIStateKey::P_空闲等待);
  player.ResetShootPassState();
  player.StopCurrentActionForBeHitOrFallDown();
  player.SetFoward(ToVector3(hit.v3_downforward()));
  player.SetPosition(ToVector3(hit.v3_poshitplayer()));
  player.animator->SetInteger(ZOR_AnimParamKey::HitActionType, hit.actionid());
  player.animator->SetTrigger(ZOR_AnimParamKey::FallDown);
  player.SetBananaThunderFallDownInfo(MakeShared<protobuf::BANANA_THUNDER_HIT_PLAYER>(hit));
  // The ball may have gone to somebody else since the report, so it is let go only while this
  // player is still the one noted on it.
  if (hit.ishadball() && player.ballBase->uPreGetBallPlayerID == player.playerID) {
    player.ballBase->SetPreGetByPlayer(0, false);
  }
}

}  // namespace

protobuf::BANANA_THUNDER_HIT_PLAYER DescribeFall(Ref<ZOR_ActorControllerEX> player) {
  protobuf::BANANA_THUNDER_HIT_PLAYER hit;
  hit.set_l_hitplayerid(player->playerID);
  hit.set_isshieldprotect(player->isCurrentPropProtect);
  // A shielded player does not fall, so the other fields stay unset and readers must look at the
  // shield flag first.
  if (player->isCurrentPropProtect) return hit;

  *hit.mutable_v3_downforward() = CommonTool::ToVector3EXWithoutY(player->Forward());
  *hit.mutable_v3_poshitplayer() = CommonTool::ToVector3EXWithoutY(player->Position());
  if (OwnsBall(*player)) {
    // The ball's target is one metre further on, directly away from the player along the ground: a
    // player at (0, 0, 0) and a ball at (0.6, 0.1, 0.8) give (1.2, 0.1, 1.6).
    const Vec3 ball = player->ballBase->GetObject().Position();
    hit.set_ishadball(true);
    *hit.mutable_v3_balltarget() =
        CommonTool::ToVector3EX(ball + Normalized(Flat(ball - player->Position())));
  }
  return hit;
}

void AttackPropElementBase::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, attackPropType, go_mainBody);
  ENGINE_OPTIONAL_FIELDS(fields, go_EffectParent);
}

void AttackPropElementBase::OnCreate() {
  if (!go_EffectParent) return;
  particles = go_EffectParent->GetComponentsInChildren<engine::ParticleSystem>(Hidden::kInclude);
}

void AttackPropElementBase::OnUpdate() {
  switch (attackPropState) {
    case protobuf::LAUNCH:
      return UpdateForLaunch();
    case protobuf::WAITTING:
      return UpdateForWaitting();
    case protobuf::DESTROY:
      return UpdateForDestory();
    default:
      return;
  }
}

// The launcher must be stored before SetHide runs, which puts the element under it.
void AttackPropElementBase::SetParentManger(Ref<LaunchPropManagerBase> launcher, bool isRed) {
  propManager = launcher;
  isRedTeam = isRed;
  SetHide();
}

// This also takes a poison element off its victim, whose child it is while it works.
void AttackPropElementBase::SetHide() {
  attackPropState = protobuf::FREEZE;
  GetObject().SetActive(false);
  GetObject().SetParent(propManager->GetObject(), Keep::kLocal);
}

void AttackPropElementBase::PlayPaticalEffect() {
  for (const auto& system : particles) system->Play();
}

// The body is switched on again because an earlier run may have ended with it hidden.
void AttackPropElementBase::Show(protobuf::ENUM_ATTACK_PROP_STATE state, float until) {
  attackPropState = state;
  f_destoryTime = until;
  GetObject().SetActive(true);
  go_mainBody->SetActive(true);
  PlayPaticalEffect();
}

bool AttackPropElementBase::IsTimeUp() const { return Now() > f_destoryTime; }

ENGINE_COMPONENT(AttackPropElement_Banana);

// The end time arrives as a match time and is not looked at in flight, only once the peel lies
// still.
void AttackPropElement_Banana::LaunchElement(const protobuf::PropLaunchInfoBanana& launch) {
  constexpr float kHandHeight = 0.5f;
  launchPlayer = MatchManager::Instance().FindPlayer(launch.l_launchplayerid());
  i_propElementIndex = launch.index();
  isSendMessageExplosion = false;
  vec3_target = ToVector3(launch.vec3target());
  GetObject().SetPosition(WithY(ToVector3(launch.vec3orig()), kHandHeight));
  go_mainBody->SetLocalScale(kZero);
  Show(protobuf::LAUNCH, launch.f_destorytime());
  PlaySound(ENUM_AUDIO_KEY::道具香蕉发射, GetObject());
}

void AttackPropElement_Banana::UpdateForLaunch() {
  constexpr float kSpeed = 6;   // metres a second
  constexpr float kGrowth = 5;  // a second
  constexpr float kSpin = 400;  // degrees a second
  const float dt = Time().Delta();
  GetObject().SetPosition(MoveTowards(GetObject().Position(), vec3_target, kSpeed * dt));
  GetObject().Rotate(kUp * kSpin * dt);
  // Full size takes about 0.35 seconds, since the scale has 1.73 to go from (0, 0, 0) to (1, 1, 1)
  // at 5 a second. The peel can fly about 2 metres in that time.
  go_mainBody->SetLocalScale(MoveTowards(go_mainBody->LocalScale(), kOne, kGrowth * dt));
  if (Near(GetObject().Position(), vec3_target)) attackPropState = protobuf::WAITTING;
}

void AttackPropElement_Banana::UpdateForWaitting() {
  if (IsTimeUp()) DestroyByAnim();
}

void AttackPropElement_Banana::UpdateForDestory() {
  if (!IsTimeUp()) return;
  PlaySound(ENUM_AUDIO_KEY::道具香蕉销毁, GetObject());
  SetHide();
}

void AttackPropElement_Banana::CheckPlayerHitBanana(Ref<ZOR_ActorControllerEX> player) {
  constexpr int kSlipOnBack = 3000;
  constexpr int kSlipOnFace = 3100;
  // Each device reports only the players it drives. The flag, cleared by the next launch, keeps a
  // second tread from being reported after the first.
  if (isSendMessageExplosion || !IsInPlay() || !player->IsDrivenHere()) return;
  if (attackPropState == protobuf::LAUNCH && player == launchPlayer) return;
  if (!GameCommonTool::CheckCurrentActionCanOneTouchBall(player)) return;

  protobuf::BANANA_THUNDER_HIT_PLAYER hit = DescribeFall(player);
  hit.set_l_launchplayerid(launchPlayer->playerID);
  hit.set_i_propindex(i_propElementIndex);
  // A hit on a shield is reported as well, but without a kind of fall.
  if (!hit.isshieldprotect()) {
    hit.set_actionid(CoinFlip() ? kSlipOnBack : kSlipOnFace);
    player->SetPreActionName(ENUM_ANIM::ReadyHitByAttack);
  }
  isSendMessageExplosion = true;
  PlayerBehaviourManager::SendCommondHitByBanana(hit);
}

void AttackPropElement_Banana::PlayHitPlayer() {
  PlaySound(ENUM_AUDIO_KEY::道具被香蕉摔倒, GetObject());
  Vanish(1);
}

void AttackPropElement_Banana::DestroyByAnim() {
  PlaySound(ENUM_AUDIO_KEY::道具香蕉销毁, GetObject());
  Vanish(0.5f);
}

// Hides the body at once but leaves the object active, so that the particles can play until the
// new end time. A peel that times out at 60 gets 60.5, after which UpdateForDestory puts it away.
// One that is already back under its launcher is left alone.
void AttackPropElement_Banana::Vanish(float seconds) {
  if (attackPropState == protobuf::FREEZE) return;
  attackPropState = protobuf::DESTROY;
  f_destoryTime = Now() + seconds;
  go_mainBody->SetActive(false);
  PlayPaticalEffect();
}

ENGINE_COMPONENT(AttackPropElement_Thunder);

void AttackPropElement_Thunder::LaunchElement(const protobuf::BANANA_THUNDER_HIT_PLAYER& hit,
                                              Ref<Object> hull) {
  const MatchManager& match = MatchManager::Instance();
  hitPlayer = match.Player(hit.l_hitplayerid());
  go_UFO = hull;
  f_waittingTime = Now() + 0.3f;
  // The bolt shows for 0.3 seconds and its sparks for the remaining 0.7; the end time given here
  // is first checked in WAITTING.
  Show(protobuf::LAUNCH, Now() + 1);
  PlaySound(DecorRandom().Range(0, 2) == 0 ? ENUM_AUDIO_KEY::PropEletricity1
                                           : ENUM_AUDIO_KEY::PropEletricity2,
            GetObject());
  if (!hit.isshieldprotect()) return Fell(*hitPlayer, hit);
  match.AttackManagerOf(hitPlayer->isRedTeam)->shieldManager->PlayHitShield();
}

void AttackPropElement_Thunder::UpdateForLaunch() {
  if (Now() > f_waittingTime) {
    // The bolt itself is over; its sparks go on.
    attackPropState = protobuf::WAITTING;
    return go_mainBody->SetActive(false);
  }
  Object& foot = GetObject();
  foot.SetPosition(WithY(hitPlayer->Position(), foot.Position().y));
  foot.LookAt(go_UFO->Position());
  // The bolt has been turned towards the hull and is now stretched along z by the distance: from
  // (0, 0, 0) to a hull at (3, 4, 0) that is 5.
  go_mainBody->SetLocalScale({1, 1, Distance(foot.Position(), go_UFO->Position())});
}

void AttackPropElement_Thunder::UpdateForWaitting() {
  constexpr float kDrift = 3;  // metres a second
  const Vec3 position = GetObject().Position();
  GetObject().SetPosition(
      MoveTowards(position, WithY(hitPlayer->Position(), position.y), kDrift * Time().Delta()));
  if (IsTimeUp()) SetHide();
}

ENGINE_COMPONENT(AttackPropElement_Poison);

void AttackPropElement_Poison::LaunchElement(Ref<ZOR_ActorControllerEX> victim, float destroyTime) {
  // Releases the victim of an earlier launch first. Once hitPlayer is overwritten, nothing here
  // could lift the effect from him.
  DestroyPoison();
  hitPlayer = victim;
  GetObject().SetParent(victim->GetObject(), Keep::kLocal);
  GetObject().SetLocalPosition(kZero);
  Show(protobuf::WAITTING, destroyTime);
  PlaySound(ENUM_AUDIO_KEY::道具毒发射, GetObject());
  victim->SetIsHitPropPoison(victim->controlState != ENUM_PLAYER_CONTROL_STATE::AI || CoinFlip());
  f_lastChangeDirection = Now() + 3;
}

void AttackPropElement_Poison::UpdateForWaitting() {
  if (IsTimeUp()) return DestroyPoison();
  if (Now() <= f_lastChangeDirection) return;
  f_lastChangeDirection = Now() + GameRandom().Range(2.f, 3.f);
  // Who controls the player is read afresh each time, so one who passes from the AI to a user is
  // affected from the next decision on, while under the AI the effect flips. After a launch at 10
  // the first decision falls just after 13 and the next 2 to 3 seconds later.
  hitPlayer->SetIsHitPropPoison(hitPlayer->controlState != ENUM_PLAYER_CONTROL_STATE::AI ||
                                !hitPlayer->isCurrentPropPoison);
}

void AttackPropElement_Poison::DestroyPoison() {
  // The reference is emptied as the effect is lifted, so a second call only hides the element.
  if (hitPlayer) std::exchange(hitPlayer, nullptr)->SetIsHitPropPoison(false);
  SetHide();
}

}  // namespace soccer
