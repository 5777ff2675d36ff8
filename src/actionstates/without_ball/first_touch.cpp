// Whether a player can get to the ball, and what his first touch is then to be.

#include <cmath>

#include "actionstates/state_support.h"
#include "actionstates/touch_rules.h"
#include "actionstates/without_ball/without_ball_base.h"
#include "gamedata/match_datas.h"
#include "match/pitch/goal_gate.h"
#include "match/pitch/soccer_field.h"
#include "match/tools/keeper_saves.h"

namespace soccer {

using namespace actionstates;

namespace {

constexpr float kReactionTime = 0.2f;      // seconds before he is running
constexpr float kStretch = 1;              // metres that he reaches beyond his run
constexpr float kReceiversRoom = 2;        // metres in which nobody cuts a pass out
constexpr float kHighestTrap = 1.8f;       // metres, unless he has won a high ball
constexpr float kComfortableSlack = 0.4f;  // seconds to spare

// The shot is sampled this far ahead, and the same span is stored as the time in which he is to
// meet it.
constexpr float kBlockLead = 0.3f;  // seconds
constexpr float kBlockHeight = 1.5f;
constexpr float kBlockReach = 1;

// How a claim to trap the ball says that he gets there.
enum Approach { kAtLeisure = 0, kInAHurry = 1, kBallAtRest = 2 };

// Seconds ahead at which the ball is sampled for a claim. The pass branches also wait until the
// ball is this close to arriving or stopping, so a change here shifts when both kinds of claim are
// armed.
float LookAhead() { return ConstValue::Instance().f_preGetBallDeltaTime; }

// MeetPass asks this of the receiver: a teammate may take over from a man who is down or reeling.
bool IsDownOrReeling(const ZOR_ActorControllerEX& player) {
  return IsOneOf(player.currentActionName, ENUM_ANIM::beHitByTackle, ENUM_ANIM::BeHiting);
}

// A ball that will come back off the frame before he is there is not worth a claim yet. Only a
// flight strikes the frame: a ball that has run out short of the post keeps the record of a strike
// that never comes.
bool HitsFrameFirst(const BallBase& ball, Vec3 player) {
  if (ball.BallState == protobuf::idle) return false;
  const Shared<BallHitPostInfo>& hit = ball.ballMoveLine->hitPostInfo;
  const Vec3 position = ball.GetObject().Position();
  // Both distances run along the ground from where the ball is now. With the struck post 5 m away
  // and the player 8 m away he has to wait; with him at 3 m he may claim. No record counts as no
  // strike.
  return hit && hit->HitsFrame() &&
         FlatDistance(position, hit->vec3HitPoint) < FlatDistance(position, player);
}

// One draw a statement: the order of a call's arguments is the compiler's choice.
Vec3 ReboundOfShot(Vec3 velocity) {
  // Roughly back the way it came, 45 degrees to either side, with 30 to 60 percent of the speed. A
  // flat 20 m/s shot comes off at 6 to 12 m/s.
  const float turn = GameRandom().Range(135.f, 225.f);
  const Vec3 rebound = Turned(velocity, turn) * GameRandom().Range(0.3f, 0.6f);
  // The vertical part alone is doubled after the damping, so a damped climb of 1 m/s becomes 2.
  return WithY(rebound, rebound.y * 2);
}

// The speed of the shot plays no part. The ball goes within 60 degrees of up the pitch at 3 to 7
// m/s, and its vertical speed is then set outright to 6 to 8 m/s, so it pops up high.
Vec3 ReboundOfMagicShot(Vec3 upThePitch) {
  const float turn = GameRandom().Range(-60.f, 60.f);
  const Vec3 rebound = Turned(upThePitch, turn) * GameRandom().Range(3.f, 7.f);
  return WithY(rebound, GameRandom().Range(6.f, 8.f));
}

}  // namespace

// Getting to the ball

void Anim_WithoutBallBase::CheckToGetBall_PassOrShoot() {
  // This has to come first: it makes sure that actorAI is set, and the methods called further down
  // use AI() without asking again.
  if (!MayGoForBall()) return;
  const MatchBall& ball = Ball();
  if (HitsFrameFirst(ball, Player().Position())) return;

  using namespace protobuf;
  // Shots leave here before playerActor is looked at, and are handled as blocks, not as balls to
  // be met.
  if (IsOneOf(ball.BallState, shootAir, shootMagicAir)) return CheckBlock();
  if (ball.playerActor || !IsOneOf(ball.BallState, idle, idleEX, passAir)) return;
  // An empty meeting means that no claim is due on this call. Nothing is stored then, and a later
  // call starts afresh.
  if (const auto meeting = ball.BallState == passAir ? MeetPass() : MeetLooseBall()) {
    ArmTouch(*meeting);
  }
}

bool Anim_WithoutBallBase::MayGoForBall() const {
  using enum AIStateKey;
  // One failed condition rules him out. A touch that is already pending is one of them, so a claim
  // is not armed again until it has been cleared to None. actorAI stands before the AI state in
  // the chain because && stops at the first failure.
  return Match().matchState == ENUM_MATCH_STATE::matching && actorAI && !Ball().isPreGetByPlayer &&
         Player().actionAfterGetBall == Touch::None && CanPlayBall() && !IsDeadBall() &&
         !IsOneOf(AI().currentStateKey, P_争抢高空球, P_守门员为扑球移动准备, P_守门员检测准备扑球,
                  P_进球庆祝, P_被进球沮丧) &&
         !GamePreferences::Instance().isIgnoreStopBall && !MatchManager::IsFreeKickMatch() &&
         MatchDatas::Instance().matchType != protobuf::GameReplay &&
         !SoccerField::Instance().CheckOutSide(Ball().GetObject().Position());
}

// The plain guess: the ball's place after LookAhead(), with that same span as the time he has to
// get there. If the setting were 0.5, he would be given half a second to reach where the ball will
// be in half a second.
Anim_WithoutBallBase::Meeting Anim_WithoutBallBase::PredictMeeting() const {
  return {Ball().GetPostionByElapseTime(LookAhead()), LookAhead()};
}

// Decides who may go for a pass in flight. The passer may not, the named receiver follows the
// terms of the pass, a rival intercepts, and a teammate is let in only as a substitute for a
// receiver who has been knocked over.
std::optional<Anim_WithoutBallBase::Meeting> Anim_WithoutBallBase::MeetPass() {
  const ZOR_ActorControllerEX& player = Player();
  const Shared<protobuf::TransferDataPass> pass = Ball().passData;
  if (!pass) return PredictMeeting();
  // He is the one nearest to the ball as it leaves, and would otherwise claim it straight back.
  if (pass->l_passplayerid() == player.playerID) return std::nullopt;

  const Ref<ZOR_ActorControllerEX> receiver = Match().FindPlayer(pass->l_catchplayerid());
  if (!receiver) {
    // Id 0 is a pass to nobody and needs no message. Another id that matches no player is logged.
    // In both cases the ball is open to whoever asks.
    if (pass->l_catchplayerid() != 0) {
      VormDebug::LogError("错误没找到接球人：{}", pass->l_catchplayerid());
    }
    return PredictMeeting();
  }
  if (receiver == actorController) return MeetOwnPass(*pass);

  // The receiver's trouble is not enough: the teammate must himself be idling or running without
  // the ball.
  const bool standsIn =
      IsDownOrReeling(*receiver) &&
      IsOneOf(player.currentActionName, ENUM_ANIM::withoutBall_idle, ENUM_ANIM::withoutBall_run);
  if (receiver->isRedTeam == player.isRedTeam && !standsIn) return std::nullopt;
  Meeting interception = PredictMeeting();
  // Set for rivals and substitutes alike. ArmTouch then keeps them out of the receiver's room, and
  // the flag travels on in the trap's issteal.
  interception.isStealBall = true;
  return interception;
}

// The catch type of the pass decides how its receiver meets it. The pass is taken by mutable
// reference because a missed arrival rewrites that type.
std::optional<Anim_WithoutBallBase::Meeting> Anim_WithoutBallBase::MeetOwnPass(
    protobuf::TransferDataPass& pass) {
  const MatchBall& ball = Ball();
  switch (pass.catchballtype()) {
    case protobuf::STOP_BALL_WHILE_MOVING:
      // With a look-ahead of 0.5 s, a ball 0.7 s away is left for a later call, one 0.3 s away is
      // claimed, and one whose time has run down to 0 is given up.
      if (ball.f_passMoveTimeToFoot > LookAhead()) return std::nullopt;
      if (ball.f_passMoveTimeToFoot > 0) {
        // The last value forces the claim: ArmTouch skips CanReach and arms him however far he
        // still has to run.
        return Meeting{ToVector3(pass.vec3_ballcatchpos()), ball.f_passMoveTimeToFoot, true};
      }
      GiveUpPass(pass);
      return std::nullopt;
    case protobuf::STOP_BALL_WHILE_STATIC:
      // He waits until the ball is about to stop, then goes for the spot where it comes to rest.
      // This claim is not forced, so he must still be able to reach it.
      if (ball.f_timeToStop > LookAhead()) return std::nullopt;
      return Meeting{ToVector3(pass.v3_balltargetpos()), LookAhead()};
    // STOP_BALL_FAIL lands here, so after GiveUpPass the former receiver goes for the ball by
    // prediction.
    default:
      return PredictMeeting();
  }
}

void Anim_WithoutBallBase::GiveUpPass(protobuf::TransferDataPass& pass) {
  // The new type takes later calls of MeetOwnPass to its default branch, so a pass is given up
  // just once.
  pass.set_catchballtype(protobuf::STOP_BALL_FAIL);
  for (const bool isRed : {true, false}) {
    AITeamBase& team = *Match().GetOurAIT_(isRed);
    // A team in another state, CHASE included, is left as it is.
    if (IsOneOf(team.teamState, ENUM_TEAM_STATE::OFFENCE, ENUM_TEAM_STATE::DEFENCE)) {
      team.SetTeamState(ENUM_TEAM_STATE::CHASE);
    }
  }
  // MeetLooseBall takes P_接球移动 as a sign that the pass is still his, so he has to leave that state
  // along with the pass.
  if (AI().currentStateKey == AIStateKey::P_接球移动) AI().TranslateState(AIStateKey::P_追球移动);
}

std::optional<Anim_WithoutBallBase::Meeting> Anim_WithoutBallBase::MeetLooseBall() const {
  const MatchBall& ball = Ball();
  // All three must hold: he is still running onto a pass, there is one, and it is to be taken on
  // the move. passData is tested before it is read.
  const bool isStillHisPass = AI().currentStateKey == AIStateKey::P_接球移动 && ball.passData &&
                              ball.passData->catchballtype() == protobuf::STOP_BALL_WHILE_MOVING;
  if (!isStillHisPass) return PredictMeeting();
  if (ball.f_passMoveTimeToFoot > LookAhead()) return std::nullopt;
  // Not forced, unlike the same meeting in MeetOwnPass, so the distance counts. With no time left
  // and a sprint of 4 m/s he would have to be within 0.2 m of the spot.
  return Meeting{ToVector3(ball.passData->vec3_ballcatchpos()), ball.f_passMoveTimeToFoot};
}

// At 7 m/s with 0.6 s to go he runs for 0.4 s after reacting, which is 2.8 m, and stretches one
// more: a ball 3.8 m away is just within reach. It must also be below the height limit and not
// past the goal line.
bool Anim_WithoutBallBase::CanReach(const Meeting& meeting) const {
  const ZOR_ActorControllerEX& player = Player();
  const float sprint = player.actorAbility->GetTargetSpeedForWithoutBall(true, kMoveTypeNormal);
  // One goal's x does for both ends because the point's x is compared without its sign, which
  // relies on a pitch centred on x = 0.
  const float goalLine = SoccerField::Instance().goalGate_Right->Position().x;
  return meeting.point.y < ConstValue::Instance().f_maxHightGetBall &&
         std::abs(meeting.point.x) < goalLine + BallRadius() &&
         (meeting.seconds - kReactionTime) * sprint >=
             FlatDistance(player.Position(), meeting.point) - kStretch;
}

// The point and its time are stored even if the claim then fails. It is canSendMessage, set near
// the end, that arms the touch.
void Anim_WithoutBallBase::ArmTouch(const Meeting& meeting) {
  ZOR_ActorControllerEX& player = Player();
  // A span becomes a moment on the clock here. DropStaleTouch and PlanTrap later compare such
  // moments with Now().
  player.SetPreGetBallPointAndTime(meeting.point, Now() + meeting.seconds, meeting.isForced);
  if (!meeting.isForced && !CanReach(meeting)) return;
  // At 1.9 m from the receiver's catching point an interception is refused, at 2 m it is allowed.
  if (meeting.isStealBall &&
      FlatDistance(meeting.point, Ball().vec3_catchBallPoint) < kReceiversRoom) {
    return;
  }
  // This record is filled in two stages: issteal now, and the clip, place and timing in PlanTrap
  // when the trap is sent.
  player.currentStopOrStealBallInfo->set_issteal(meeting.isStealBall);
  player.SetActionAfterGetBall(Touch::canSendMessage);
  if (meeting.point.y < 0) {
    VormDebug::LogError("{}预计停球位置出错 ({}, {}, {})", player.playerID, meeting.point.x,
                        meeting.point.y, meeting.point.z);
  }
}

// Readies a player of the defending side to put his body in the way of a shot: where he faces,
// which clip he plays and how the ball comes off him.
void Anim_WithoutBallBase::CheckBlock() {
  MatchBall& ball = Ball();
  if (!ball.shootData) return VormDebug::LogError("错误:射门数据为空");
  ZOR_ActorControllerEX& player = Player();
  // The other device may send a line that names nobody: there is then no side to block it for.
  const Ref<ZOR_ActorControllerEX> shooter = Match().FindPlayer(ball.shootData->l_shootplayerid());
  if (!shooter || shooter->isRedTeam == player.isRedTeam || AI().IsGoalKeeper()) return;

  const Vec3 point = ball.GetPostionByElapseTime(kBlockLead);
  player.SetPreGetBallPointAndTime(point, Now() + kBlockLead, false);
  // A ball exactly at the height limit can be blocked, but one exactly at the reach cannot.
  if (point.y > kBlockHeight || FlatDistance(player.Position(), point) >= kBlockReach) return;

  const Vec3 toShooter = Flat(ToVector3(ball.shootData->launchpos()) - player.Position());
  const Vec3 toPoint = Flat(point - player.Position());
  // The facing has to be stored first, since the angle on the next line is measured from
  // f_preEuler.
  player.SetPreEuler(YawOf(toShooter));
  // Tells on which side of him the ball passes when he faces the shooter. DeltaAngle takes the
  // short way round: from 350 to 10 degrees is 20, where plain subtraction gives -340.
  const float angle = engine::DeltaAngle(player.f_preEuler, YawOf(toPoint));
  player.SetPreActionID(BlockId(point.y, angle));
  VormDebug::Log("射门拦截{}  deltaEuler:{}   angle:{}  actionID:{}",
                 Dot(Normalized(toShooter), Normalized(toPoint)),
                 YawOf(toPoint) - player.f_preEuler, angle, player.preActionID);

  // Once it has bounced, a shot is tame enough to be trapped.
  if (ball.currentBallJumpCount > 0) return player.SetActionAfterGetBall(Touch::canSendMessage);
  if (ball.BallState == protobuf::shootMagicAir) {
    player.SetVelocityAfterHit(ReboundOfMagicShot(player.ts_defenceGoal->Forward()),
                               protobuf::BlockHitDownMagicBall);
  } else {
    player.SetVelocityAfterHit(ReboundOfShot(ball.GetCurrentVelocity(false)),
                               protobuf::BlockNormalHitState);
  }
  // Comes after the facing, clip and rebound are in place, because both OnAIStop_Pass_Shot and
  // OnJoyStop_Pass_Shot send a pending block without further questions.
  player.SetActionAfterGetBall(Touch::canSendBlock);
}

// Choosing the touch

bool Anim_WithoutBallBase::DropStaleTouch() {
  ZOR_ActorControllerEX& player = Player();
  // A touch due exactly now is still good. It goes stale once its moment has passed or the ball is
  // reserved for somebody else.
  if (!IsReservedForAnother(Ball(), player) && player.f_preOneTouchBallTime >= Now()) return false;
  // The chosen shot and pass go with the claim, or they would be kicked off by the next one.
  player.SetActionAfterGetBall(Touch::None);
  player.SetClickShotType(EnumShootType::None);
  player.SetClickPassType(protobuf::None);
  return true;
}

// Turns an AI player's pending touch into one command: a block at once, otherwise a trap, a shot
// or a pass, as actionAfterStopBall says.
void Anim_WithoutBallBase::OnAIStop_Pass_Shot() {
  ZOR_ActorControllerEX& player = Player();
  if (player.actionAfterGetBall == Touch::None || !actorAI || !CanPlayBall()) return;
  if (player.actionAfterGetBall == Touch::canSendBlock) return OnBlockShootBall(true);
  const bool isHighBall = player.actionAfterGetBall == Touch::canSendHighBall;
  // DropStaleTouch has side effects, and the order of the tests sees to it that it runs just for a
  // pending ordinary or high ball.
  if ((!isHighBall && player.actionAfterGetBall != Touch::canSendMessage) || DropStaleTouch())
    return;

  AIPlayerBase& ai = AI();
  if (IsDeadBall()) {
    player.SetActionAfterGetBall(Touch::None);
    return ai.TranslateState(AIStateKey::P_空闲等待);
  }
  const bool withHands = ai.CheckGoalKeeperCanGetBallWithHands(player.vec3PreGetBallPoint);
  // A first-time kick is considered only where the keeper cannot simply pick the ball up.
  if (!withHands) {
    ai.CheckOneTouchPassBall();
    ai.CheckOneTouchShootBall();
  }

  switch (ai.actionAfterStopBall.ActionAfterStopBall) {
    case EnumActionAfterStopBall::StopBall: {
      const Vec3 direction = ai.GetAImoveDirection(Team().isOffenceLeftToRight);
      if (isHighBall) {
        OnStop_Pass_ShootForHightBall(direction, withHands);
        break;
      }
      // With both choices cleared SendChosenKick finds nothing to send, and OnStop_Pass_Shoot goes
      // on to the trap.
      player.SetClickShotType(EnumShootType::None);
      player.SetClickPassType(protobuf::None);
      OnStop_Pass_Shoot(direction, true, withHands);
      break;
    }
    case EnumActionAfterStopBall::ShootBall:
      player.SetClickShotType(player.shootControlInfo.shootType);
      SendFirstTimeShot(isHighBall, true);
      break;
    case EnumActionAfterStopBall::PassBall: {
      const Ref<ZOR_ActorControllerEX> receiver = player.passControlInfo.passToCatchPlayer;
      // Has to be set before SendFirstTimePass, which reads the type from the player and not from
      // an argument.
      player.SetClickPassType(receiver && ai.CheckCanThroughPass(receiver)
                                  ? protobuf::PASS_TYPE_THROUGH_SHORT_PASS
                                  : protobuf::PASS_TYPE_SHORT_PASS);
      const Vec3 direction = receiver ? FlatDirection(player.Position(), receiver->Position())
                                      : player.passControlInfo.passDirection;
      SendFirstTimePass(receiver, direction, isHighBall, true);
      break;
    }
  }
  // The decision is used up, and must not be carried out again for the next ball.
  ai.actionAfterStopBall = {};
}

void Anim_WithoutBallBase::OnJoyStop_Pass_Shot(InputJoyStickBase& joystick, bool isNeedCheck) {
  if (!actorAI || !CanPlayBall()) return;
  // Fed before the pending touch is examined, so that a press made while nothing is armed is taken
  // in too.
  FeedKickButtons(joystick);
  ZOR_ActorControllerEX& player = Player();
  const Touch pending = player.actionAfterGetBall;
  if (pending == Touch::canSendBlock) return OnBlockShootBall(true);

  // With no button he claims a trap at once. Until it starts, a press still makes it a kick.
  const bool hasWonTrap = AI().currentStateKey == AIStateKey::P_一脚触球停球 &&
                          IsOneOf(pending, Touch::stopBall, Touch::None) &&
                          IsReservedFor(Ball(), player);
  if (!hasWonTrap && !IsOneOf(pending, Touch::canSendMessage, Touch::canSendHighBall)) return;
  if (DropStaleTouch()) return;
  // After DropStaleTouch, which would wipe the choice made here.
  ReadFirstTimeButtons();
  if (hasWonTrap && player.shootType == EnumShootType::None && player.passType == protobuf::None) {
    return;
  }

  const Vec3 direction = StickDirection(joystick);
  const bool withHands = AI().CheckGoalKeeperCanGetBallWithHands(player.vec3PreGetBallPoint);
  if (pending == Touch::canSendHighBall) {
    OnStop_Pass_ShootForHightBall(direction, withHands);
  } else {
    // A kick that replaces a trap he has already won is sent without the check.
    OnStop_Pass_Shoot(direction, isNeedCheck && !hasWonTrap, withHands);
  }
  joystick.josyStickDirctionData = {Time().Now(), direction, direction};
}

// There is no time to wait for a click to be complete: a press is enough.
void Anim_WithoutBallBase::ReadFirstTimeButtons() {
  using namespace protobuf;
  ZOR_ActorControllerEX& player = Player();
  HUDPlayerCursor& cursor = *player.playerCursor;
  const bool isClicked = cursor.multiClickState != InputButtonMultiClickState::None;
  if (isClicked && cursor.buttonType == CursorButton::shoot) {
    return player.SetClickShotType(EnumShootType::直接射门);
  }
  // Without the right to a magic shot the press chooses nothing and is cleared at the end.
  if (isClicked && cursor.buttonType == CursorButton::magicShoot && CanShootMagic()) {
    return player.SetClickShotType(EnumShootType::暴力射门);
  }
  // Anything other than a single click, None included, gives the long form of the pass.
  const bool isAlongGround = cursor.multiClickState == InputButtonMultiClickState::singleClick;
  if (cursor.buttonType == CursorButton::throughPass) {
    player.SetClickPassType(isAlongGround ? PASS_TYPE_THROUGH_SHORT_PASS
                                          : PASS_TYPE_THROUGH_LONG_PASS);
  } else if (cursor.buttonType == CursorButton::pass) {
    player.SetClickPassType(isAlongGround ? PASS_TYPE_SHORT_PASS : PASS_TYPE_LONG_PASS);
  }
  cursor.ClealMultiButtonState();
}

// Sending it

void Anim_WithoutBallBase::OnBlockShootBall(bool isNeedCheck) {
  Bus::SendCommondCheckBlockShoot(actorController, isNeedCheck);
}

// A chosen kick goes first. The height limit binds the trap alone: a ball at 2 m can be kicked on
// first time, but with no kick chosen the claim is dropped, which leaves him free to make another.
void Anim_WithoutBallBase::OnStop_Pass_Shoot(Vec3 direction, bool isNeedCheck,
                                             bool isStopBallWithHands) {
  if (SendChosenKick(direction, false, isNeedCheck)) return;
  if (Player().vec3PreGetBallPoint.y > kHighestTrap) {
    return Player().SetActionAfterGetBall(Touch::None);
  }
  const protobuf::StopOrStealBallInfo& trap = PlanTrap(direction, isStopBallWithHands);
  Bus::SendCommondCheckStopBall(actorController, trap, trap.actionid(), isNeedCheck);
}

void Anim_WithoutBallBase::OnStop_Pass_ShootForHightBall(Vec3 direction, bool isStopBallWithHands) {
  if (SendChosenKick(direction, true, true)) return;
  const protobuf::StopOrStealBallInfo& trap = PlanTrap(direction, isStopBallWithHands);
  Bus::SendCommondCheckStopBallForHightBall(actorController, trap, trap.actionid());
}

// True means that a kick has been sent and the caller is done; false leaves the trap to the
// caller. A shot wins over a pass if both are set.
bool Anim_WithoutBallBase::SendChosenKick(Vec3 direction, bool isHighBall, bool isNeedCheck) {
  ZOR_ActorControllerEX& player = Player();
  player.playerCursor->SetMoveArrow(direction);
  if (player.shootType != EnumShootType::None) {
    SendFirstTimeShot(isHighBall, isNeedCheck);
    return true;
  }
  if (player.passType == protobuf::None) return false;
  // With the stick at rest he passes the way he is facing, so the search for a receiver has a
  // direction to work with.
  if (IsZero(direction)) direction = Flat(player.Forward());
  const Ref<ZOR_ActorControllerEX> receiver = player.GetPassToPlayer(direction);
  player.passControlInfo.passToCatchPlayer = receiver;
  SendFirstTimePass(receiver, direction, isHighBall, isNeedCheck);
  return true;
}

void Anim_WithoutBallBase::SendFirstTimeShot(bool isHighBall, bool isNeedCheck) {
  // The direction sent is from him to the meeting point, not to the goal.
  const Vec3 toBall = FlatDirection(Player().Position(), Player().vec3PreGetBallPoint);
  if (isHighBall) return Bus::SendCommondCheckShootBallForHightBall(actorController, toBall);
  Bus::SendCommondCheckShootBall(actorController, toBall, isNeedCheck);
}

void Anim_WithoutBallBase::SendFirstTimePass(const Ref<ZOR_ActorControllerEX>& receiver,
                                             Vec3 direction, bool isHighBall, bool isNeedCheck) {
  const Vec3 point = Player().vec3PreGetBallPoint;
  const protobuf::Enum_PassType type = Player().passType;
  if (isHighBall) {
    return Bus::SendCommondCheckPassBallForHightBall(actorController, receiver, point, direction,
                                                     type);
  }
  Bus::SendCommondCheckPassBall(actorController, receiver, point, direction, type, isNeedCheck);
}

// Picks the clip from the ball's side, the way he wants to leave and the height, then works back
// to where he must stand. The result is the player's own record, so the next call overwrites it.
const protobuf::StopOrStealBallInfo& Anim_WithoutBallBase::PlanTrap(Vec3 direction,
                                                                    bool withHands) {
  ZOR_ActorControllerEX& player = Player();
  const Vec3 point = player.vec3PreGetBallPoint;
  const Vec3 toBall = FlatDirection(player.Position(), point);
  const float ballYaw = CommonTool::GetEulerTo8Direction(toBall);
  // Stays empty when the stick is at rest. He then ends the trap facing the ball.
  std::optional<float> awayYaw;
  if (!IsZero(direction)) awayYaw = CommonTool::GetEulerTo8Direction(direction);

  // The height band of a gather sits in the hundreds: band 2 gives kFirstGatherId + 200.
  int id = withHands ? kFirstGatherId + 100 * GameCommonTool::GetSaveBallID_YEX(point.y)
                     : TrapId(Anim().GetBool(Key::Run), ballYaw, awayYaw, point.y);
  // at() throws for an unknown id, so a missing clip is swapped for the standing trap, which has
  // to be in the table.
  if (!ShopDatas::DicStopBall().contains(id)) {
    VormDebug::LogError("错误:没有这个停球id:{}", id);
    id = kStandingTrapId;
  }
  const StopBallInfo& row = ShopDatas::DicStopBall().at(id);
  // The row says where the ball lies relative to him in the clip. Standing here puts that spot on
  // the meeting point.
  const Vec3 stand = GameCommonTool::GetWoldPlayerPositionByLocalDeltaPosition(
      point, toBall, {row.ballX, 0, row.ballZ});

  protobuf::StopOrStealBallInfo& trap = *player.currentStopOrStealBallInfo;
  trap.set_actionid(id);
  trap.set_f_touchballtime(player.f_preOneTouchBallTime);
  trap.set_f_facestopeuler(ballYaw);
  *trap.mutable_vec3_postouchball() = ToVector3EX(point);
  *trap.mutable_vec3_posplayertarget() = ToVector3EX(stand);
  *trap.mutable_vec3_forwardafteranim() =
      ToVector3EX(CommonTool::GetDirectionByEuler(awayYaw.value_or(ballYaw)));

  const float timeLeft = player.f_preOneTouchBallTime - Now();
  const float speed =
      player.actorAbility->GetTargetSpeedForWithoutBall(trap.issprint(), kMoveTypeNormal);
  // What is left after the run and the clip's lead-in. With 1 s to go, a lead-in of 0.3 s and 2 m
  // to run at 5 m/s, 0.3 s remains, which counts as a hurry.
  const float slack =
      timeLeft - FramesToSeconds(row.passFrame) - Distance(player.Position(), stand) / speed;
  // A ball that stops before he touches it is at rest however much time he has.
  trap.set_movetype(Ball().f_timeToStop < timeLeft ? kBallAtRest
                    : slack <= kComfortableSlack   ? kInAHurry
                                                   : kAtLeisure);
  return trap;
}

}  // namespace soccer
