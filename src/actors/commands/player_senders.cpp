// The senders of movement, contact, props and hazards.

#include <limits>

#include "actionstates/anim_param_key.h"
#include "actors/actor_controller_ex.h"
#include "actors/actor_tools.h"
#include "actors/commands/issue.h"
#include "actors/player_behaviour_manager.h"
#include "engine/animation/animator.h"
#include "match/props/attack_prop_team_manager.h"
#include "proto/ball_play.pb.h"
#include "proto/contact.pb.h"
#include "proto/match_flow.pb.h"
#include "proto/props.pb.h"

namespace soccer {
namespace {

using Bus = PlayerBehaviourManager;

constexpr float kBananaThrow = 3;             // metres behind the launcher
// Needs as many angles as kBananasPerLaunch in payload_checks.cpp, which refuses a launch with any
// other number of peels.
constexpr float kBananaFan[] = {0, 55, -55};  // degrees

// Starts the prop's cool-down and returns the side's record of it.
const protobuf::PropAttackAbility& UseProp(Bus::Player launcher,
                                           protobuf::ENUM_ATTACK_PROP_TYPE type) {
  protobuf::PropAttackAbility& ability =
      *Match().AttackManagerOf(launcher->isRedTeam)->dicPropAbility.at(type);
  // This is the moment at which the prop is ready again, not a duration: used at 100 with a freeze
  // of 20, it holds 120. The record belongs to the side, so one player's launch starts the wait
  // for the whole side.
  ability.set_f_lastunfreeztime(Match().Now() + ability.f_freeztime());
  return ability;
}

// Also a moment on the match clock: launched at 100 with a life of 15, a prop ends at 115.
float EndOfLife(const protobuf::PropAttackAbility& ability) {
  return Match().Now() + ability.f_destroytime();
}

// Gives the dribble row for a change of direction: -1 for a stop whatever the turn, the turn plus
// an offset for a start, and the bare turn otherwise. The receiver looks up only ids above zero.
int ChangeDirectionID(int moveAction, int turn) {
  if (moveAction == kMoveActionStop) return -1;
  return moveAction == kMoveActionStart ? turn + kStartRunDirectionOffset : turn;
}

}  // namespace

// Packs a move into a new record, remembers it as the player's last order and issues it.
// currentMoveData is only read here, to learn which way the player was already heading.
void Bus::SendCommondMove(Player player, int actionID, int eulerAngle, int moveType, bool isDribble,
                          bool isSprint, Vec3 current, Vec3 target, Vec3 forward, float moveTime,
                          float animSpeedRate) {
  // There may be no running order, or one without a direction; the way the body faces then serves
  // as the last direction.
  const Shared<protobuf::MoveTargetData>& running = player->currentMoveData;
  // A new record each time, because the player still holds the earlier ones and changing those
  // would alter orders already given.
  const auto order = MakeShared<protobuf::MoveTargetData>();
  *order->mutable_lastforward() = ToVector3EXWithoutY(
      running && running->has_forward() ? ToVector3(running->forward()) : player->Forward());
  *order->mutable_targetpos() = ToVector3EXWithoutY(target);
  *order->mutable_currentpos() = ToVector3EXWithoutY(current);
  *order->mutable_forward() = ToVector3EXWithoutY(forward);
  order->set_isdribble(isDribble);
  order->set_issprint(isSprint);
  order->set_movetime(moveTime);
  order->set_f_animrate(animSpeedRate);
  order->set_changedirectionid(ChangeDirectionID(actionID, eulerAngle));
  order->set_moveactionid(actionID);
  order->set_movetypeid(moveType);
  // The player keeps the very record that is issued, and offline the handler gets it too, so it
  // must not be changed after this.
  player->lastMoveDada = order;
  IssueShared(command::ChangeMoveTarget, player->playerID, order, {.action = actionID});
}

// Issues a turn on the spot, which may be delayed, and at once replaces the player's move orders
// with one that holds only the new direction.
void Bus::SendCommondTurn(Player player, float delayTime, Vec3 pos, Vec3 turnEngle, int moveType) {
  protobuf::TurnAngleData turn;
  *turn.mutable_pos() = *turn.mutable_target() = ToVector3EX(pos);
  *turn.mutable_turnangle() = ToVector3EX(turnEngle);
  *turn.mutable_clientlocaltime() = GetClientLocalTime("");

  // The turned forward fills both directions. The next SendCommondMove reads it from
  // currentMoveData as its last direction, even if the turn itself has not fired yet.
  const auto order = MakeShared<protobuf::MoveTargetData>();
  *order->mutable_forward() = *order->mutable_lastforward() =
      ToVector3EX(Euler(turnEngle) * kForward);
  player->lastMoveDada = player->currentMoveData = order;
  Issue(command::CheckTurnAngle, player->playerID, turn, {.action = moveType, .delay = delayTime});
}

void Bus::SendCommondRoateForThrowIn(Player player, float direction) {
  protobuf::ThrowInRotate turn;
  turn.set_f_direction(direction);
  Issue(command::RotateForThrowIn, player->playerID, turn);
}

void Bus::SendCommondStartPost(uint64_t playerID, float delayTime) {
  // The empty braces give the command's default payload; the id and the fire time say everything.
  Issue(command::StartPost, playerID, {}, {.delay = delayTime});
}

void Bus::SendCommondStopPost(uint64_t playerID, float delayTime) {
  Issue(command::StopPost, playerID, {}, {.delay = delayTime});
}

void Bus::SendCommondAttack(Player player, float delayTime,
                            const protobuf::AttackParam& attackParam) {
  // The coming action is marked at the time of sending, whereas the command itself fires only
  // after delayTime.
  player->SetPreActionName(ENUM_ANIM::ReadyAttack);
  Issue(command::SendAttack, player->playerID, attackParam,
        {.action = attackParam.actionid(), .delay = delayTime});
}

// Unlike an attack, whose action is read from its record, a tackle's row number is handed in
// separately and travels only as the action type.
void Bus::SendCommondTackle(Player player, float delayTime, const protobuf::AttackParam& ap,
                            int actionType) {
  player->SetPreActionName(ENUM_ANIM::readyForTackle);
  Issue(command::SendTackle, player->playerID, ap, {.action = actionType, .delay = delayTime});
}

void Bus::SendCommondJumpWithBall(Player player, const protobuf::MoveTargetData& mtd,
                                  int actionID) {
  player->SetPreActionName(ENUM_ANIM::readyJumpWithBall);
  // The receiver looks actionID up in the jump table and refuses an order without a target
  // position.
  Issue(command::SendJumpWIthBall, player->playerID, mtd, {.action = actionID});
}

void Bus::SendCommondTackleFallDown(Player player, float delayTime,
                                    const protobuf::TackleFallDownInfo& info) {
  // A fall that comes after the ball has gone leaves the current action running; every other fall
  // cuts it short.
  if (info.hitorfalldownstate() != protobuf::BeFallDownAfterBallOut) {
    player->StopCurrentActionForBeHitOrFallDown();
  }
  player->SetPreActionName(ENUM_ANIM::readyHitByTackle);
  // The fall's row goes out both as the action type and inside the record, and the receiver checks
  // the two separately.
  Issue(command::SendFallDown, player->playerID, info,
        {.action = info.falldownactionid(), .delay = delayTime});
  // Logged after the command is issued, so the line shows the action names as this sender left
  // them.
  if (IsDeveloperBuild()) {
    VormDebug::Log(
        "{}发送准备被铲倒  currentActionName{}  preActionName{}hadBall{}  hitOrFallDownState:{}  "
        "attackIndex:{}",
        player->playerID, EnumName(player->currentActionName), EnumName(player->preActionName),
        player->HadBall(), protobuf::ENUM_HIT_FALLDOWN_STATE_Name(info.hitorfalldownstate()),
        info.attackindex());
  }
}

void Bus::SendCommondBeHit(Player player, float delayTime, const protobuf::BeHitParam& info) {
  player->SetPreActionName(ENUM_ANIM::ReadyHitByAttack);
  // As with a fall, a hit that comes after the ball has gone does not interrupt the current
  // action.
  if (info.hitorfalldownstate() != protobuf::BeHitAfterBallOut) {
    player->StopCurrentActionForBeHitOrFallDown();
  }
  Issue(command::SendBeHit, player->playerID, info,
        {.action = info.hitactionid(), .delay = delayTime});
  if (IsDeveloperBuild()) {
    VormDebug::Log("{}发送准备被攻击  currentActionName{}  preActionName{}", player->playerID,
                   EnumName(player->currentActionName), EnumName(player->preActionName));
  }
}

void Bus::SendCommondLaunchPropBase(Player launchPlayer, protobuf::ENUM_ATTACK_PROP_TYPE propType) {
  // The cool-down starts here, when the command is sent, and not when it is handled.
  const protobuf::PropAttackAbility& ability = UseProp(launchPlayer, propType);
  protobuf::PropLaunchInfoBase launch;
  launch.set_l_launchplayerid(launchPlayer->playerID);
  launch.set_proptype(propType);
  launch.set_f_destorytime(EndOfLife(ability));
  launch.set_f_range(ability.f_range());
  Issue(command::LaunchPropBase, launchPlayer->playerID, launch);
}

// Throws three peels behind the player, each 3 metres away: one straight back and one turned 55
// degrees to either side of it. All of them go out in a single command.
void Bus::SendCommondLaunchPropBanana(Player launchPlayer) {
  // UseProp is called once for the whole throw, so the peels share one cool-down and vanish at the
  // same time.
  const float endTime = EndOfLife(UseProp(launchPlayer, protobuf::BANANA));
  const Vec3 origin = launchPlayer->Position();
  // Flattened before it is normalised, so a tilted facing still gives the full 3 metres along the
  // ground.
  const Vec3 behind = Normalized(Flat(-launchPlayer->Forward()));
  // Each peel carries its own number, so that a slip makes the right one burst, and a slip on a
  // peel of an earlier throw, arriving late, finds none rather than one of these.
  int index = GameRandom().Range(0, std::numeric_limits<int>::max() - int{std::size(kBananaFan)});

  protobuf::LIST_LAUNCH_BANANA_INFO launch;
  launch.set_l_launchplayerid(launchPlayer->playerID);
  // The random start was kept 3 below the largest int, so the three increments here cannot
  // overflow.
  for (const float angle : kBananaFan) {
    protobuf::PropLaunchInfoBanana& peel = *launch.add_listproplaunchbanana();
    // The receiver compares the launcher on every peel, not just the one on the list, with the
    // sender.
    peel.set_l_launchplayerid(launchPlayer->playerID);
    *peel.mutable_vec3orig() = ToVector3EXWithoutY(origin);
    *peel.mutable_vec3target() =
        ToVector3EX(origin + AngleAxis(angle, kUp) * behind * kBananaThrow);
    peel.set_index(index++);
    peel.set_f_destorytime(endTime);
  }
  Issue(command::LaunchPropBanana, launchPlayer->playerID, launch);
}

// Sends the poison's end time along with the opponents who are shielded at this moment; those
// without a shield are not named.
void Bus::SendCommondLaunchPropPoison(Player launchPlayer) {
  protobuf::LaunchPoisonInfo launch;
  launch.set_l_launchplayerid(launchPlayer->playerID);
  launch.set_f_destorytime(EndOfLife(UseProp(launchPlayer, protobuf::POISON)));
  for (Player opponent : Match().PlayersOf(!launchPlayer->isRedTeam)) {
    if (opponent->isCurrentPropProtect) launch.add_listprotectplayers(opponent->playerID);
  }
  Issue(command::LaunchPropPoison, launchPlayer->playerID, launch);
}

// Issued under the goalkeeper's id, whoever or whatever hit the door. The record is the same type
// as a land mine's, so the same check applies to it.
void Bus::SendCommondHitIceDoor(Player launchDoorGK, const protobuf::LANDMIN_HIT_PARAM& info,
                                int actionID, float delayTime) {
  Issue(command::BallOrPlayerHitIceDoor, launchDoorGK->playerID, info,
        {.action = actionID, .delay = delayTime});
}

// The command goes out under the id in the record, which the receiver requires to match the
// sender; player should be that same player, since it is the one marked as about to be hit.
void Bus::SendCommondHitByStorm(Player player, const protobuf::STORM_HIT_PLAYER& info) {
  player->SetPreActionName(ENUM_ANIM::ReadyHitByAttack);
  Issue(command::PlayerHitByStorm, info.hitplayerid(), info);
}

void Bus::SendCommondHitByLandMine(const protobuf::LANDMIN_HIT_PARAM& info) {
  // The toucher's id doubles as the sender's, and may be 0 when no player set off the mine.
  Issue(command::HitByLandMine, info.l_touchlandminplayer(), info, {.isMasterVerify = true});
}

void Bus::SendCommondHitByBanana(const protobuf::BANANA_THUNDER_HIT_PLAYER& info) {
  // Sent in the name of the player who slipped, not the one who threw the peel; the receiver
  // refuses it otherwise.
  Issue(command::HitByBanana, info.l_hitplayerid(), info);
}

void Bus::SendCommondHitByThunder(const protobuf::THUNDER_HIT_PLAYERS& info) {
  // A strike goes the other way from a slip: the launcher sends one command that lists its
  // victims.
  Issue(command::HitByThunder, info.l_launchplayerid(), info);
}

void Bus::SendCheckReadyPickUpWeapon(uint64_t playerID, const std::string& weaponNameInScene) {
  Issue(command::SendCheckPickUpWeapon, playerID, weaponNameInScene);
}

void Bus::SendCommondPickUpWeapon(uint64_t playerID, float delayTime, int actionID,
                                  const std::string& weaponNameInScene) {
  // Carries the same weapon name as the check above, but with an action, a delay and the mark for
  // the master to verify.
  Issue(command::SendPickUpWeapon, playerID, weaponNameInScene,
        {.action = actionID, .delay = delayTime, .isMasterVerify = true});
}

void Bus::SendHitPlayerDown(Player player, const protobuf::HIT_PLAYER_DOWN_PARAM& info,
                            int actionID) {
  Issue(command::SendHitDown, player->playerID, info, {.action = actionID});
}

void Bus::SendBeStolenBall(Player player, const protobuf::STEAL_BALL_BY_PLAYER_PARAM& info) {
  // The action type is copied from the record, so the two cannot differ here.
  Issue(command::SendBeStolenBall, player->playerID, info, {.action = info.actionid()});
}

void Bus::SendCommondDefendHitByPlayer(Player player,
                                       const protobuf::STEAL_BALL_BY_PLAYER_PARAM& info) {
  Issue(command::DefendHitByPlayer, player->playerID, info, {.action = info.actionid()});
}

void Bus::SendCommondDefencePress(Player player, const protobuf::DefendWaveHands& info) {
  Issue(command::SendDefendPressPlayer, player->playerID, info);
}

void Bus::SendCommondJumpDownPosition(Player player, const protobuf::TurnAngleData& landing) {
  // The one command with this record that is accepted without a turn angle or a position.
  Issue(command::CheckJumpDownPosition, player->playerID, landing);
}

void Bus::SendCommondStartPickUpControl(Player player, const protobuf::TurnAngleData& stance) {
  // The stance must hold a turn angle and a target, or the receiver refuses it.
  Issue(command::StartPickControl, player->playerID, stance);
}

void Bus::SendCommondStopPickUpControl(Player player) {
  Issue(command::StopPickControl, player->playerID);
}

void Bus::SendCommondHitPickControl(Player player, int actionID) {
  // The payload is left at its default: the action type alone says which hit it was.
  Issue(command::HitByPickControl, player->playerID, {}, {.action = actionID});
}

void Bus::SendCommondPumpFake(Player player, int actionID) {
  Issue(command::PumpFake, player->playerID, {}, {.action = actionID});
}

void Bus::SendCommondJump(Player player, int actionID) {
  Issue(command::SendJump, player->playerID, {}, {.action = actionID});
}

void Bus::SendCommondDefendEnableOrUnable(Player player, bool isEnable) {
  // The action type serves as the switch: 1 to enable, 0 to disable.
  Issue(command::SendEnableOrUnableDefencePost, player->playerID, {}, {.action = isEnable});
}

void Bus::SendCommondBlock(Player player, int actionID) {
  Issue(command::Block, player->playerID, {}, {.action = actionID});
}

void Bus::SendCommondReboundDontCatch(Player player, int actionID) {
  Issue(command::ReboundCantCatch, player->playerID, {}, {.action = actionID});
}

void Bus::SendCommondReboundMiss(Player player, int actionID) {
  // Marked for the master to verify, unlike the rebound that can't be caught above.
  Issue(command::ReboundMiss, player->playerID, {}, {.action = actionID, .isMasterVerify = true});
}

void Bus::SendCommondShootGiveUp(Player player) { Issue(command::ShootGiveUp, player->playerID); }

// Makes no Issue call of its own, unlike the other senders: it sets the animator's trigger and the
// dribble side directly on the player.
void Bus::SendCommondRunDodge(Player player, bool isLeft) {
  player->animator->SetTrigger(ZOR_AnimParamKey::IsDodge);
  player->SetDribbleSide(isLeft);
}

}  // namespace soccer
