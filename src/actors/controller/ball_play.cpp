// Kicks, first touches and the dribble.

#include <algorithm>

#include "actors/actor_dummy_points.h"
#include "actors/controller/common.h"
#include "actors/hud/hud_player_cursor.h"
#include "engine/core/text.h"
#include "foundation/record_json.h"
#include "gamedata/user_global_info.h"
#include "match/commentary_manager.h"
#include "match/tools/action_rules.h"
#include "match/tools/kicks.h"

namespace soccer {

using namespace controller;
using protobuf::ShootLineData;
using protobuf::TransferDataPass;

namespace {

constexpr float kPassCone = 55;       // degrees to either side of the stick
constexpr float kSameDirection = 15;  // degrees within which two mates compete by distance
constexpr float kPowerPass = 65;      // on the bar's scale of 100
constexpr int kBeginnerMatches = 5;   // until then any mate will do, even one behind

// Times arrive as frames at 60 to the second, so 30 frames make 0.5 seconds.
float ToSeconds(float frames) { return frames / 60; }

// Shortens the time as the run animation speeds up: 30 frames at a rate of 1.5 become 20, or a
// third of a second. A rate of 0 would divide by zero, so the frames are then taken unscaled.
float SecondsAtRunSpeed(const Actor& player, float frames) {
  const float rate = player.animator->GetFloat(Key::RunSpeed);
  return ToSeconds(rate != 0 ? frames / rate : frames);
}

Vec3 TouchPoint(const Actor& player) { return player.actorDummyPoints->ts_propPoint2->Position(); }

// The team mates that a pass could be meant for, the best aligned first.
std::vector<PassDeltaAngleInfo> PassCandidates(const Actor& passer, Vec3 stick) {
  // A stick at rest has no direction to look along, so the fixed kForward stands in for it. The
  // passer's own facing plays no part.
  const Quat aim = LookRotation(Near(Flat(stick), kZero) ? kForward : Flat(stick));
  const bool isBeginner = UserGlobalInfo::Instance().totalCount < kBeginnerMatches;
  std::vector<PassDeltaAngleInfo> candidates;
  for (const Ref<Actor>& mate : Match().PlayersOf(passer.isRedTeam)) {
    if (mate == &passer) continue;
    const Vec3 offset = mate->Position() - passer.Position();
    const float angle = Angle(LookRotation(offset), aim);
    // The cone's edge is outside: a mate at 54 degrees stays, one at 55 is dropped. For a beginner
    // the angle only affects the order.
    if (!isBeginner && angle >= kPassCone) continue;
    candidates.push_back(
        {.player = mate, .deltaAngle = angle, .sqrDistance = SqrLength(Flat(offset))});
  }
  // A stable sort leaves equally ranked mates in team order, so the same input gives the same
  // receiver.
  std::stable_sort(candidates.begin(), candidates.end());
  return candidates;
}

// Of two mates in much the same direction a hard pass finds the farther, a soft one the nearer.
bool PrefersSecond(const PassDeltaAngleInfo& first, const PassDeltaAngleInfo& second, bool isHard) {
  // The list is sorted, so second is never better aligned than first and the difference is not
  // negative. At 15 degrees or more, alignment alone decides.
  if (second.deltaAngle - first.deltaAngle >= kSameDirection) return false;
  // The 25 is a difference of squares, not a distance. For a soft pass with first at 13, a second
  // at 12 gives 169 - 144 = 25 and loses, while one at 11 gives 48 and wins.
  return isHard ? second.sqrDistance >= first.sqrDistance
                : first.sqrDistance - second.sqrDistance > 25;
}

// On a device that plays the passer from another's commands, the master's grant of the receiver's
// first touch can outrun the release over a jittery link. The touch is already his: the release
// must neither take the ball back from him nor send him to meet it, or this device never sees
// him get the ball that he dribbles away on the other.
bool IsTouchGrantedAlready(const MatchBall& ball, const Shared<TransferDataPass>& pass) {
  // Id 0 means that the pass names no receiver. Otherwise the ball must be promised to that very
  // player.
  if (!pass || pass->l_catchplayerid() == 0 || !ball.isPreGetByPlayer ||
      ball.uPreGetBallPlayerID != pass->l_catchplayerid()) {
    return false;
  }
  const Ref<Actor> receiver = Match().FindPlayer(pass->l_catchplayerid());
  // The promise alone is not enough: he must also have begun one of the three one-touch states.
  return receiver && receiver->aiPlayer &&
         IsOneOf(receiver->aiPlayer->currentStateKey, AIStateKey::P_一脚触球停球,
                 AIStateKey::P_一脚触球传球, AIStateKey::P_一脚触球射门);
}

}  // namespace

// Chooses between the two best aligned mates only. With mates at 5 and 12 degrees and squared
// distances of 100 and 400, power 80 finds the second and power 40 the first. The choice is also
// kept in passControlInfo.
Ref<Actor> Actor::GetPassToPlayer(Vec3 stickDirection) {
  // Cleared first, so that a pass into empty space does not keep the receiver of the previous one.
  passControlInfo.passToCatchPlayer = nullptr;
  const std::vector<PassDeltaAngleInfo> mates = PassCandidates(*this, stickDirection);
  if (mates.empty()) {
    VormDebug::Log("传空");
    return nullptr;
  }
  // Exactly 65 still counts as soft, and a short through pass is soft at any power.
  const bool isHard = playerCursor->GetShootPower() > kPowerPass &&
                      passType != protobuf::PASS_TYPE_THROUGH_SHORT_PASS;
  const Ref<Actor> receiver =
      mates[mates.size() > 1 && PrefersSecond(mates[0], mates[1], isHard) ? 1 : 0].player;
  passControlInfo.passToCatchPlayer = receiver;
  // The arrow is left out on sides of two, where there is only one mate to choose.
  if (Match().PlayersOf(isRedTeam).size() > 2) Match().SetCatchBallArrow(receiver);
  return receiver;
}

void Actor::PlayAnimPassBall(int action, Shared<protobuf::PrePassData> pass) {
  // Cleared before the early return below, so that a request which is dropped does not leave the
  // flag set.
  isSendPassCommond = false;
  // A second request that crossed the first one in flight finds him already passing: the ball
  // goes with the first, as it does on the device that sent both.
  if (currentActionName == ENUM_ANIM::pass && ballBase->playerActor == this) return;
  ballBase->SetPrePassData(pass);
  // While a pass is still in the air its data must stay, since CheckPassSuccess reads the passer
  // from it. In other states old data would be mistaken for this pass's line.
  if (ballBase->BallState != protobuf::passAir) ballBase->SetPassData(nullptr);
  if (IsDeveloperBuild()) {
    VormDebug::LogError("{}{}  传球:{}{}", playerID,
                        protobuf::Enum_BallState_Name(ballBase->BallState), action,
                        EnumName(currentActionName));
  }
  if (currentActionName == ENUM_ANIM::stopBall) SetDelayForPass(true);
  animator->SetTrigger(Key::PassBall);
}

// Keeps the line for PassBall, which compares it with the ball's promise at the moment of release.
// A line that arrives outside the passing action is logged but kept all the same.
void Actor::PlayPassLineInfo(int, Shared<TransferDataPass> line) {
  currentMovePassInfo = line;
  if (VormDebug::IsShown(DebugFilterType::TEST)) {
    VormDebug::Log("  传球线路:{}", VormDebug::RecordJson(*line));
  }
  if (currentActionName != ENUM_ANIM::pass) {
    VormDebug::LogError("错误：传球线路数据不在传球动作中{}", EnumName(currentActionName));
  }
}

// Releases the ball and then decides who goes for it. A lofted pass puts both teams on the high
// ball, a granted touch is confirmed, and a receiver who can take it moves to meet it. If he
// cannot, both teams chase.
void Actor::PassBall() {
  Match().timeManager.isRateTime = true;
  passControlInfo.isAISendPass = false;
  SetHadBall(false);
  // Must be asked before Pass, while the ball's promise is still as the grant left it.
  const bool isTouchGranted = IsTouchGrantedAlready(*ballBase, currentMovePassInfo);
  ballBase->Pass(this);

  const Shared<TransferDataPass> pass = ballBase->passData;
  if (!pass) return;
  if (GameCommonTool::IsLoftedPass(pass->passtype())) {
    Match().blueAIT_->SetTeamState(ENUM_TEAM_STATE::HIGH_BALL);
    Match().redAIT_->SetTeamState(ENUM_TEAM_STATE::HIGH_BALL);
    return;
  }
  if (pass->l_catchplayerid() == 0) return;
  // Renews the promise and leaves the receiver in the one-touch state that he is already in.
  if (isTouchGranted) return ballBase->SetPreGetByPlayer(pass->l_catchplayerid(), true);

  const Ref<Actor> receiver = Match().Player(pass->l_catchplayerid());
  if (GameCommonTool::CheckCurrentActionCanOneTouchBall(receiver)) {
    return receiver->aiPlayer->TranslateState(AIStateKey::P_接球移动);
  }
  // The receiver is struck out of the pass data that the ball itself holds, so later readers do
  // not wait for a player who cannot come.
  pass->set_l_catchplayerid(0);
  aiPlayer->ourTeam->SetTeamState(ENUM_TEAM_STATE::CHASE);
  aiPlayer->opponentTeam->SetTeamState(ENUM_TEAM_STATE::CHASE);
}

void Actor::PlayAnimShootReady(int, Shared<protobuf::PreShootData> shot) {
  VormDebug::Log("{}  PlayAnimShootReadyEX", playerID);
  isSendShootReadyCommond = false;
  ballBase->SetPreShootData(shot);
  // Drops the line of any earlier shot. The new one arrives separately through PlayShootLineInfo.
  ballBase->SetShootData(nullptr);
  animator->SetTrigger(Key::ShootReady);
}

void Actor::PlayShootLineInfo(int, Shared<ShootLineData> line) {
  ballBase->SetShootData(line);
  VormDebug::Log("{}  射门线路:{} 射门速度{}", playerID, EnumName(currentActionName),
                 Length(ToVector3(line->launchvelocity())));
  if (currentActionName != ENUM_ANIM::shooting) {
    VormDebug::LogError("{}  错误：射门线路数据不在传球动作中{}", playerID,
                        EnumName(currentActionName));
  }
}

void Actor::ShootOutNew() {
  VormDebug::Log("{}  ShootOutNew", playerID);
  CommentaryManager::PlayOneShot(EnumCommentaryKey::射门, false);
  isSendShootReadyCommond = false;
  shootControlInfo.isAISendShoot = false;
  // The shooter leaves his state before the ball is struck: a keeper goes back to his position,
  // anyone else moves on as an attacker without the ball.
  aiPlayer->TranslateState(aiPlayer->IsGoalKeeper() ? AIStateKey::P_守门员移动到有利位置
                                                    : AIStateKey::P_无球进攻移动);
  ballBase->ShootOut(this);
}

// Reports a completed pass when a team mate of the passer gets to a ball in flight. An
// interception, or the passer reaching his own ball, reports nothing. The touch handlers call it
// before they promise the ball or change state.
void Actor::CheckPassSuccess() {
  if (ballBase->launchState != protobuf::passAir || !ballBase->passData) return;
  const Ref<Actor> passer = Match().FindPlayer(ballBase->passData->l_passplayerid());
  if (!passer || passer == this || passer->isRedTeam != isRedTeam) return;
  Call(Match().matchEventManager.onEventSuccessfulPass, passer, this);
}

// Returns true when the touch must be dropped because play has stopped. The planned follow-up is
// cleared as well, so it cannot fire on a later ball.
bool Actor::GiveUpTouchOnDeadBall() {
  if (aiPlayer->ourTeam->currentStateKey != AIStateKey::T_死球状态) return false;
  SetActionAfterGetBall(EENUM_AFTER_GET_BALL::None);
  return true;
}

void Actor::PlayerAnimStopBall(int, Shared<protobuf::StopOrStealBallInfo> stop) {
  // Granted to bring another device round to a ball that he holds here already.
  if (ballBase->playerActor == this) return;
  if (GiveUpTouchOnDeadBall()) return;
  CheckPassSuccess();
  ballBase->SetPreGetByPlayer(playerID, true);
  currentStopOrStealBallInfo = stop;
  isMissBall = stop->ismiss();
  if (IsDeveloperLogShown()) {
    const Vec3 at = Position();
    VormDebug::Log("收到停球消息：  动作ID{}  ({}, {}, {})  {}  {}  {}  {}",
                   VormDebug::RecordJson(*stop), at.x, at.y, at.z, f_realMoveSpeed,
                   EnumName(currentActionName), EnumName(preActionName), Match().Now());
  }
  aiPlayer->TranslateState(AIStateKey::P_一脚触球停球);
}

void Actor::PlayerAnimGetPassBall(int, Shared<TransferDataPass> pass) {
  if (GiveUpTouchOnDeadBall()) return;
  isSendPassCommond = false;
  currentMovePassInfo = pass;
  CheckPassSuccess();
  isMissBall = pass->ismiss();
  // A miss still plays the movement but must not promise the ball, or the master would refuse
  // every other claim on it.
  if (!isMissBall) ballBase->SetPreGetByPlayer(playerID, true);
  if (VormDebug::IsShown(DebugFilterType::TEST)) {
    VormDebug::Log("收到移动传球消息  currentActionName{}{}", EnumName(currentActionName),
                   VormDebug::RecordJson(*pass));
  }
  aiPlayer->TranslateState(AIStateKey::P_一脚触球传球);
}

// The steps shared by a shot in open play and a free kick. The caller then starts the movement,
// through the AI state or directly on the animator.
void Actor::BeginShotFromLine(const Shared<ShootLineData>& shot) {
  isSendShootReadyCommond = false;
  currentMoveShootInfo = shot;
  CheckPassSuccess();
  isMissBall = shot->ismiss();
  if (!isMissBall) ballBase->SetPreGetByPlayer(playerID, true);
  ballBase->SetShootData(shot);
}

// Only a shot that has travelled can have been overtaken by the whistle.
void Actor::PlayerAnimGetShootBall(int action, Shared<ShootLineData> shot) {
  if (!GiveUpTouchOnDeadBall()) PlayerAnimGetShootBallEX(action, shot);
}

void Actor::PlayerAnimGetShootBallEX(int, Shared<ShootLineData> shot) {
  BeginShotFromLine(shot);
  VormDebug::Log("  收到移动射门消息  currentActionName{}  {}  {}", Match().Now(),
                 EnumName(currentActionName), EnumName(preActionName));
  aiPlayer->TranslateState(AIStateKey::P_一脚触球射门);
}

void Actor::PlayerAnimFreeKickShoot(int action, Shared<ShootLineData> shot) {
  BeginShotFromLine(shot);
  // The type is set before the trigger, so that the animator has this shot's type when it reacts.
  animator->SetInteger(Key::ShootType, action);
  animator->SetTrigger(Key::GetShootBall);
}

// Wipes the pending pass, shot and clicks after a refused claim, so that none of them is carried
// out without the ball.
void Actor::PlayerAnimGetBallFailed(int, std::string) {
  ResetShootPassState();
  SetActionAfterGetBall(EENUM_AFTER_GET_BALL::None);
  SetClickPassType(protobuf::None);
  SetClickShotType(EnumShootType::None);
}

// Gate for stopping and dribbling: a player who missed the ball, is being hit or is about to be
// must not move it, even though his clip plays on.
bool Actor::CheckCanStopOrDribble() const {
  return !isMissBall && !IsAboutToBeHit(*this) && !IsBeingHit(*this);
}

void Actor::StopBall(float frames) {
  if (!CheckCanStopOrDribble()) return;
  // Takes possession only when nobody has the ball. The overload with a position and
  // StopBallToPoint take it in either case.
  if (!ballBase->playerActor) ballBase->GetByPlayer(this, false);
  ballBase->Dribble(this, TouchPoint(*this), ToSeconds(frames));
}

void Actor::StopBall(Vec3 position, float frames) {
  if (!CheckCanStopOrDribble()) return;
  ballBase->GetByPlayer(this, false);
  ballBase->Dribble(this, position, ToSeconds(frames));
}

void Actor::StopBallToPoint(float frames) {
  if (!CheckCanStopOrDribble()) return;
  ballBase->GetByPlayer(this, false);
  ballBase->DribbleEX(TouchPoint(*this), ToSeconds(frames), this);
}

void Actor::Dribble(float frames) { DribbleTarget(TouchPoint(*this), frames); }

void Actor::DribbleTarget(Vec3 target, float frames) {
  if (CheckCanStopOrDribble()) ballBase->Dribble(this, target, ToSeconds(frames));
}

void Actor::DribbleBySpeed(float frames) {
  if (!CheckCanStopOrDribble()) return;
  ballBase->Dribble(this, TouchPoint(*this), SecondsAtRunSpeed(*this, frames));
}

void Actor::DribbleWithHeight(float frames) {
  if (!CheckCanStopOrDribble()) return;
  ballBase->DribbleWithHeight(TouchPoint(*this), ToSeconds(frames), this);
}

// Expects "frames;distance". With "30;2" and a run rate of 1, the ball goes 2 units along
// vec3_dribbleDirection from ts_propPoint1 in 0.5 seconds. Both numbers must be there and parse,
// since a missing value throws.
void Actor::DribbleByMoveDirection(const std::string& data) {
  if (!CheckCanStopOrDribble()) return;
  // A ball without a holder passes this test; only another player's possession stops the dribble.
  if (ballBase->playerActor && ballBase->playerActor != this) {
    return VormDebug::Log("stopBall 球已经被别人夺走{}", ballBase->playerActor->playerID);
  }
  const std::vector<std::string> values = engine::Split(data, ';');
  const float frames = engine::ParseNumber<float>(values.at(0)).value();
  const float distance = engine::ParseNumber<float>(values.at(1)).value();
  const Vec3 target =
      actorDummyPoints->ts_propPoint1->Position() + vec3_dribbleDirection * distance;
  ballBase->Dribble(this, target, SecondsAtRunSpeed(*this, frames));
}

void Actor::DribbleForPass(float frames) { DribbleTargetForPass(TouchPoint(*this), frames); }

// Looser than DribbleTarget: only a hit in progress stops it, so a player who is about to be hit
// can still play his pass.
void Actor::DribbleTargetForPass(Vec3 target, float frames) {
  if (!IsBeingHit(*this)) ballBase->Dribble(this, target, ToSeconds(frames));
}

}  // namespace soccer
