// The senders of everything a player does with the ball: kicks, claims and the master's answers.

#include "actionstates/anim_param_key.h"
#include "actors/actor_controller_ex.h"
#include "actors/actor_tools.h"
#include "actors/commands/first_touch_keys.h"
#include "actors/commands/issue.h"
#include "actors/hud/hud_player_cursor.h"
#include "actors/player_behaviour_manager.h"
#include "ball/match_ball.h"
#include "engine/animation/animator.h"
#include "foundation/record_json.h"
#include "foundation/tools/vectors.h"
#include "gamedata/const_value.h"
#include "gamedata/shop_datas.h"
#include "match/tools/scene_tools.h"

namespace soccer {
namespace {

using Bus = PlayerBehaviourManager;
using Player = Bus::Player;
using protobuf::ShootLineData;
using protobuf::TransferDataPass;

constexpr float kPassControlLock = 1.5f;  // seconds
constexpr float kThrowInAimSweep = 45;    // degrees to either side

bool IsUserDriven(Player player) {
  return player->controlState == ENUM_PLAYER_CONTROL_STATE::Local;
}

// Picks the direction by pass type. A corner takes the one stored in the pass record, while the
// default case ignores that field and reads the stick at the time of the call.
Vec3 UserPassDirection(Player passer, Player receiver, const protobuf::PrePassData& pass) {
  switch (pass.passtype()) {
    case protobuf::PASS_TYPE_CORNERKICK_LONG_PASS:
      return ToVector3(pass.vec3passdirection());
    case protobuf::PASS_TYPE_THROW_SHORT_PASS: {
      // A throw with a receiver goes straight at him; the animator's aim counts for an open throw
      // alone.
      if (receiver) return FlatDirection(passer->Position(), receiver->Position());
      // Direction scales the sweep: 0.5 turns the throw by 22.5 degrees, 1 by the full 45.
      const float aim = passer->animator->GetFloat(ZOR_AnimParamKey::Direction) * kThrowInAimSweep;
      // The side of the pitch sets the base line: below z = 0 it is kForward, otherwise, zero
      // included, its opposite. The sweep then turns that line about kUp.
      return AngleAxis(aim, kUp) * (passer->Position().z < 0 ? kForward : -kForward);
    }
    default:
      return GameCommonTool::GetLeftStickDirectionInWorld(passer->inputJoyStickBase);
  }
}

// Falls back in three steps: the user's own direction, the line to the receiver, the way the
// passer faces. A near-zero vector stands for "no choice", which is why a player who is not user
// driven starts with kZero.
Vec3 PassDirection(Player passer, Player receiver, const protobuf::PrePassData& pass) {
  const Vec3 wanted = IsUserDriven(passer) ? UserPassDirection(passer, receiver, pass) : kZero;
  if (!Near(wanted, kZero)) return wanted;
  return receiver ? FlatDirection(passer->Position(), receiver->Position())
                  : Flat(passer->Forward());
}

// Shared by ground and high balls: marks the player, picks the animation key from turn and height,
// lets the ball plan the flight, then adds the contact data and sends it all as one record.
void SendFirstTimePass(Command<TransferDataPass> command, Player player, Player receiver,
                       Vec3 contact, Vec3 direction, protobuf::Enum_PassType passType) {
  // The wanted type came in as an argument, so clearing the stored click does not change this
  // pass.
  player->SetClickPassType(protobuf::None);
  player->SetActionAfterGetBall(EENUM_AFTER_GET_BALL::pass);
  player->isSendPassCommond = true;

  const Vec3 from = player->Position();
  // A receiver overrides `direction` for choosing the animation, but `direction` itself is still
  // handed to the flight plan below.
  const Vec3 heading = receiver ? Normalized(receiver->Position() - from) : direction;
  // The turn lies between the line to the contact point and the heading. A contact at yaw 30 with
  // a receiver at yaw 90 makes 60 degrees.
  const float turn = engine::DeltaAngle(YawOf(FlatDirection(from, contact)), YawOf(heading));
  int key = FirstTimePassKey(turn, contact.y, player->animator->GetBool(ZOR_AnimParamKey::Run));
  // A ball met above header height cannot be played long, so it becomes a short pass. At exactly
  // that height it stays long, other types are left alone, and the key chosen above does not
  // depend on the type.
  if (contact.y > kHeaderHeight && passType == protobuf::PASS_TYPE_LONG_PASS) {
    passType = protobuf::PASS_TYPE_SHORT_PASS;
  }

  // The power comes from the cursor for AI players too, unlike in SendFirstTimeShot, so each
  // player who gets here needs a playerCursor as well as a ballBase.
  const Shared<TransferDataPass> pass = player->ballBase->GetPassTransferData(
      player, receiver, key, passType, contact, direction, player->playerCursor->GetShootPower());
  // The key travels twice, inside the payload and as the record's action. Both come from the same
  // variable and have to stay equal.
  pass->set_passactionid(key);
  *pass->mutable_vec3_onetouchgetballpos() = ToVector3EX(contact);
  pass->set_f_onetouchgetballtime(player->f_preOneTouchBallTime);
  IssueShared(command, player->playerID, pass, {.action = key});
}

// Where the ball leaves the foot or head of a player who meets it at `contact`.
Vec3 FirstTimeLaunchPoint(int key, Vec3 contact, Vec3 shotDirection, bool isHighBall) {
  Vec3 meet = kZero;
  Vec3 release = kZero;
  // Both offsets are in the shooter's own frame: where the animation meets the ball and where it
  // lets go of it. They mean nothing in the world until `facing` turns them.
  if (const ShootBallInfo* row = ShopDatas::DicShootBall().Find(key)) {
    meet = {row->getx, row->gety, row->getz};
    release = {row->shotx, row->shoty, row->shotz};
  } else {
    // The shot still goes on without a row. With both offsets zero, a high ball leaves from the
    // contact point and a low one from the spot on the ground below it, raised to the ball's
    // radius.
    VormDebug::LogError("错误：没有这个射门id:{}", key);
  }
  const Quat facing = LookRotation(shotDirection);
  // A high ball moves from the real contact by the animation's own shift. A low one first finds
  // where the shooter stands, then adds the release with its table height, so the contact's height
  // drops out. With no rotation, meet (0, 0.3, 0.5), release (0, 0.2, 0.9) and contact (10, 0.4,
  // 5), the high launch is (10, 0.3, 5.4) and the low one (10, 0.2, 5.4).
  const Vec3 launch = isHighBall ? contact + facing * (release - meet)
                                 : Flat(contact - facing * Flat(meet)) + facing * release;
  // The centre of the ball may not start lower than its radius, or it would begin inside the
  // ground.
  return WithY(launch, std::max(launch.y, ConstValue::Instance().f_radiusBall));
}

// `forwardBeforeShoot` is the facing before the player turns to shoot. Its angle to the target,
// with the contact height, selects the animation key, and the key in turn gives the launch point.
void SendFirstTimeShot(Command<ShootLineData> command, Player player, Vec3 forwardBeforeShoot) {
  // The command itself tells which kind of ball this is, so a new high-ball command would have to
  // be added to this test.
  const bool isHighBall = command.id == Enum_CommondID::CheckShotBallForHightBall;
  const Vec3 contact = player->vec3PreGetBallPoint;
  const Vec3 direction = Normalized(player->vec3_PosOffenseHoopWithoutY - player->Position());
  const int key =
      FirstTimeShotKey(engine::DeltaAngle(YawOf(forwardBeforeShoot), YawOf(direction)), contact.y);
  const Vec3 launch = FirstTimeLaunchPoint(key, contact, direction, isHighBall);

  // The AI's power shot first time is as magic as the user's: its plan is already the straight one.
  const bool isMagic = isHighBall ? player->shootType == EnumShootType::暴力射门
                                  : player->shootType != EnumShootType::直接射门;
  // The user's plan takes power, direction and the magic flag. The AI's takes just key and launch
  // point, so the flag is written to the record afterwards for both.
  const Shared<ShootLineData> shot =
      IsUserDriven(player)
          ? player->ballBase->GetShootDataByPlayer(
                player, key, player->playerCursor->GetShootPower(), launch, direction, isMagic)
          : player->ballBase->GetAIShootData(player, key, launch);
  *shot->mutable_vec3_onetouchgetballpos() = ToVector3EX(contact);
  shot->set_f_shootcharacterangle(CommonTool::GetEulerTo8Direction(forwardBeforeShoot));
  shot->set_f_onetouchgetballtime(player->f_preOneTouchBallTime);
  shot->set_ismagicshoot(isMagic);

  player->SetActionAfterGetBall(EENUM_AFTER_GET_BALL::shoot);
  // Copied before the click is cleared, so that the log names the type the shot was made with.
  // `isMagic` is worked out above that call for the same reason.
  const EnumShootType shootType = player->shootType;
  player->SetClickShotType(EnumShootType::None);
  player->isSendShootReadyCommond = true;
  IssueShared(command, player->playerID, shot, {.action = key});
  if (IsDeveloperBuild()) {
    VormDebug::Log("{}  {}停球射门SendCommondCheckShootBall:{}  {}", player->playerID,
                   isHighBall ? "高空球" : "", Match().Now(), EnumName(shootType));
  }
}

}  // namespace

// Starts a pass: marks the passer and announces the wind-up. The flight itself follows in
// SendPassLineData, which takes a PrePassData like the one built here.
void Bus::SendPassCommond(Player passer, Player catchBallPlayer, protobuf::Enum_PassType passtype,
                          Vec3 passDirectionJoystick, const Ref<Object>& goTarget) {
  // A passer whose current or previous action is already a pass gets no second one; nothing has
  // been changed or sent at this point.
  if (IsOneOf(ENUM_ANIM::pass, passer->currentActionName, passer->preActionName)) return;

  passer->SetPreActionName(ENUM_ANIM::readyPass);
  passer->SetLastTimePassOut();
  passer->SetLockControlWithoutMove(kPassControlLock);
  passer->isSendPassCommond = true;
  passer->isPassing = true;
  passer->isCanBeStolen = false;
  passer->SetClickPassType(protobuf::None);

  protobuf::PrePassData pass;
  pass.set_passtype(passtype);
  pass.set_l_passplayerid(passer->playerID);
  // Without a receiver the id is left at its default.
  if (catchBallPlayer) pass.set_l_catchplayerid(catchBallPlayer->playerID);
  *pass.mutable_vec3passdirection() = ToVector3EX(passDirectionJoystick);
  // Set just for a pass with a target object, and without its height. SendPassLineData tests for
  // the field's presence, so leaving it out means "no corner target", not the point zero.
  if (goTarget) *pass.mutable_vec3cornerkicktarget() = ToVector3EXWithoutY(goTarget->Position());
  Issue(command::PassBall, passer->playerID, pass);
}

void Bus::SendPassLineData(Player passer, Player catchBallPlayer, int actionID,
                           const protobuf::PrePassData& prePassData, Vec3 launchPoint) {
  // A passer who was hit or brought down before the ball left him gets no flight, so the method
  // ends before anything is planned.
  if (IsOneOf(passer->hitOrFallDownState, protobuf::BeHitBeforeBallOut,
              protobuf::BeFallDownBeforeBallOut)) {
    if (IsDeveloperBuild()) {
      VormDebug::Log("{} 在出球前被抢断{}", passer->playerID,
                     protobuf::ENUM_HIT_FALLDOWN_STATE_Name(passer->hitOrFallDownState));
    }
    return;
  }
  // The device that drives the passer plans the flight; on others the call ends here, so that one
  // pass does not produce several plans.
  if (!passer->IsDrivenHere()) return;

  std::optional<Vec3> cornerTarget;
  if (prePassData.has_vec3cornerkicktarget()) {
    cornerTarget = ToVector3(prePassData.vec3cornerkicktarget());
  }
  // The direction is worked out at this moment and not at the wind-up, so for most pass types a
  // user can still steer in between.
  const Shared<TransferDataPass> line = passer->ballBase->GetPassTransferData(
      passer, catchBallPlayer, actionID, prePassData.passtype(), launchPoint,
      PassDirection(passer, catchBallPlayer, prePassData), passer->playerCursor->GetShootPower(),
      cornerTarget);
  IssueShared(command::PassLineInfo, passer->playerID, line, {.action = actionID});
}

void Bus::SendCommondShoot(Player player, const protobuf::PreShootData& shootParame) {
  player->isSendShootReadyCommond = true;
  player->SetPreActionName(ENUM_ANIM::readyShoot);
  Issue(command::ShootReady, player->playerID, shootParame);
  if (IsDeveloperBuild()) VormDebug::Log("  SendCommondShoot{}", player->playerID);
}

// Announces the same ShootReady as SendCommondShoot but builds the record itself, with the magic
// flag set. It clears the click and leaves isSendShootReadyCommond as it was.
void Bus::SendCommondMagicShootStart(Player player) {
  player->SetPreActionName(ENUM_ANIM::readyShoot);
  player->SetClickShotType(EnumShootType::None);
  protobuf::PreShootData shot;
  shot.set_l_shootplayerid(player->playerID);
  shot.set_ismagicshoot(true);
  Issue(command::ShootReady, player->playerID, shot);
}

void Bus::SendShootLineData(Player shooter, int actionID, const ShootLineData& shootData) {
  // Stands before the test for the driving device, so the click is cleared wherever this runs,
  // even where nothing is sent.
  shooter->SetClickShotType(EnumShootType::None);
  if (!shooter->IsDrivenHere()) return;
  Issue(command::ShootLineInfo, shooter->playerID, shootData, {.action = actionID});
}

void Bus::SendCommondGKDropBall(Player player) { Issue(command::GKDropBall, player->playerID); }

void Bus::SendCommondCheckStopBall(Player player, const protobuf::StopOrStealBallInfo& ssbi,
                                   int actionID, bool isNeedCheck) {
  player->SetActionAfterGetBall(EENUM_AFTER_GET_BALL::stopBall);
  // With a check this is a claim that the master settles; without one the player goes straight to
  // the settled touch. Both commands carry the same payload type, which lets one variable hold
  // either.
  const auto command = isNeedCheck ? command::CheckStopBall : command::StopBall;
  Issue(command, player->playerID, ssbi, {.action = actionID});
  // The test is kept outside the call because the arguments, the JSON text included, would
  // otherwise be built even when no log is shown.
  if (IsDeveloperLogShown()) {
    VormDebug::Log("{} 发送检测停球：{}  {}  time:{}", player->playerID, isNeedCheck,
                   VormDebug::RecordJson(ssbi), Match().Now());
  }
}

// High balls have no unchecked form: this sends a claim in every case.
void Bus::SendCommondCheckStopBallForHightBall(Player player,
                                               const protobuf::StopOrStealBallInfo& ssbi,
                                               int actionID) {
  player->SetActionAfterGetBall(EENUM_AFTER_GET_BALL::stopBall);
  Issue(command::CheckStopBallForHightBall, player->playerID, ssbi, {.action = actionID});
  if (IsDeveloperLogShown()) {
    VormDebug::Log(" 发送检测高空停球：  {}{}  time:{}", player->playerID,
                   VormDebug::RecordJson(ssbi), Match().Now());
  }
}

void Bus::SendCommondCheckPassBall(Player player, Player catchBallPlayer, Vec3 preGetBallPoint,
                                   Vec3 passDire, protobuf::Enum_PassType passType,
                                   bool isNeedCheck) {
  SendFirstTimePass(isNeedCheck ? command::CheckPassBall : command::GetPassBall, player,
                    catchBallPlayer, preGetBallPoint, passDire, passType);
}

void Bus::SendCommondCheckPassBallForHightBall(Player player, Player catchBallPlayer,
                                               Vec3 preGetBallPoint, Vec3 passDire,
                                               protobuf::Enum_PassType passType) {
  SendFirstTimePass(command::CheckPassBallForHightBall, player, catchBallPlayer, preGetBallPoint,
                    passDire, passType);
}

void Bus::SendCommondCheckShootBall(Player player, Vec3 forwardBeforeShoot, bool isNeedCheck) {
  SendFirstTimeShot(isNeedCheck ? command::CheckShotBall : command::GetShootBall, player,
                    forwardBeforeShoot);
}

// The command passed here is also what makes SendFirstTimeShot use its high-ball rules.
void Bus::SendCommondCheckShootBallForHightBall(Player player, Vec3 forwardBeforeShoot) {
  SendFirstTimeShot(command::CheckShotBallForHightBall, player, forwardBeforeShoot);
}

// Takes everything from the player's prepared fields, so the block's action, type, time, contact
// point and rebound velocity must be set before this call.
void Bus::SendCommondCheckBlockShoot(Player player, bool isNeedCheck) {
  protobuf::BLOCK_SHOOT_BALL_PARAM block;
  block.set_blockactionid(player->preActionID);
  block.set_blockshoottype(player->blockShootType);
  block.set_f_onetouchtime(player->f_preOneTouchBallTime);
  block.set_f_blockcharacterangle(player->f_preEuler);
  *block.mutable_v3_poshitball() = ToVector3EX(player->vec3PreGetBallPoint);
  *block.mutable_v3_speedbyhit() = ToVector3EX(player->vec3PreVelocityAfterHit);

  player->SetActionAfterGetBall(EENUM_AFTER_GET_BALL::block);
  player->isSendBlockShootCommond = true;
  Issue(isNeedCheck ? command::CheckBlockShoot : command::GetBlockShoot, player->playerID, block,
        {.action = player->preActionID});
  if (IsDeveloperBuild()) VormDebug::Log("{}发送阻断射门{}", player->playerID, Match().Now());
}

void Bus::SendCommondCheckSaveBall(Player goalKeeper, const protobuf::KEEPER_SAVE_BALL_PARAM& datas,
                                   float delayTime) {
  Issue(command::CheckGKSaveBall, goalKeeper->playerID, datas, {.delay = delayTime});
  if (IsDeveloperLogShown()) {
    VormDebug::Log("SendCommondCheckSaveBall：  {}  {}", goalKeeper->playerID,
                   VormDebug::RecordJson(datas));
  }
}

// A miss goes out directly as GoalKeeperSaveBall and not as a claim like CheckGKSaveBall, with the
// same payload and delay.
void Bus::SendCommondSaveBallMiss(Player goalKeeper, const protobuf::KEEPER_SAVE_BALL_PARAM& datas,
                                  float delayTime) {
  Issue(command::GoalKeeperSaveBall, goalKeeper->playerID, datas, {.delay = delayTime});
  if (IsDeveloperLogShown()) {
    VormDebug::Log("SendCommondSaveBallMiss：  {}  {}", goalKeeper->playerID,
                   VormDebug::RecordJson(datas));
  }
}

// Takes an id instead of a player and changes no player state. With isMasterVerify set,
// CommandGate accepts the record from the master alone; without it, from the player's owner.
void Bus::SendCommondStopBall(uint64_t playerID, const protobuf::StopOrStealBallInfo& data,
                              bool isMasterVerify, int actionID) {
  Issue(command::StopBall, playerID, data, {.action = actionID, .isMasterVerify = isMasterVerify});
}

void Bus::SendCommondGetPassBall(Player player, const TransferDataPass& data, bool isMasterVerify,
                                 int actionID) {
  player->SetPreActionName(ENUM_ANIM::readyPass);
  Issue(command::GetPassBall, player->playerID, data,
        {.action = actionID, .isMasterVerify = isMasterVerify});
}

void Bus::SendCommondGetShootBall(Player player, const ShootLineData& data, bool isMasterVerify,
                                  int actionID) {
  player->SetPreActionName(ENUM_ANIM::readyShoot);
  Issue(command::GetShootBall, player->playerID, data,
        {.action = actionID, .isMasterVerify = isMasterVerify});
  if (IsDeveloperBuild()) VormDebug::Log("{}  接球射门:", player->playerID);
}

// Goes out exactly like a successful touch, so whatever tells the two apart has to be in `data`.
void Bus::SendCommondGetShootBallFaild(Player player, const ShootLineData& data,
                                       bool isMasterVerify, int actionID) {
  SendCommondGetShootBall(player, data, isMasterVerify, actionID);
}

// CommandGate takes GetSaveBall from the master whatever isMasterVerify says, unlike the pass,
// shot and block answers.
void Bus::SendCommondGetSaveBall(Player player, const protobuf::KEEPER_SAVE_BALL_PARAM& data,
                                 bool isMasterVerify, int actionID) {
  player->SetPreActionName(ENUM_ANIM::GKReadyForSave);
  Issue(command::GetSaveBall, player->playerID, data,
        {.action = actionID, .isMasterVerify = isMasterVerify});
}

void Bus::SendCommondGetBlockShoot(Player player, const protobuf::BLOCK_SHOOT_BALL_PARAM& data,
                                   bool isMasterVerify, int actionID) {
  player->SetPreActionName(ENUM_ANIM::ReadyHitByAttack);
  Issue(command::GetBlockShoot, player->playerID, data,
        {.action = actionID, .isMasterVerify = isMasterVerify});
}

// `playerID` is the one who loses the claim and receives the record. The winner travels as text,
// so id 42 is sent as "42".
void Bus::SendCommomdGetBallFailed(uint64_t playerID, uint64_t getBallPlayerID, int actionID) {
  Issue(command::GetBallFailed, playerID, std::to_string(getBallPlayerID),
        {.action = actionID, .isMasterVerify = true});
}

void Bus::SendCommondMoveFreeKick(Player player, float delayTime, float slideValue) {
  VormDebug::LogError("{}", slideValue);
  Issue(command::SendMoveFreeKickWall, player->playerID, slideValue, {.delay = delayTime});
}

void Bus::SendCommondFinishedSettingFreeKickWall(uint64_t gkPlayerID, float f_wallPos,
                                                 bool isWallJump, Vec3 gkPos) {
  protobuf::SetFreeKickWall wall;
  wall.set_f_valuewallpos(f_wallPos);
  wall.set_iswalljump(isWallJump);
  *wall.mutable_vec3_gkpos() = ToVector3EX(gkPos);
  VormDebug::LogError("SendCommondFinishedSettingFreeKickWall{}  {}  {}", gkPlayerID, f_wallPos,
                      isWallJump);
  Issue(command::FinishedSettingFreeKickWall, gkPlayerID, wall);
}

void Bus::SendCommondShootFreeKick(Player player, const ShootLineData& data, int actionID) {
  // The kick ends the free kick's countdown on this device's match screen before the shot is
  // issued.
  TellMatchScreen(WndMessaeID::UIMatch_结束任意球倒计时时间);
  player->SetPreActionName(ENUM_ANIM::readyShoot);
  Issue(command::ShootFreeKick, player->playerID, data, {.action = actionID});
}

// A free-kick save is sent outright, with no claim for the master to settle first.
void Bus::SendCommondSaveBallFreeKick(Player player, const protobuf::KEEPER_SAVE_BALL_PARAM& info,
                                      int actionID) {
  player->SetPreActionName(ENUM_ANIM::GKReadyForSave);
  Issue(command::SaveFreeKickBall, player->playerID, info, {.action = actionID});
}

void Bus::SendCommondBALL_HIT_FREE_KICK_WALLInfo(Player gk,
                                                 const protobuf::BALL_HIT_FREE_KICK_WALL& info,
                                                 float delayTime) {
  // The record belongs to the player in the wall who was hit, or to the keeper if nobody was. A
  // hit must name a real player, since id 0 would make this a system command.
  Issue(command::FreeKickHitWall, info.ishit() ? info.hitplayer() : gk->playerID, info,
        {.delay = delayTime});
}

}  // namespace soccer
