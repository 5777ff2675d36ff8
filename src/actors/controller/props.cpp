// Launching attack props, and being struck by props and by the pitch's hazards.

#include <algorithm>

#include "actors/controller/common.h"
#include "gamedata/user_global_info.h"
#include "match/hazards/land_mine.h"
#include "match/props/attack_prop_team_manager.h"

namespace soccer {

using namespace controller;

namespace {

// A storm hit always uses this action type, unlike mines and bananas, whose payload names one.
constexpr int kStormAction = 100;
constexpr float kStormSpillTime = 0.5f;  // seconds

// The managers for shields, thunder, ice doors, bananas and poison are kept per team, so the
// player's side picks the set.
AttackPropTeamManager& PropsOf(const Actor& player) {
  return *Match().AttackManagerOf(player.isRedTeam);
}

// The user pays only for what his own players launch. No other device may command those, and a
// replay is free.
bool IsUsersLaunch(const Ref<Actor>& launcher) {
  const auto& mine = Match().listMyPlayers;
  return !IsReplaying() && std::find(mine.begin(), mine.end(), launcher) != mine.end();
}

// Kept apart from the charge so that a launch can move the button without costing anything.
void AnimatePropButton(const Ref<Actor>& launcher, protobuf::ENUM_ATTACK_PROP_TYPE type) {
  if (!IsUsersLaunch(launcher)) return;
  ZOR_UIManager::SendMessageToAllWindow(WndMessaeID::Joystick道具使用按钮动画, {type});
}

void ChargeUser(const Ref<Actor>& launcher, protobuf::ENUM_ATTACK_PROP_TYPE type) {
  if (IsUsersLaunch(launcher)) UserGlobalInfo::Instance().UseAttackProp(type);
  AnimatePropButton(launcher, type);
}

// Needs an aiPlayer, since both teams are reached through it.
void SendBothTeamsAfterBall(const Actor& player) {
  player.aiPlayer->ourTeam->TranslateState(AIStateKey::T_追球);
  player.aiPlayer->opponentTeam->TranslateState(AIStateKey::T_追球);
}

}  // namespace

// Launches the props that share the base payload. The team's manager creates the elements, and the
// user is charged afterwards.
void Actor::PlayLaunchPropCommon(int, Shared<protobuf::PropLaunchInfoBase> launch) {
  switch (launch->proptype()) {
    case protobuf::SHIELD:
      PropsOf(*this).shieldManager->LaunchElements(*launch);
      break;
    case protobuf::THUNDER:
      PropsOf(*this).ufoThunderManger->LaunchElements(*launch);
      break;
    case protobuf::ICE_DOOR:
      PropsOf(*this).iceDoorManager->LaunchElements(*launch);
      break;
    default:
      // Returning here skips the charge. Bananas and poison, for instance, have commands of their
      // own that do the charging.
      return AnimatePropButton(this, launch->proptype());
  }
  ChargeUser(this, launch->proptype());
}

void Actor::PlayLaunchPropBanana(int, Shared<protobuf::LIST_LAUNCH_BANANA_INFO> launch) {
  PropsOf(*this).bananaManager->LaunchElements(*launch);
  // The type is fixed by the command, so it is not read from the payload.
  ChargeUser(this, protobuf::BANANA);
}

void Actor::PlayLaunchPropPoison(int, Shared<protobuf::LaunchPoisonInfo> launch) {
  PropsOf(*this).poisonManager->LaunchElements(*launch);
  ChargeUser(this, protobuf::POISON);
}

// Clears whatever the player was doing before a blast or a banana throws him: the AI goes to idle,
// a prepared shot or pass is forgotten and the current action is stopped. The caller sets the pose
// and starts the hit animation.
void Actor::BraceForPropHit() {
  SetPreActionName(ENUM_ANIM::ReadyHitByAttack);
  aiPlayer->TranslateState(AIStateKey::P_空闲等待);
  ResetShootPassState();
  StopCurrentActionForBeHitOrFallDown();
}

void Actor::PlayHitPropIceDoor(int, Shared<protobuf::LANDMIN_HIT_PARAM> blast) {
  // The explosion belongs to the team of the player who received the command. What follows is the
  // same as for a land mine.
  PropsOf(*this).iceDoorManager->PlayExplosion(ToVector3(blast->v3_ballpos()));
  ThrowByBlast(*blast);
}

void Actor::TouchLandMineExplosion(int, Shared<protobuf::LANDMIN_HIT_PARAM> blast) {
  // Every device that saw the mine set off reports it; the first report counts.
  LandMine& mine = *Match().scenePropItemManager.landMine;
  if (!mine.isCanExplosion) return;
  mine.PlayExplossionEffect();
  mine.SetCurrentLandMineExplosion(*blast);
  ThrowByBlast(*blast);
}

// The victims come from the payload and need not include this actor. The ball part at the end uses
// this actor's own ball and teams.
void Actor::ThrowByBlast(const protobuf::LANDMIN_HIT_PARAM& blast) {
  for (const protobuf::LANDMIN_HIT_PLAYER_INFO& hit : blast.playerinfo()) {
    Actor& victim = *Match().Player(hit.l_hitplayerid());
    // A shielded player enters no hit state, so nothing would release him from the brace.
    if (!hit.isprotectshield()) victim.BraceForPropHit();
    // The payload gives a moment in match time, not a delay. A hit set for 62.0 waits 0.2 s if it
    // is handled at 61.8 and not at all at 62.3, and the upper limit bounds a moment far ahead.
    const float delay = Clamp(hit.f_hittime() - Match().Now(), 0, Bus::kLongestDelay);
    // The hit is copied into a record of its own, because the sequence waits and goes on after the
    // loop and the blast have gone.
    victim.Start(
        victim.DelayHitByLandMine(MakeShared<protobuf::LANDMIN_HIT_PLAYER_INFO>(hit), delay));
  }
  if (!blast.ishadball()) return;

  // The ball loses its owner before it is knocked away, so it does not go on belonging to a player
  // who is being thrown.
  ballBase->SetPlayer(nullptr);
  ballBase->UnableRigidBodyEffect();
  KnockBallLoose(*ballBase, ToVector3(blast.v3_ballpos()), ToVector3(blast.v3_velocity()));
  // Outside open play the teams keep their state, so a blast does not break up a celebration or a
  // restart.
  if (Match().matchState == ENUM_MATCH_STATE::matching) SendBothTeamsAfterBall(*this);
}

// The shared pointer is taken by value and lives in the coroutine, which keeps the hit alive
// during the wait.
Sequence Actor::DelayHitByLandMine(Shared<protobuf::LANDMIN_HIT_PLAYER_INFO> hit, float delayTime) {
  currentLandMineHitInfo = hit;
  co_await Seconds(delayTime);
  // The shield shows its effect after the same wait, at the moment when the blast would have
  // struck.
  if (hit->isprotectshield()) {
    PropsOf(*this).shieldManager->PlayHitShield();
    co_return;
  }
  // Facing and position come from the payload, so he lands in the same place on each device,
  // whatever small drift there was before.
  SetFoward(ToVector3(hit->v3_forward()));
  SetPosition(ToVector3(hit->v3_pos()));
  animator->SetInteger(Key::HitActionType, hit->actionid());
  TriggerAnimatorHitByPlayer();
}

void Actor::PlayThunderHit(int, Shared<protobuf::THUNDER_HIT_PLAYERS> strike) {
  if (strike->ishitnothing()) return;
  for (int i = 0; i < strike->listhitplayers_size(); ++i) {
    // The index goes along with the player because it tells the manager which of the strike's hits
    // this is.
    PropsOf(*this).ufoThunderManger->ThunderHit(i, strike->listhitplayers(i));
  }
}

// Runs on the player who slipped. The launcher is looked up from the payload, since the banana
// belongs to his team's manager.
void Actor::TouchBananaProp(int, Shared<protobuf::BANANA_THUNDER_HIT_PLAYER> slip) {
  currentBananaThunderFallDownInfo = slip;
  if (slip->isshieldprotect()) {
    PropsOf(*this).shieldManager->PlayHitShield();
  } else {
    BraceForPropHit();
    SetFoward(ToVector3(slip->v3_downforward()));
    SetPosition(ToVector3(slip->v3_poshitplayer()));
    // Set before the trigger, so the fall starts with the right type.
    animator->SetInteger(Key::HitActionType, slip->actionid());
    animator->SetTrigger(Key::FallDown);
  }
  const Actor& launcher = *Match().Player(slip->l_launchplayerid());
  // The banana reacts whether or not a shield saved the player.
  PropsOf(launcher).bananaManager->PlayHitPlayer(slip->i_propindex());
}

// Records the storm's hit and, as far as the state in the payload says, plays it and takes the
// ball from him.
void Actor::PlayAnimHitByStorm(int, Shared<protobuf::STORM_HIT_PLAYER> hit) {
  Call(Match().matchEventManager.onEventHitByStorm, this);
  SetActionAfterGetBall(EENUM_AFTER_GET_BALL::None);
  // If the user was controlling this player, control moves on before the hit plays.
  if (controlState == Control::Local) Match().SwitchControl1Player();
  currentHitByStorm = hit;
  if (IsDeveloperBuild()) {
    VormDebug::Log("{}{}  isPreGetByPlayer:  {}  uPreGetBallPlayerID: {}", playerID,
                   EnumName(currentActionName), ballBase->isPreGetByPlayer,
                   ballBase->uPreGetBallPlayerID);
  }
  hitOrFallDownState = hit->hitorfalldownstate();
  animator->SetInteger(Key::HitActionType, kStormAction);
  // In this state only the state and the action type are recorded here. The AI, the ball and the
  // trigger are left alone.
  if (hitOrFallDownState == protobuf::BeHitAfterBallOut) return;

  aiPlayer->TranslateState(AIStateKey::P_空闲等待);
  // True also when the ball was merely on its way to him, so a pass to a struck player becomes a
  // loose ball.
  if (ballBase->uPreGetBallPlayerID == playerID || ballBase->playerActor == this) {
    SendBothTeamsAfterBall(*this);
    ballBase->SetPreGetByPlayer(0, false);
    ballBase->SetPlayer(nullptr);
    StopCurrentActionForBeHitOrFallDown();
  }
  // Only a player hit without the ball gets his animation started from here.
  if (hitOrFallDownState == protobuf::NoneWithoutBall) TriggerAnimatorHitByPlayer();
  if (hit->ishadball()) {
    SetHadBall(false);
    ballBase->MissBall(this, Position(), kStormSpillTime);
  }
}

}  // namespace soccer
