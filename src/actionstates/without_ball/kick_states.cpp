/*
 * Plays the kicking states and lets the ball go at the right moment of the clip. Entering a kick
 * looks up its clip and sets f_releaseTime; updates then ask ReleaseWhenDue, and TakeRelease
 * grants the release once, marked by isPassOrShootBallOut. Passes and ordinary shots send their
 * line at the start and hold the ball until it is there, while first-time kicks begin with the
 * line known and fit the clip to the arriving ball. Where a hit is held back during a kick, it is
 * played after the ball has gone.
 */
#include "actionstates/without_ball/kick_states.h"

#include "actionstates/state_support.h"
#include "actors/actor_dummy_points.h"
#include "foundation/record_json.h"
#include "match/commentary_manager.h"

namespace soccer {

using namespace actionstates;

namespace {

constexpr engine::LookWeights kWatchTarget{.overall = 0.6f, .body = 0.4f, .head = 0.2f};

// A thrower lets go this far ahead of where he holds the ball, and twists this much at most.
constexpr float kThrowLength = 1.4f;
constexpr float kThrowTwist = 40;  // degrees

// MeetBall caps a lunge at a missed ball to this speed.
constexpr float kQuickestVainLunge = 5;  // m/s
constexpr float kFarthestShotBall = 2;   // metres from the shooter

}  // namespace

// The flag has to be lowered before the first update, or TakeRelease would refuse for the whole
// clip.
void KickState::Enter(const StateInfo&) {
  isBeHitOrFallDown = false;
  slide = {};
  Player().SetIsPassOrShootBallOut(false);
}

void KickState::OnMove(const StateInfo&) {
  FollowAnimation(slide.Step());
  Player().ts_target->SetRotation(Player().GetObject().Rotation());
}

void KickState::Look() {
  if (useIK) Anim().LookAt(Ball().vec3_catchBallPoint, kWatchTarget);
}

void KickState::Exit(const StateInfo&) {
  // Catches a release that fell due after the last update. It is not forced: TakeRelease still
  // tests the time, so a clip cut short before its release frame does not send the ball.
  if (!Player().isPassOrShootBallOut) ReleaseWhenDue();
  Player().SetIsMoveByAnim(false);
  ResetTargetPosition();
}

// Grants the release once for each kick and raises the flag itself. A late line delays the kick
// and does not lose it: due at 10.0 with the line arriving at 10.2, the ball goes at 10.2.
bool KickState::TakeRelease(bool isLineKnown) {
  if (Player().isPassOrShootBallOut || Now() <= f_releaseTime || !isLineKnown) return false;
  Player().SetIsPassOrShootBallOut(true);
  return true;
}

// The whistle also ends what the AI had asked of him: left standing, the request would be sent
// again all through the break, and the last one would reach the other device after the restart.
bool KickState::AbandonOnDeadBall() {
  if (!IsDeadBall()) return false;
  // Nothing was kicked, but raising the flag keeps TakeRelease from granting this kick later.
  Player().SetIsPassOrShootBallOut(true);
  Player().passControlInfo.SetIsAISendPass(false);
  Player().shootControlInfo.isAISendShoot = false;
  return true;
}

void KickState::PlayHeldBackHit() {
  // The first test keeps a hit from spoiling a kick in progress, the second stops asking once a
  // hit has been played.
  if (Player().isPassOrShootBallOut && !isBeHitOrFallDown) {
    isBeHitOrFallDown = Player().CheckHitAfterPassOrShoot();
  }
}

void KickState::ForgetPassLine() {
  // A first-time pass may follow straight on from this one. The pass data is then already that of
  // the next kick and must be left alone.
  const bool isNextAlreadyHere = AI().currentStateKey == AIStateKey::P_一脚触球传球;
  if (!isNextAlreadyHere) Player().SetPlayerPassData(nullptr);
}

// Passes

void PassState::Enter(const StateInfo& state) {
  KickState::Enter(state);
  // The state's variant is the id of the clip's row. at() throws if the table has no such row.
  const PassBallInfo& row = ShopDatas::DicPassBall().at(state.variant);
  f_releaseTime = Now() + FramesToSeconds(row.passFrame);
  // Called after f_releaseTime is set, because RestartPassState puts a time of its own in its
  // place.
  const Vec3 releasePoint = WindUp(row);
  *CurrentOrder(Player()).mutable_lastforward() = ToVector3EX(Player().Forward());
  // Sent as the clip starts, which leaves the time up to the release frame for the line to arrive.
  Bus::SendPassLineData(actorController, Receiver(), row.ID, *Ball().prePassData, releasePoint);
}

void PassState::Exit(const StateInfo& state) {
  KickState::Exit(state);
  Player().isPassing = false;
  // Comes last, since KickState::Exit may still release the ball and needs the line for that.
  ForgetPassLine();
}

// A line marked as a miss is what is left of a first touch lost to a rival, never this pass's own:
// the ball waits for the line that its pass sends.
bool PassState::TakeRelease() {
  const auto& line = Player().currentMovePassInfo;
  return KickState::TakeRelease(line && !line->ismiss());
}

void PassState::PlanEnd(const PassBallInfo& row) {
  Player().SetIsMoveByAnim(true);
  Player().SetStopTargetPos(Local(row.playerx, 0, row.playerz));
}

Vec3 PassState::TouchPoint(const PassBallInfo& row) const {
  return Local(row.getx, row.gety + BallRadius(), row.getz);
}

Ref<ZOR_ActorControllerEX> PassState::Receiver() const {
  return Match().FindPlayer(Ball().prePassData->l_catchplayerid());
}

// The ball is steered to the clip's touch point by getFrame, and the line starts from that same
// point.
Vec3 Anim_Pass::WindUp(const PassBallInfo& row) {
  PlanEnd(row);
  Player().DribbleTargetForPass(TouchPoint(row), static_cast<float>(row.getFrame));
  return TouchPoint(row);
}

void Anim_Pass::Update(const StateInfo& state) {
  PassState::Update(state);
  if (ReleaseWhenDue()) PlayHeldBackHit();
}

// False means that the whistle has gone, and Update then leaves a held-back hit unplayed.
bool Anim_Pass::ReleaseWhenDue() {
  if (AbandonOnDeadBall()) return false;
  if (TakeRelease()) Player().PassBall();
  return true;
}

Vec3 Anim_TrowPass::WindUp(const PassBallInfo& row) {
  PlanEnd(row);
  return TouchPoint(row);
}

void Anim_TrowPass::Update(const StateInfo& state) {
  PassState::Update(state);
  ReleaseWhenDue();
}

// A dead ball does not call this release off, unlike that of Anim_Pass. A hit or fall that was
// waiting is triggered right behind the ball, so PlayHeldBackHit is not used.
bool Anim_TrowPass::ReleaseWhenDue() {
  if (!TakeRelease()) return true;
  ZOR_ActorControllerEX& keeper = Player();
  keeper.PassBall();
  if (keeper.hitOrFallDownState == protobuf::BeFallDownAfterBallOut) {
    keeper.TriggerAnimatorFallDown();
  } else if (keeper.hitOrFallDownState == protobuf::BeHitAfterBallOut) {
    keeper.TriggerAnimatorHitByPlayer();
  }
  return true;
}

void Anim_TrowPass::Exit(const StateInfo& state) {
  PassState::Exit(state);
  // After PassState::Exit, because ForgetPassLine looks at the AI state that this call changes.
  AI().TranslateState(AIStateKey::P_守门员移动到有利位置);
}

// The line starts where the clip lets the ball go, taken from the pass columns and not from the
// touch columns that TouchPoint uses.
Vec3 Anim_KickLong_FromHand::WindUp(const PassBallInfo& row) {
  return Local(row.passx, row.passy + BallRadius(), row.passz);
}

void Anim_KickLong_FromHand::Update(const StateInfo& state) {
  PassState::Update(state);
  ReleaseWhenDue();
  PlayHeldBackHit();
}

bool Anim_KickLong_FromHand::ReleaseWhenDue() {
  if (TakeRelease()) Player().PassBall();
  return true;
}

void Anim_KickLong_FromHand::Exit(const StateInfo& state) {
  PassState::Exit(state);
  AI().TranslateState(AIStateKey::P_守门员移动到有利位置);
}

// Restarts

Vec3 RestartPassState::WindUp(const PassBallInfo& row) {
  PlanEnd(row);
  AI().SetIsControlByAI(false);
  // Replaces the time that PassState::Enter took from passFrame. With getFrame 20 and passFrame
  // 24, the ball leaves at frame 20.
  f_releaseTime = Now() + FramesToSeconds(row.getFrame);
  return Ball().GetObject().Position();
}

void RestartPassState::Update(const StateInfo& state) {
  PassState::Update(state);
  // Whatever rate the clip had up to the kick, it goes on at normal speed afterwards.
  if (Now() > f_releaseTime) Anim().SetFloat(Key::AnimRate, 1);
  ReleaseWhenDue();
}

bool RestartPassState::ReleaseWhenDue() {
  if (TakeRelease()) Release();
  return true;
}

void RestartPassState::Release() { Player().PassBall(); }

void RestartPassState::Exit(const StateInfo& state) {
  PassState::Exit(state);
  Player().SetActionAfterGetBall(Touch::None);
  // Open play resumes when the clip ends, not when the ball leaves; a first-time kick does it at
  // the release.
  ResumeOpenPlay();
}

void Anim_GoalKickPass::Update(const StateInfo& state) {
  RestartPassState::Update(state);
  PlayHeldBackHit();
}

void Anim_GoalKickPass::Release() {
  // Read before the kick, so that the answer does not depend on what PassBall leaves in
  // prePassData.
  const bool isLong =
      Ball().prePassData->passtype() == protobuf::PASS_TYPE_GOALKEEPER_GOALKICK_LONG_PASS;
  RestartPassState::Release();
  if (isLong) CommentaryManager::PlayOneShot(EnumCommentaryKey::大脚开球, false);
}

void Anim_GoalKickPass::Exit(const StateInfo& state) {
  RestartPassState::Exit(state);
  // A clip cut short may end before Update has put the rate back to 1.
  Anim().SetFloat(Key::AnimRate, 1);
}

Vec3 Anim_ThrowInPass::WindUp(const PassBallInfo& row) {
  ZOR_ActorControllerEX& thrower = Player();
  // He is turned first, because the clip's end and the throwing point are both worked out from his
  // facing.
  Face(thrower, CurrentOrder(thrower).forward());
  const Vec3 ball = RestartPassState::WindUp(row);

  const Ref<ZOR_ActorControllerEX> receiver = Receiver();
  const Vec3 aim = receiver ? FlatDirection(thrower.Position(), receiver->Position())
                            : ToVector3(Ball().prePassData->vec3passdirection());
  // Straight into the pitch is 180 degrees from the touchline with z at or above 0, and 0 from the
  // other. An aim of 225 from the first is 45 off, a twist of 0.25, which turns the launch point
  // by 10 of the 40 degrees.
  const float inwards = thrower.Position().z >= 0 ? 180 : 0;
  const float twist = engine::DeltaAngle(inwards, YawOf(aim)) / 180;
  Anim().SetFloat(Key::Direction, twist);
  preBallLaunchPos = ball + Turned(thrower.Forward(), twist * kThrowTwist) * kThrowLength;
  VormDebug::Log("手抛球{}  l_catchplayerID:{} {} 预计出手位置{}", VectorText(ball),
                 Ball().prePassData->l_catchplayerid(), twist, VectorText(preBallLaunchPos));
  // The line has to start where the throw lets go, not where the ball is held now, which is what
  // the base class returns.
  return preBallLaunchPos;
}

void Anim_ThrowInPass::Release() {
  if (IsDeveloperLine()) {
    const Vec3 ball = Ball().GetObject().Position();
    const Ref<ActorDummyPoints>& points = Player().actorDummyPoints;
    const Vec3 chest = points && points->ts_BodyPoint2 ? points->ts_BodyPoint2->Position() : kZero;
    VormDebug::Log("pos: {}  ts_BodyPoint2:{}手抛球出手位置{}   出手位置误差{}",
                   VectorText(Player().Position()), VectorText(chest), VectorText(ball),
                   VectorText(ball - preBallLaunchPos));
  }
  BothTeamsChase();
  RestartPassState::Release();
}

void Anim_ThrowInPass::Exit(const StateInfo& state) {
  RestartPassState::Exit(state);
  // Only now, because the ball was thrown from outside the pitch.
  Match().AddEventBallOutOrGoalForMatch();
}

// First-time kicks

void FirstTimeState::MeetBall(float yaw, const Timing& timing, bool isMissed) {
  ZOR_ActorControllerEX& player = Player();
  isMiss = isMissed;
  AI().SetIsControlByAI(false);
  player.SetIsMoveByAnim(true);
  // Local() below works from his facing, so he has to be turned before the contact point is
  // computed.
  player.SetFoward(CommonTool::GetDirectionByEuler(yaw));

  const float clipTime = FramesToSeconds(timing.getFrame);
  const float timeLeft = isMiss ? clipTime : TimeToContact(player.f_realTouchBallTime);
  // Stretches the clip so that its touch frame falls on the real contact: 0.4 s of clip with 0.5 s
  // to go plays at 0.8. A miss has no contact to fit and plays at 1. timeLeft is a divisor and
  // must not be zero.
  Anim().SetFloat(Key::AnimRate, clipTime / timeLeft);
  f_getBallTime = Now() + timeLeft;
  // The frames after the touch are counted at normal speed, which holds because Update sets the
  // rate back to 1 at f_getBallTime.
  f_releaseTime = f_getBallTime + FramesToSeconds(timing.releaseFrame - timing.getFrame);

  if (isMiss) {
    const Vec3 toBall = Flat(player.vec3_GetBallTarget - player.Position());
    const float seconds = FramesToSeconds(timing.allFrame);
    // He lunges for the whole clip. The distance to the ball is read as a speed and capped at 5: a
    // ball 8 m away with a clip of 1.2 s gives a slide of 6 m, one 3 m away gives 3.6 m.
    slide.Begin(engine::ClampLength(toBall, kQuickestVainLunge) * seconds, seconds);
  } else {
    const Vec3 contact = Local(timing.contact.x, timing.contact.y, timing.contact.z);
    // The gap between the meeting point and where the clip would touch the ball is spread over the
    // time left, so that he and the ball arrive together.
    slide.Begin(Flat(player.vec3_GetBallTarget - contact), timeLeft);
  }
}

void FirstTimeState::Update(const StateInfo& state) {
  KickState::Update(state);
  if (!ReleaseWhenDue()) return;
  if (Now() > f_getBallTime) Anim().SetFloat(Key::AnimRate, 1);
  PlayHeldBackHit();
}

bool FirstTimeState::ReleaseWhenDue() {
  if (AbandonOnDeadBall()) return false;
  // The line counts as known because Anim_GetPass and Anim_GetShoot both read it on entering.
  if (TakeRelease(true)) {
    if (!isMiss) {
      // The ball is taken and kicked in the same update. It is made his and its reservation
      // cleared before Release sends it away.
      Ball().GetByPlayer(actorController, false);
      Ball().SetPreGetByPlayer(0, false);
      Release();
    }
    // A miss gets here too, without having touched the ball.
    ResumeOpenPlay();
  }
  return true;
}

void FirstTimeState::Exit(const StateInfo& state) {
  KickState::Exit(state);
  // Clears the pending touch, without which MayGoForBall would refuse his next claim.
  Player().SetActionAfterGetBall(Touch::None);
}

void Anim_GetPass::Enter(const StateInfo& state) {
  FirstTimeState::Enter(state);
  ZOR_ActorControllerEX& player = Player();
  player.SetDelayForPass(false);
  const PassBallInfo& row = ShopDatas::DicPassBall().at(state.variant);
  // Must be set before this state begins, since it is read without a test. PassState, by contrast,
  // waits for its line during the clip.
  const protobuf::TransferDataPass& line = *player.currentMovePassInfo;
  MeetBall(line.f_passcharacterangle(),
           {row.allFrame, row.getFrame, row.passFrame, {row.getx, row.gety, row.getz}},
           line.ismiss());
  // A frame early, so that the ball is not seen to run through him.
  f_releaseTime -= MatchDelta();
  // After a miss he stops where the lunge takes him from his present position. Otherwise the
  // clip's own end is shifted by the same slide that brought him to the ball.
  const Vec3 clipEnd = isMiss ? player.Position() : Local(row.playerx, 0, row.playerz);
  player.SetStopTargetPos(clipEnd + slide.vec3_deltaGetBallPosition);
}

void Anim_GetPass::Release() { Player().PassBall(); }

void Anim_GetPass::Exit(const StateInfo& state) {
  FirstTimeState::Exit(state);
  Player().isPassing = false;
  ForgetPassLine();
}

void Anim_GetShoot::Enter(const StateInfo& state) {
  FirstTimeState::Enter(state);
  const ShootBallInfo& row = ShopDatas::DicShootBall().at(state.variant);
  const protobuf::ShootLineData& line = *Player().currentMoveShootInfo;
  MeetBall(line.f_shootcharacterangle(),
           {row.allFrame, row.getFrame, row.shotFrame, {row.getx, row.gety, row.getz}},
           line.ismiss());
  VormDebug::Log("f_getBallTime:{}  f_shootOutTime:{} {}", f_getBallTime, f_releaseTime, Now());
}

void Anim_GetShoot::Release() { Player().ShootOutNew(); }

void Anim_GetShoot::Exit(const StateInfo& state) {
  FirstTimeState::Exit(state);
  Anim().SetBool(Key::IsDelayCelebrate, false);
}

// Shots

void Anim_ShootNormall::Enter(const StateInfo& state) {
  KickState::Enter(state);
  const ShootBallInfo& row = ShopDatas::DicShootBall().at(state.variant);
  const float timeToTouch = FramesToSeconds(row.getFrame);
  // The ball may still be rolling, so the shot is planned from where it will be at the touch
  // frame, with its height set to that of a ball on the ground.
  const Vec3 launchPoint = WithY(Ball().GetPostionByElapseTime(timeToTouch), BallRadius());
  const Vec3 pointInClip = Local(row.getx, row.gety, row.getz);
  if (IsDeveloperLine()) {
    const float distance = FlatDistance(Player().Position(), launchPoint);
    VormDebug::Log(
        "  vec3PreBallPos{}   vec3GetBallPointInAnimation{}  BallState:{}  distance:  {}"
        "  f_moveDeltaTime:{}",
        VectorText(launchPoint), VectorText(pointInClip),
        protobuf::Enum_BallState_Name(Ball().BallState), distance, timeToTouch);
    if (distance > kFarthestShotBall) {
      VormDebug::LogError("射门球预判位置不对？{}  f_velocityStartDribble {}",
                          VectorText(Ball().GetCurrentVelocity(false)),
                          Ball().f_velocityStartDribble);
    }
  }
  // Closes the gap between the clip's touch point and the predicted ball by the touch frame, so
  // that he does not kick beside it.
  slide.Begin(Flat(launchPoint - pointInClip), timeToTouch);
  f_releaseTime = Now() + FramesToSeconds(row.shotFrame);
  SendLine(row.ID, launchPoint);
}

void Anim_ShootNormall::SendLine(int actionID, Vec3 launchPoint) {
  ZOR_ActorControllerEX& player = Player();
  // Only the device that drives the player works out the line. Elsewhere the chosen shot is
  // cleared and the release waits.
  if (!player.IsDrivenHere()) return player.SetClickShotType(EnumShootType::None);
  const MatchBall& ball = Ball();
  const Shared<protobuf::ShootLineData> line =
      player.controlState == Control::AI
          ? ball.GetAIShootData(actorController, actionID, launchPoint)
          : ball.GetShootDataByPlayer(
                actorController, actionID, player.playerCursor->GetShootPower(), launchPoint,
                StickDirection(*player.inputJoyStickBase), ball.preShootData->ismagicshoot());
  if (IsDeveloperLine()) VormDebug::Log("{}", VormDebug::RecordJson(*line));
  Bus::SendShootLineData(actorController, actionID, *line);
}

void Anim_ShootNormall::Update(const StateInfo& state) {
  KickState::Update(state);
  if (ReleaseWhenDue()) PlayHeldBackHit();
}

bool Anim_ShootNormall::ReleaseWhenDue() {
  if (AbandonOnDeadBall()) return false;
  // The shot is held until the ball has its shot data, whichever device worked it out.
  if (TakeRelease(Ball().shootData != nullptr)) Player().ShootOutNew();
  return true;
}

void Anim_ShootNormall::OnJoyStickUpdate(InputJoyStickBase& joystick, const StateInfo&) {
  OnJoyIdleMove(joystick);
  OnJoystickPropLaunch(joystick);
}

void Anim_ShootNormall::Exit(const StateInfo& state) {
  KickState::Exit(state);
  Player().SetActionAfterGetBall(Touch::None);
  Anim().SetBool(Key::IsDelayCelebrate, false);
}

void Anim_ShootNormall2::Enter(const StateInfo& state) {
  ZOR_ActorControllerEX& player = Player();
  Face(player, CurrentOrder(player).forward());
  const ShootBallInfo& row = ShopDatas::DicShootBall().at(state.variant);
  player.DribbleTargetForPass(Local(row.getx, row.gety + BallRadius(), row.getz),
                              static_cast<float>(row.getFrame));
}

void Anim_ShootNormall2::OnJoyStickUpdate(InputJoyStickBase& joystick, const StateInfo&) {
  OnJoyIdleMove(joystick);
  OnJoystickPropLaunch(joystick);
}

void Anim_ShootNormall2::Exit(const StateInfo& state) {
  KickState::Exit(state);
  Player().SetActionAfterGetBall(Touch::None);
}

void Anim_FreeKickShoot::Enter(const StateInfo& state) {
  KickState::Enter(state);
  // The ball is taken from where it lies, with no prediction and no slide.
  Player().SetGetBallPoint(Ball().GetObject().Position());
  Player().SetIsMoveByAnim(true);
  f_releaseTime = Now() + FramesToSeconds(ShopDatas::DicShootBall().at(state.variant).shotFrame);
  VormDebug::Log("f_shootOutTime:{} {}", f_releaseTime, Now());
}

void Anim_FreeKickShoot::Update(const StateInfo& state) {
  KickState::Update(state);
  ReleaseWhenDue();
}

bool Anim_FreeKickShoot::ReleaseWhenDue() {
  // The line is taken as known, so the release depends on the time alone.
  if (TakeRelease(true)) Player().ShootOutNew();
  return true;
}

void Anim_FreeKickShoot::Exit(const StateInfo& state) {
  KickState::Exit(state);
  Player().SetActionAfterGetBall(Touch::None);
}

}  // namespace soccer
