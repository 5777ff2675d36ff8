// Two players may go for one ball on two devices at once, so each only claims it. Every device runs
// the claim, but only the master answers: the first claim that it runs on a free ball wins.

#include "actors/commands/first_touch_keys.h"
#include "actors/controller/common.h"
#include "net/protobuf/codec.h"

namespace soccer {

using namespace controller;

namespace {

// A replay has the answers on record, whoever is watching.
bool JudgesClaims() { return MatchManager::IsMasterClientMe() && !IsReplaying(); }

// A claim sent before the ball was last released here was made while the master still had it
// promised to someone. His device plays its granted touch by its own clip, often only after a grant
// that this claim would now win has reached it, and there the touch would then take the ball from
// this claimant. Between devices both must keep to the master's order, so the claim is refused and
// made again. On one device every claim runs in the step that sends it. A release dated after now
// came before the first kick-off wound the clock back.
bool WasSentBeforeTheLastRelease(const MatchBall& ball) {
  const float sent = PlayerBehaviourManager::Instance().f_sendTimeOfRunningCommond;
  return MatchManager::IsOnlineGame() && sent < ball.f_lastReleaseTime &&
         ball.f_lastReleaseTime <= MatchManager::Instance().Now();
}

// Refuses the claim when the ball is held or promised, or was promised when the claim was sent.
bool IsFreeFor(const Actor& claimant) {
  const MatchBall& ball = *claimant.ballBase;
  if (!ball.isPreGetByPlayer && !ball.playerActor && !WasSentBeforeTheLastRelease(ball)) {
    return true;
  }
  Bus::SendCommomdGetBallFailed(claimant.playerID, ball.uPreGetBallPlayerID);
  return false;
}

// Promises the ball at once, so that the next claim finds it taken.
bool Grant(const Actor& claimant) {
  if (!IsFreeFor(claimant)) return false;
  claimant.ballBase->SetPreGetByPlayer(claimant.playerID, true);
  return true;
}

bool JoinDuel(Actor& claimant, EENUM_AFTER_GET_BALL action, const google::protobuf::Message& plan) {
  if (!IsFreeFor(claimant)) return false;
  Match().AddHightBallPlayerToList(claimant, action, CommonTool::GetBytesFromObj(plan));
  return true;
}

// On the master a keeper may parry a shot and then be granted the gather of its rebound, while the
// device that drives him has the grant before its own later dive has parried, and there the parry
// takes the ball away again. He then holds it here and chases it there: refused, he would claim it
// for ever, and the hand throw that only his own device decides would never come. The grant gives
// it to him there too, and changes nothing where he has it.
bool HoldsItInHisHands(const Actor& claimant) {
  const MatchBall& ball = *claimant.ballBase;
  return ball.playerActor == &claimant && ball.BallState == protobuf::KeepByPlayer;
}

// Every device notes when a shot or a save is claimed, for following a match across devices.
void LogClaim(std::string_view what, const MatchBall& ball) {
  VormDebug::Log("{}:{}  {}", what, protobuf::Enum_BallState_Name(ball.BallState), Match().Now());
}

// The loser of a header still jumps for it.
void PlayAsMiss(Actor& claimant, int action, protobuf::TransferDataPass pass) {
  pass.set_ismiss(true);
  Bus::SendCommondGetPassBall(claimant, pass, true, action);
}

}  // namespace

void Actor::CheckStopBall(int, Shared<protobuf::StopOrStealBallInfo> claim) {
  if (!JudgesClaims()) return;
  if (HoldsItInHisHands(*this) || Grant(*this)) {
    Bus::SendCommondStopBall(playerID, *claim, true, 0);
  }
}

void Actor::CheckPassBall(int action, Shared<protobuf::TransferDataPass> claim) {
  if (!JudgesClaims()) return;
  if (Grant(*this)) return Bus::SendCommondGetPassBall(this, *claim, true, action);
  if (claim->vec3_onetouchgetballpos().y() > kHeaderHeight) PlayAsMiss(*this, action, *claim);
}

void Actor::CheckShootBall(int action, Shared<protobuf::ShootLineData> claim) {
  LogClaim("CheckShootBall", *ballBase);
  if (JudgesClaims() && Grant(*this)) Bus::SendCommondGetShootBall(this, *claim, true, action);
}

void Actor::CheckSaveBall(int action, Shared<protobuf::KEEPER_SAVE_BALL_PARAM> claim) {
  LogClaim("CheckSaveBall", *ballBase);
  if (JudgesClaims() && Grant(*this)) Bus::SendCommondGetSaveBall(this, *claim, true, action);
}

void Actor::CheckBlockShoot(int action, Shared<protobuf::BLOCK_SHOOT_BALL_PARAM> claim) {
  if (JudgesClaims() && Grant(*this)) Bus::SendCommondGetBlockShoot(this, *claim, true, action);
}

void Actor::CheckStopBallHightBall(int, Shared<protobuf::StopOrStealBallInfo> claim) {
  if (JudgesClaims()) JoinDuel(*this, EENUM_AFTER_GET_BALL::stopBall, *claim);
}

void Actor::CheckPassBallHightBall(int action, Shared<protobuf::TransferDataPass> claim) {
  if (JudgesClaims() && !JoinDuel(*this, EENUM_AFTER_GET_BALL::pass, *claim)) {
    PlayAsMiss(*this, action, *claim);
  }
}

void Actor::CheckShootBallHightBall(int, Shared<protobuf::ShootLineData> claim) {
  LogClaim("CheckShootBall", *ballBase);
  if (JudgesClaims()) JoinDuel(*this, EENUM_AFTER_GET_BALL::shoot, *claim);
}

}  // namespace soccer
