// From the moment a ball is played to a player until he touches it. These run for the user's player
// too.

#include "actionstates/action_ids.h"
#include "ai/player/player_state.h"
#include "foundation/tools/vectors.h"
#include "gamedata/const_value.h"
#include "gamedata/shop_datas.h"
#include "match/commentary_manager.h"
#include "match/tools/geometry.h"
#include "proto/team.pb.h"

namespace soccer::ai {
namespace {

// Runs to meet a pass, at the pace that gets him there with the ball.
class AIP_MoveToStopPassingBallPoint : public PlayerState {
  static constexpr float kSecondsBetweenChecks = 0.1f;
  static constexpr float kUnmarked = 6;  // metres
  static constexpr float kThighHeight = 0.65f;

  // Issues the order to run, then lets two helpers fill in target and pace. Their sequence
  // matters: GetNewMovementPoint may rewrite the catch type of the pass and the ball's time to the
  // foot, and GetMoveSpeed reads both.
  void OnEnter() override {
    // Due at once, so the first LateUpdate already checks whether the pass is still his; the
    // tenth-of-a-second rhythm starts from there.
    f_updateDeltaTime = Now();
    playerBase->actionAfterStopBall = {};
    playerBase->actionAfterStopBall.SetActionOneTouchBall(Actor()->playerID,
                                                          EnumActionAfterStopBall::StopBall);
    playerBase->isForceControlByAI = true;
    if (IsUnderAI() && IsOnUserSide()) Match().SwitchControl1PlayerByPlayer(Actor());
    // Drops a follow-up, shot or pass chosen earlier, so that this reception starts without one.
    Actor()->SetActionAfterGetBall(EENUM_AFTER_GET_BALL::None);
    Actor()->SetClickShotType(EnumShootType::None);
    Actor()->SetClickPassType(protobuf::None);

    Order().isControlByAI = Order().isRun = true;
    Order().iMoveType = kMoveTypeNormal;
    if (const auto pass = Ball().passData) {
      GetNewMovementPoint(*pass);
      GetMoveSpeed(*pass);
    } else {
      VormDebug::Log("出错，传球数据为空");
    }
  }

  void OnExit() override { ReleaseControl(); }
  bool IsExitLogged() const override { return false; }

  void LateUpdate() override {
    MoveIfUnderUser();
    if (Now() >= f_updateDeltaTime) CheckUpdateAIState();
  }

  float SprintSpeed() const {
    return Ability().GetTargetSpeedForWithoutBall(true, kMoveTypeNormal);
  }

  // Acts in two ball states and leaves the order as it is in others. In idleEX he heads for the
  // first bounce, and the pass may be altered on the way, hence the non-const reference. In
  // passAir the pass itself says where to go and which way to face.
  void GetNewMovementPoint(protobuf::TransferDataPass& pass) const {
    if (Ball().BallState == protobuf::idleEX) {
      const SamplePointInfo landing =
          Ball().ballMoveLine->ballJumpInfo->listJumpElement.at(0).onGroundPointInfo;
      if (HasTimeAt(landing.vec3BallPos)) TakeBeforeBounce(landing, pass);
      Order().isSprint = true;
      playerBase->SetMoveAIMoveTarget(landing.vec3BallPos);
    } else if (Ball().BallState == protobuf::passAir) {
      Order().vec3_faceForward = Turned(kForward, pass.f_catchcharacterangle());
      // A catch that is to fail still turns him to the catch angle, but gives him neither target
      // nor sprint.
      if (pass.catchballtype() == protobuf::STOP_BALL_FAIL) return;
      const bool isMoving = pass.catchballtype() == protobuf::STOP_BALL_WHILE_MOVING;
      Order().isSprint = true;
      // Catching on the move, he aims for the spot planned for his body; otherwise for the ball's
      // own target.
      playerBase->SetMoveAIMoveTarget(
          ToVector3(isMoving ? pass.vec3_catchcharacterpos() : pass.v3_balltargetpos()));
    }
  }

  // He is unmarked, and will be there no later than the ball.
  bool HasTimeAt(Vec3 landing) const {
    // Finding no opponent counts as unmarked, while one at exactly 6 m still marks him. Arriving
    // together is good enough: at a sprint of 7 m/s he needs 2 s for 14 m, which passes against a
    // ball 20 m out at 10 m/s. Ball speed leaves out the vertical part, to match the flat
    // distances.
    const auto nearest = playerBase->GetClostOpponentDistance(kFresh);
    const float ballSpeed = Length(Vec2{Ball().f_currentSpeedX, Ball().f_currentSpeedZ});
    return !Field().CheckOutSide(landing) && (!nearest || nearest->distance > kUnmarked) &&
           FlatDistance(Position(), landing) / SprintSpeed() <=
               FlatDistance(BallPosition(), landing) / ballSpeed;
  }

  // Works back from the bounce to the moment at which the ball drops past his thigh.
  static void TakeBeforeBounce(const SamplePointInfo& landing, protobuf::TransferDataPass& pass) {
    const ConstValue& values = ConstValue::Instance();
    MatchBall& ball = Ball();
    const Vec3 arriving = landing.vec3BallVelocity / values.f_ballElasticExtenuation;
    const float fall = -arriving.y / ball.f_grativyY;
    const float early =
        std::sqrt(Square(fall) - 2 * (kThighHeight - values.f_radiusBall) / ball.f_grativyY) - fall;
    const Vec3 point = WithY(landing.vec3BallPos - arriving * early, kThighHeight);

    // A duration from now rather than a match time, because GetMoveSpeed divides a distance by it.
    ball.f_passMoveTimeToFoot = landing.f_timeBallToPoint - early - Now();
    ball.SetCatchBallBallPoint(point);
    // Puts the pass into the branch of GetMoveSpeed that times the run to the catch point.
    pass.set_catchballtype(protobuf::STOP_BALL_WHILE_MOVING);
    *pass.mutable_vec3_ballcatchpos() = ToVector3EX(point);
  }

  // A standing catch is run to at full sprint, since he can wait there. A moving catch gets the
  // exact pace that brings him in with the ball. For other catch types, or with no time left, the
  // speed already in the order stays.
  void GetMoveSpeed(const protobuf::TransferDataPass& pass) const {
    AIMoveInfo& order = Order();
    const float seconds = Ball().f_passMoveTimeToFoot;
    if (pass.catchballtype() == protobuf::STOP_BALL_WHILE_STATIC) {
      order.fmoveSpeed = SprintSpeed();
    } else if (pass.catchballtype() == protobuf::STOP_BALL_WHILE_MOVING && seconds > 0) {
      // With 12 m to go and 2 s left this gives 6 m/s. The check on seconds above keeps out a
      // division by zero and a negative pace.
      order.fmoveSpeed = FlatDistance(Position(), Ball().vec3_catchBallPoint) / seconds;
      // Overrides the sprint flag set by GetNewMovementPoint, as the timed pace may turn out
      // slower than a sprint.
      order.isSprint = Ability().GetMoveTypeBySpeed(order.fmoveSpeed) == kMoveTypeSprint;
      if (!order.isSprint) order.isSplitStepForStopBall = false;
    }
  }

  // Decides ten times a second whether he should go on running to the pass. The branches exclude
  // each other and are tried in order: the ball has come loose, he has been knocked down, somebody
  // else has the ball.
  void CheckUpdateAIState() {
    if (Actor()->currentActionName == ENUM_ANIM::BeHiting) GoTo(Key::P_空闲等待);
    f_updateDeltaTime = Now() + kSecondsBetweenChecks;

    const MatchBall& ball = Ball();
    // An idleEX ball that has not bounced yet is not loose, because its first bounce is the very
    // point he is running to.
    const bool isLoose = ball.BallState == protobuf::idle ||
                         (ball.BallState == protobuf::idleEX && ball.currentBallJumpCount > 0);
    // He keeps going if the ball is marked as about to be taken, or if the ID noted for it is his
    // own.
    if (isLoose && !ball.isPreGetByPlayer && ball.uPreGetBallPlayerID != Actor()->playerID) {
      GiveUp(Key::P_追球移动);
    } else if (!ball.isPreGetByPlayer && ball.uPreGetBallPlayerID == 0 && IsKnockedDown(*Actor())) {
      // The pass no longer has a receiver, so his ID is cleared before both teams are sent after
      // the ball.
      if (ball.passData) ball.passData->set_l_catchplayerid(0);
      ourTeam->TranslateState(Key::T_追球);
      Opponents().TranslateState(Key::T_追球);
    } else if (ball.playerActor && ball.playerActor != Actor()) {
      // A team mate on the ball sends him into attack, an opponent into defence.
      const bool isOurs = ball.playerActor->isRedTeam == Actor()->isRedTeam;
      GiveUp(isOurs ? Key::P_无球进攻移动 : Key::P_防守移动);
    }
  }

  // A keeper returns to his own positioning whatever state the caller proposes, as the outfield
  // states would draw him from his goal.
  void GiveUp(Key next) const {
    GoTo(playerBase->IsGoalKeeper() ? Key::P_守门员移动到有利位置 : next);
  }
};

// A first touch that has been granted: he steps to where its animation meets the ball, and starts
// that animation just early enough.
class FirstTouchState : public PlayerState {
 protected:
  static constexpr float kFastestRun = 8;  // m/s

  // A straight run at even pace. PlanRun keeps speed times seconds equal to the distance, so code
  // that lowers one has to adjust another.
  struct Run {
    Vec3 target;
    float seconds = 0;
    float speed = 0;
  };

  // Final, so that derived states put their setup into Init. The flag is cleared before that call,
  // ready for the animation that Init schedules.
  void OnEnter() final {
    playerBase->isForceControlByAI = true;
    isAnimationStarted_ = false;
    Actor()->SetActionAfterGetBall(EENUM_AFTER_GET_BALL::None);
    Init();
  }

  // Starts the animation a single time, on the first update at or after the scheduled moment. A
  // derived state that overrides this has to call it, or its animation never starts.
  void LateUpdate() override {
    if (isAnimationStarted_ || Now() < animationTime_) return;
    isAnimationStarted_ = true;
    PlayAnimation();
  }

  bool IsExitLogged() const override { return false; }

  // Has to call ScheduleAnimation, directly or through PlanKick. Otherwise animationTime_ keeps
  // its old value and the animation may start on the next update.
  virtual void Init() = 0;
  virtual void PlayAnimation() = 0;

  float AnimationTime() const { return animationTime_; }

  // Where the animation's offset falls on the contact. Nothing if that would be a step away.
  std::optional<Vec3> StanceFor(Vec3 contact, Vec3 facing, Vec3 offset) const {
    // The offset is given in the player's own frame, so the facing has to be settled before the
    // spot can be worked out.
    const Vec3 stance =
        GameCommonTool::GetWoldPlayerPositionByLocalDeltaPosition(contact, facing, offset);
    // If he is already nearer to the contact than the stance would be, he gets no stance, and the
    // callers keep him where he is.
    if (FlatDistance(stance, contact) > FlatDistance(Position(), contact)) return std::nullopt;
    return stance;
  }

  // Returns the seconds until the animation starts.
  float ScheduleAnimation(float contactTime, int leadFrames) {
    // If the contact is 1 s away and the lead frames last 0.4 s, the animation starts in 0.6 s.
    // With only 0.3 s left the result would be negative, so it is raised to 0 and the animation
    // starts at once.
    const float delay = std::max(contactTime - Now() - FramesToSeconds(leadFrames), 0.f);
    animationTime_ = Now() + delay;
    return delay;
  }

  // A run that cannot be made in time takes longer.
  Run PlanRun(Vec3 target, float seconds) const {
    // A run of 12 m in 1 s would need 12 m/s, so it becomes 1.5 s at 8 m/s. A time of zero also
    // ends in that branch for any real distance, and the check for zero distance comes first, so
    // the last line never divides by zero.
    const float distance = Distance(Position(), target);
    if (distance == 0) return {target, seconds, 0};
    if (distance > kFastestRun * seconds) return {target, distance / kFastestRun, kFastestRun};
    return {target, seconds, distance / seconds};
  }

  // Within 20 cm of the target he counts as standing there, which spares him a running animation
  // for a tiny shift. Squares are compared to save the root.
  int ActionFor(const Run& run) const {
    constexpr float kThere = 0.2f;
    return SqrLength(run.target - Position()) < Square(kThere) ? kMoveActionStop : kMoveActionRun;
  }

  // Every device works the same run out for itself, so no command is sent.
  void InitMoveInfo(const Run& run, Vec3 facing, int action) const {
    // Comes first, so that the earlier order no longer pulls him elsewhere while the new move is
    // set up.
    AbandonOrder();
    // The move below resets the approach to a run, except while the kick-off is awaited.
    const bool isStepping = run.speed <= ConstValue::Instance().f_speedWithoutBallStepByStep;
    Actor()->SetMoveOrIdleActionType(isStepping ? kMoveTypeStepByStep : kMoveTypeNormal);
    // While stepping the sprint flag is not touched; the move data further down takes whatever the
    // animator holds.
    if (!isStepping) {
      Animator().SetBool(Param::IsSprint, run.speed >= Ability().GetTargetSpeedForWithoutBall(
                                                           true, kMoveTypeNormal));
    }

    const auto move = MakeShared<protobuf::MoveTargetData>();
    *move->mutable_currentpos() = ToVector3EX(Position());
    *move->mutable_targetpos() = ToVector3EX(run.target);
    *move->mutable_forward() = ToVector3EX(facing);
    *move->mutable_lastforward() = ToVector3EX(Actor()->Forward());
    move->set_movetime(run.seconds);
    move->set_moveactionid(action);
    move->set_issprint(Animator().GetBool(Param::IsSprint));
    move->set_f_animrate(1);
    Actor()->ChangeMoveTargetEX(0, move, true);
  }

  // For a first-time kick. One that is bound to miss is played on the spot.
  Run PlanKick(Vec3 contact, float contactTime, float yaw, Vec3 offset, int leadFrames,
               bool isMiss) {
    // Shared by the one-touch pass and shot. It records the contact, finds the stance, and gives
    // him exactly the time until the animation starts to reach it. The animation keeps its
    // schedule even if PlanRun has to lengthen the run.
    Actor()->SetGetBallPoint(contact);
    Actor()->SetTouchBallTime(contactTime);
    const Vec3 facing = CommonTool::GetDirectionByEuler(yaw);
    const Vec3 stance =
        isMiss ? Position() : StanceFor(contact, facing, offset).value_or(Position());
    const Run run = PlanRun(stance, ScheduleAnimation(contactTime, leadFrames));
    InitMoveInfo(run, facing, ActionFor(run));
    return run;
  }

  // How the first touch was timed, for the developer.
  void LogTiming(std::string_view kick, std::string_view kicker, int leadFrames, float contactTime,
                 float touchTime, Vec3 stance, Vec3 contact) const {
    VormDebug::Log(
        "{}:    BallState:{} 到拿球动作需要的时间：{}  预计拿球时间:{}  真实拿球时间:{}"
        "{}位置:({}, {}, {})   拿球点:({}, {}, {})  time:{}",
        kick, protobuf::Enum_BallState_Name(Ball().BallState), FramesToSeconds(leadFrames),
        contactTime - Now(), touchTime, kicker, stance.x, stance.y, stance.z, contact.x, contact.y,
        contact.z, Now());
  }

 private:
  // Gives the current move one and the same facing for before and after, namely the one he has
  // now, so no turn is left to finish. The order itself is pointed at the marker.
  void AbandonOrder() const {
    if (const auto& current = Actor()->currentMoveData) {
      *current->mutable_forward() = *current->mutable_lastforward() =
          ToVector3EX(Actor()->ts_target->Forward());
    }
    Order().isControlByAI = true;
    playerBase->SetMoveAIMoveTarget(Marker());
  }

  bool isAnimationStarted_ = false;
  float animationTime_ = 0;  // match time
};

// Controls the ball with his first touch. The claim in currentStopOrStealBallInfo drives it and is
// also written to: Init may change its move type, touch time and sprint flag, and later steps read
// the changed values.
class AIP_MoveStopBall : public FirstTouchState {
  static constexpr float kFastestApproach = 7;  // m/s
  static constexpr float kLargestTimeCorrection = 0.3f;

  // The claim has to be set before this state is entered, as it is dereferenced without a check.
  protobuf::StopOrStealBallInfo& Stop() const { return *Actor()->currentStopOrStealBallInfo; }

  void Init() override {
    isTurnAngle = false;
    protobuf::StopOrStealBallInfo& stop = Stop();
    const StopBallInfo& row = ShopDatas::DicStopBall().at(stop.actionid());
    const Vec3 contact = ToVector3(stop.vec3_postouchball());
    Actor()->SetGetBallPoint(contact);

    const Vec3 facing = CommonTool::GetDirectionByEuler(stop.f_facestopeuler());
    const auto stance = StanceFor(contact, facing, {row.ballX, 0, row.ballZ});
    // Move type 0 means that he takes the ball standing. It has to be set before the run is
    // planned, since both the time allowed and the later turn depend on it.
    if (!stance) stop.set_movetype(0);
    const Vec3 target = stance.value_or(Position());

    // Has to precede the scheduling, which counts back from the touch time that may be changed
    // here.
    CorrectTouchTime(contact);
    const float delay = ScheduleAnimation(stop.f_touchballtime(), row.passFrame);
    const float stepTime =
        Distance(Position(), target) / ConstValue::Instance().f_speedWithoutBallStepByStep;
    // On the move he arrives just as the animation starts; for a standing touch he walks over at
    // stepping speed, however long that takes.
    Run run = PlanRun(target, stop.movetype() != 0 ? delay : stepTime);
    // Tighter than the limit in PlanRun, and it shortens the way instead of stretching the time. A
    // run of 12 m in 1 s comes back as 1.5 s at 8 m/s; at 7 m/s he covers 10.5 m, so the target
    // moves 1.5 m closer.
    if (run.speed >= kFastestApproach) {
      run.speed = kFastestApproach;
      run.target = Position() + Normalized(target - Position()) * (run.seconds * run.speed);
    }
    f_playerMoveTime = Now() + run.seconds;
    InitMoveInfo(run, facing, ActionFor(run));
    // Read after InitMoveInfo, which is what updates the animator's flag.
    stop.set_issprint(Animator().GetBool(Param::IsSprint));
  }

  // A ground pass may get there a little sooner than the claim supposed.
  void CorrectTouchTime(Vec3 contact) const {
    const MatchBall& ball = Ball();
    if (ball.BallState != protobuf::passAir || !ball.passData ||
        ball.passData->catchballtype() != protobuf::STOP_BALL_WHILE_MOVING) {
      return;
    }
    const float modelTime = ball.GetElapTimeByTargetPosition(contact);
    const float claimed = Stop().f_touchballtime();
    const float arrival = Now() + modelTime;
    // The touch is only ever brought forward, and by less than 0.3 s. If 10.5 was claimed and the
    // ball arrives at 10.3, the claim becomes 10.3; an arrival at 10.1 or at 10.6 leaves it alone.
    const float sooner = claimed - arrival;
    if (sooner > 0 && sooner < kLargestTimeCorrection) Stop().set_f_touchballtime(arrival);
    VormDebug::Log("从位置计算得球时间:{}   f_caculateGetBallTime{}  t1:{}  t2:{}", modelTime,
                   Stop().f_touchballtime() - Now(), claimed, arrival);
  }

  // The turn is checked first, so that if both fall due in one update he already faces the ball
  // when the animation starts.
  void LateUpdate() override {
    CheckPlayerTurn();
    FirstTouchState::LateUpdate();
  }

  // One who takes it standing turns to the ball once he is in place.
  void CheckPlayerTurn() {
    // With no stance to walk to, the run lasts 0 s and the turn comes on the first update with a
    // later match time.
    if (isTurnAngle || Stop().movetype() != 0 || Now() <= f_playerMoveTime) return;
    isTurnAngle = true;

    ZOR_ActorControllerEX& actor = *Actor();
    actor.ts_target->SetEulerAngles({0, Stop().f_facestopeuler(), 0});
    if (!actor.lastMoveDada) actor.SetLastMoveData(MakeShared<protobuf::MoveTargetData>());
    // Move data and target facing both take the new direction, so that neither still holds the old
    // one.
    actor.SetCurrentMoveDataNextForward(actor.ts_target->Forward());
    actor.SetTargetFaceFoward(actor.ts_target->Forward());
    actor.f_realMoveSpeed = 0;
  }

  void PlayAnimation() override {
    VormDebug::Log("播放停球动作:  f_delayTimeToPlayStopAnim{}  moveType{}f_matchElapseTime{}",
                   AnimationTime(), Stop().movetype(), Now());
    Animator().SetInteger(Param::StopActionType, Stop().actionid());
    Animator().SetTrigger(Param::StopBall);
    // The number is called for the player the pass was meant for, not for one who cuts it out.
    if (PassReceiver() == Actor()) {
      CommentaryManager::PlayPassNumber(Actor()->playerInfo->playernumber());
    }
    playerBase->GetPosScore(playerBase);
  }

  bool isTurnAngle = false;
  float f_playerMoveTime = 0;  // match time at which the run ends
};

// Plays the ball on with his first touch. The pass was worked out before he enters; this state
// reads it and lets PlanKick fit stance and timing to the chosen animation.
class AIP_MoveOneTouchPassBall : public FirstTouchState {
  void Init() override {
    const protobuf::TransferDataPass& pass = *Actor()->currentMovePassInfo;
    const PassBallInfo& row = ShopDatas::DicPassBall().at(pass.passactionid());
    PlanKick(ToVector3(pass.vec3_onetouchgetballpos()), pass.f_onetouchgetballtime(),
             pass.f_passcharacterangle(), {row.getx, 0, row.getz}, row.passFrame, pass.ismiss());
  }

  void PlayAnimation() override {
    // Ends the hold that AbandonOrder placed on the order when the run was planned.
    Order().isControlByAI = false;
    Actor()->SetSubActionID(Actor()->currentMovePassInfo->passactionid());
    Animator().SetTrigger(Param::GetPassBall);
  }
};

// The shooting counterpart of the one-touch pass. No shot is treated as a miss here, so he steps
// to the stance whenever that does not lead him away from the ball.
class AIP_MoveOneTouchShootBall : public FirstTouchState {
  void Init() override {
    const protobuf::ShootLineData& shot = *Actor()->currentMoveShootInfo;
    const ShootBallInfo& row = ShopDatas::DicShootBall().at(shot.shootactionid());
    const Vec3 contact = ToVector3(shot.vec3_onetouchgetballpos());
    const Run run = PlanKick(contact, shot.f_onetouchgetballtime(), shot.f_shootcharacterangle(),
                             {row.getx, 0, row.getz}, row.shotFrame, false);
    LogTiming("ShootEX", " 射门人", row.shotFrame, shot.f_onetouchgetballtime(),
              Ball().f_passMoveTimeToFoot, run.target, contact);
  }

  void PlayAnimation() override {
    Order().isControlByAI = false;
    Animator().SetInteger(Param::ShootType, Actor()->currentMoveShootInfo->shootactionid());
    Animator().SetTrigger(Param::GetShootBall);
  }
};

// Takes a shot on the body, where he stands.
class AIP_MoveOneTouchBlockShoot : public FirstTouchState {
  static constexpr int kLeadFrames = 10;
  static constexpr int kFlattenedByMagicShot = 100;

  const protobuf::BLOCK_SHOOT_BALL_PARAM& Block() const { return *Actor()->currentBlockShootBall; }

  void Init() override {
    isTouchBall = false;
    // The ball will not get as far as a keeper who is already diving for it.
    if (const auto& save = ourTeam->playerGK->playerAnimBase->currentGoalKeeperSaveInfo) {
      save->set_saveballstate(protobuf::MissBall);
    }
    Actor()->SetGetBallPoint(ToVector3(Block().v3_poshitball()));
    Actor()->SetTouchBallTime(Block().f_onetouchtime());
    // The target is his own position, so the run has no length and speed 0; it merely holds him,
    // turned to the blocking angle, until the animation starts.
    InitMoveInfo(PlanRun(Position(), ScheduleAnimation(Block().f_onetouchtime(), kLeadFrames)),
                 CommonTool::GetDirectionByEuler(Block().f_blockcharacterangle()), kMoveActionRun);
    LogTiming("PassEX", " 传球人", kLeadFrames, Block().f_onetouchtime(),
              Actor()->f_realTouchBallTime, Position(), ToVector3(Block().v3_poshitball()));
  }

  // The base goes first, so that after a long frame the block animation is still triggered before
  // the hit is dealt with.
  void LateUpdate() override {
    FirstTouchState::LateUpdate();
    CheckHitBall();
  }

  void PlayAnimation() override {
    Ball().AddHitShootPlayer(Actor());
    Order().isControlByAI = false;
    React(Block().blockactionid());
  }

  void CheckHitBall() {
    if (isTouchBall || Now() <= Actor()->f_realTouchBallTime) return;
    isTouchBall = true;
    // Comes after the ordinary block reaction and replaces its action number, so he goes down from
    // the magic shot.
    if (Block().blockshoottype() == protobuf::BlockHitDownMagicBall) React(kFlattenedByMagicShot);
    Actor()->HitShootBall(ToVector3(Block().v3_poshitball()), ToVector3(Block().v3_speedbyhit()),
                          false);
    // Leaves only if he is still blocking; a state entered in the meantime is kept.
    if (playerBase->currentStateKey == Key::P_一脚触球挡射门) GoTo(Key::P_防守移动);
  }

  void React(int action) const {
    Animator().SetInteger(Param::HitActionType, action);
    Animator().SetTrigger(Param::Block);
  }

  bool isTouchBall = false;
};

}  // namespace

// Binds each class to the key by which other code enters it. The blocking state compares the
// current key with its own, so a change of that key has to be made in both places.
void AddReceivingStates(AIPlayerBase& player) {
  Register<AIP_MoveToStopPassingBallPoint>(player, Key::P_接球移动);
  Register<AIP_MoveStopBall>(player, Key::P_一脚触球停球);
  Register<AIP_MoveOneTouchPassBall>(player, Key::P_一脚触球传球);
  Register<AIP_MoveOneTouchShootBall>(player, Key::P_一脚触球射门);
  Register<AIP_MoveOneTouchBlockShoot>(player, Key::P_一脚触球挡射门);
}

}  // namespace soccer::ai
