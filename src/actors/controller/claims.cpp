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

// Refuses the claim when the ball is held or promised.
bool IsFreeFor(const Actor& claimant) {
  const MatchBall& ball = *claimant.ballBase;
  if (!ball.isPreGetByPlayer && !ball.playerActor) return true;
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

// The loser of a header still jumps for it.
void PlayAsMiss(Actor& claimant, int action, protobuf::TransferDataPass pass) {
  pass.set_ismiss(true);
  Bus::SendCommondGetPassBall(claimant, pass, true, action);
}

}  // namespace

void Actor::CheckStopBall(int, Shared<protobuf::StopOrStealBallInfo> claim) {
  if (JudgesClaims() && Grant(*this)) Bus::SendCommondStopBall(playerID, *claim, true, 0);
}

void Actor::CheckPassBall(int action, Shared<protobuf::TransferDataPass> claim) {
  if (!JudgesClaims()) return;
  if (Grant(*this)) return Bus::SendCommondGetPassBall(this, *claim, true, action);
  if (claim->vec3_onetouchgetballpos().y() > kHeaderHeight) PlayAsMiss(*this, action, *claim);
}

void Actor::CheckShootBall(int action, Shared<protobuf::ShootLineData> claim) {
  if (JudgesClaims() && Grant(*this)) Bus::SendCommondGetShootBall(this, *claim, true, action);
}

void Actor::CheckSaveBall(int action, Shared<protobuf::KEEPER_SAVE_BALL_PARAM> claim) {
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
  if (JudgesClaims()) JoinDuel(*this, EENUM_AFTER_GET_BALL::shoot, *claim);
}

}  // namespace soccer
