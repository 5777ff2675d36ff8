// The keeper in open play. He only decides here: a save's outcome is fixed in its command, and
// every device then plays the same dive.

#include "actionstates/action_ids.h"
#include "ai/keeper/shot_reading.h"
#include "ai/player/player_state.h"
#include "foundation/tools/vectors.h"
#include "gamedata/const_value.h"
#include "gamedata/shop_datas.h"
#include "match/tools/geometry.h"
#include "match/tools/keeper_saves.h"

namespace soccer::ai {
namespace {

// Where the keeper goes back to when a save or a rush has nothing more for him.
// AIP_GoalKeeperMoveNormal is registered under this same key at the bottom.
constexpr Key kCoverTheAngle = Key::P_守门员移动到有利位置;

// Callers use it as both ends, -x and +x, so the pitch has to be centred on x = 0.
float GoalLineX() { return Field().goalGate_Right->Position().x; }

// Shared ways to fill in Order(). The states choose a target and a pace, and these helpers write
// the fields that go together, so that no half of an earlier pace is left behind.
class KeeperState : public PlayerState {
 protected:
  // One frame of the order, whoever controls him.
  void KeepMoving() const {
    Order().isRun = Order().isControlByAI = true;
    Actor()->OnAIAutoIdleMoveWithoutBall();
  }

  void SetPace(int moveType, bool isSprint, float speed) const {
    Order().iMoveType = moveType;
    Order().isSprint = isSprint;
    Order().fmoveSpeed = speed;
  }

  void Sprint() const {
    SetPace(kMoveTypeNormal, true, Ability().GetTargetSpeedForWithoutBall(true, kMoveTypeNormal));
  }
};

// Stays between the ball and the middle of his goal, and watches for trouble.
class AIP_GoalKeeperMoveNormal : public KeeperState {
  // Metres.
  static constexpr float kOffHisLine = 2.2f, kInPlace = 0.5f, kPounceRange = 3;

  void OnEnter() override {
    Actor()->PlayAnimGoalKeeperReady();
    vec3_goalPos = Flat(Actor()->ts_defenceGoal->Position());
  }

  // The order is written first, because AICheckPounce may leave the state.
  void LateUpdate() override {
    GetNewPosition();
    AICheckPounce();
  }

  void GetNewPosition() const {
    // std::exchange sets the flag and hands back what it was, so the switch to another player is
    // asked for when the flag turns on, not again in every frame that it stays on.
    if (!std::exchange(Order().isControlByAI, true) && IsUnderUser()) {
      Match().SwitchControl1Player();
    }

    // With the goal's centre at x = 50 and the ball straight in front of it, the spot is at x =
    // 47.8. Both ends are flat, so the height of the ball has no effect.
    Vec3 spot = vec3_goalPos + kOffHisLine * FlatDirection(vec3_goalPos, BallPosition());
    // A ball behind the goal line would pull the spot over the line with it.
    spot.x = Clamp(spot.x, -GoalLineX(), GoalLineX());
    // Half a metre of slack, compared as squares. Without it he would set off again at every small
    // movement of the ball.
    if (SqrLength(Marker() - spot) <= Square(kInPlace)) {
      Order().iMoveType = kMoveTypeKeeper;
      return;
    }
    playerBase->SetMoveAIMoveTarget(spot);
    Order().isRun = true;
    // He sprints unless the actor reports the keeper's own way of moving. In that case he steps at
    // the slower pace, with the keeper's move type.
    if (!Actor()->CheckIsGoalKeeperWithoutBallMove()) return Sprint();
    SetPace(kMoveTypeKeeper, false, Ability().f_speed_runWithoutBallStepByStep);
  }

  // The checks run from most to least urgent: a ball on its way over his line, then an opponent on
  // the ball, then a loose ball that he may gather. The first that applies ends the method.
  void AICheckPounce() const {
    const bool isOurBall = WasLastTouchedBy(Actor()->isRedTeam);
    if (IsOneOf(CrossingOfOwnGoalLine(*Actor()), EnumThroughLineInfo::Goal,
                EnumThroughLineInfo::CornerKick)) {
      // A ball that his own side touched last is run down like any loose one. Otherwise he gets
      // ready for a save.
      return GoTo(isOurBall ? Key::P_追球移动 : Key::P_守门员为扑球移动准备);
    }
    if (const auto& holder = Ball().playerActor;
        holder && holder->isRedTeam != Actor()->isRedTeam) {
      // He sets off at less than 3 m, and the rush turns into a dive at less than 2 m. Farther
      // away he still returns here, so he doesn't try to gather a ball that an opponent holds.
      if (DistanceToBall(playerBase) < kPounceRange) GoTo(Key::P_守门员出击抢对方脚下球);
      return;
    }
    // His own last touch doesn't count as a back pass, so a ball that he has just played himself
    // may be gathered.
    const bool isBackPass = isOurBall && Ball().lastPlayerActor != Actor();
    if (Actor()->actionAfterGetBall == EENUM_AFTER_GET_BALL::canSendMessage && !isBackPass)
      Gather();
  }

  // Claims a ball that is coming to him anyway.
  void Gather() const {
    // The contact was predicted earlier and is kept on the actor. This method picks an animation
    // for its height and fills in the claim around it.
    const Vec3 contact = Actor()->vec3PreGetBallPoint;
    VormDebug::Log("action{}", contact.y);
    // The height band moves the id in steps of 100: band 2 gives kFirstGatherId + 200. The table
    // needs a row for each band, or he sends no claim at all.
    const int id = kFirstGatherId + 100 * GameCommonTool::GetSaveBallID_YEX(contact.y);
    const StopBallInfo* row = ShopDatas::DicStopBall().Find(id);
    if (!row) return VormDebug::LogError("错误:没有这个停球id:{}", id);

    const Vec3 facing = FlatDirection(Position(), contact);
    // A reference to the actor's own record, so these lines change it before the command goes out.
    // The player's target is worked back from the contact with the row's ballX and ballZ, to make
    // the ball meet the animation where it expects it.
    protobuf::StopOrStealBallInfo& claim = *Actor()->currentStopOrStealBallInfo;
    claim.set_actionid(id);
    claim.set_f_facestopeuler(YawOf(facing));
    claim.set_f_touchballtime(Actor()->f_preOneTouchBallTime);
    *claim.mutable_vec3_postouchball() = ToVector3EX(contact);
    *claim.mutable_vec3_forwardafteranim() = ToVector3EX(facing);
    *claim.mutable_vec3_posplayertarget() =
        ToVector3EX(GameCommonTool::GetWoldPlayerPositionByLocalDeltaPosition(
            contact, facing, {row->ballX, 0, row->ballZ}));
    Bus::SendCommondCheckStopBall(Actor(), claim, id, true);
  }

  Vec3 vec3_goalPos;
};

// Reads a shot once, on entry, and goes for it one reaction time before it arrives.
class AIP_KeeperMoveForSavingBall : public KeeperState {
  static constexpr float kPlentyOfTime = 2;  // seconds
  // Metres.
  static constexpr float kOverHisHead = 2.5f, kClearlyWide = 1, kHopeless = 4;

  // The order matters. GetPreHitBallPoint stores the contact and the reaction time that Decide and
  // WalkIfThereIsTime read, and Decide sets the time at which LateUpdate sends the save.
  void OnEnter() override {
    // Cleared first, so that the outcome of an earlier shot can't hold back this one.
    isSendCheckSave = isNeedMoveForCatch = false;
    if (Ball().isPreGetByPlayer) return GoTo(kCoverTheAngle);

    // From the ball to the keeper, flat. It stands for the way the shot travels when the walk
    // needs a point behind the contact.
    const Vec3 alongShot = FlatDirection(BallPosition(), Position());
    const float seconds = GetPreHitBallPoint();
    Decide(seconds);
    WalkIfThereIsTime(seconds, alongShot);
    const Vec3 point = Contact();
    VormDebug::Log(
        "本次反应时间： {}扑球距离现在时间:{}  f_sendCheckTime{}   扑到球时间:{}HitPoint.y：{} "
        "isNeedMoveForCatch:{}",
        reactiveSaveTime, seconds, f_sendCheckTime, ContactTime(), point.y, isNeedMoveForCatch);
  }

  bool IsExitLogged() const override { return false; }

  void LateUpdate() override {
    if (isNeedMoveForCatch) KeepMoving();
    CheckSendSaveBall();
  }

  Vec3 Contact() const { return Actor()->vec3PreGetBallPoint; }
  // A moment on the clock of Now(), whereas the `seconds` passed around here count from now.
  float ContactTime() const { return Actor()->f_preOneTouchBallTime; }
  float DistanceToContact() const { return FlatDistance(Position(), Contact()); }

  // Stores the contact on the actor, and returns the seconds until then.
  float GetPreHitBallPoint() {
    ShotContact contact = ContactAbreastOf(Position(), Ball());
    // Read once for each shot, so that the send time, the walk and the save command all work with
    // the same figure.
    reactiveSaveTime = Ability().GetGKReactionTime();
    // Measured to the first contact. It keeps that value even if the contact is moved to the goal
    // line below.
    f_ditanceHitPointToShootPointWithoutBall = FlatDistance(BallPosition(), contact.point);
    if (Field().CheckOutSide(contact.point) || contact.point.y > kOverHisHead) {
      // Abreast of him the ball is out of play or above 2.5 m, so he looks at where it comes down
      // by the goal. The first estimate goes along, for the cases in which no better time is
      // found.
      contact =
          GetPrePosThroughGoal(Actor()->ts_defenceGoal->Position().x, contact.seconds, Ball());
      const Vec3 point = contact.point;
      VormDebug::Log("HitPointNew:({}, {}, {})  preGetBallTimeFromNow:{}", point.x, point.y,
                     point.z, contact.seconds);
      VormDebug::Log("HitPoint:  ({}, {}, {})  preTouchTime：{}  timeFromNow: {}", point.x, point.y,
                     point.z, Now() + contact.seconds, contact.seconds);
    }
    Actor()->SetPreGetBallPointAndTime(contact.point, Now() + contact.seconds, false);
    return contact.seconds;
  }

  // Unless this settles the matter, the save goes out at `f_sendCheckTime`.
  void Decide(float seconds) {
    // A contact 1.2 s away and a reaction of 0.4 s put the sending 0.8 s from now.
    f_sendCheckTime = ContactTime() - reactiveSaveTime;
    // The branches are in order of precedence. A ball that strikes the frame first, or one he
    // can't play, is given up before anything else is weighed.
    if (HitsFrameBefore(ContactTime()) || !CanPlayBall(playerBase)) {
      StandDown();
    } else if (GamePreferences::Instance().isGoalKeeperMissBall) {
      SendMiss();
    } else if (seconds > kPlentyOfTime &&
               Contact().y <= ConstValue::Instance().f_maxGKHightGetBall) {
      // Tested before IsOffTarget, so a slow, low ball is fetched even when it would go wide.
      isNeedMoveForCatch = true;
    } else if (IsOffTarget()) {
      WatchItGo(seconds);
    } else if (seconds < reactiveSaveTime) {
      // The send time has already gone by here: 0.3 s left against a reaction of 0.5 s puts it 0.2
      // s in the past. He therefore settles it at once. When no branch applies, CheckSendSaveBall
      // waits for the send time.
      TryReflexSave();
    }
  }

  bool IsOffTarget() const {
    const ConstValue& values = ConstValue::Instance();
    const auto& mouth = Ball().ballMoveLine->hitPostInfo;
    // The contact lies at the keeper, not on the line. A slanting shot can be wide of the posts
    // there and still go in, so a known goal excuses the width, though not the height or the
    // depth.
    const bool goesIn = mouth && mouth->enumThroughLine == EnumThroughLineInfo::Goal;
    const Vec3 point = Contact();
    return point.y > Field().f_goalHight + values.f_radiusBall ||
           (std::abs(point.z) > Field().f_goalWidth + values.f_radiusBall && !goesIn) ||
           std::abs(point.x) > GoalLineX() + values.f_radiusPost;
  }

  // A near miss still gets a dive, for the look of it.
  void WatchItGo(float seconds) {
    const Vec3 point = Contact();
    VormDebug::Log("球位置不好扑不到({}, {}, {})", point.x, point.y, point.z);
    if (point.y > Field().f_goalHight + kClearlyWide ||
        std::abs(point.z) > Field().f_goalWidth + kClearlyWide) {
      // More than a metre outside the frame he only watches. The flag keeps LateUpdate from
      // sending a save later.
      isSendCheckSave = true;
    } else if (seconds <= kPlentyOfTime) {
      // How far he can step before taking off, with 0.2 s held back. At 3 m/s and 0.7 s to go that
      // is 1.5 m: a contact 4 m away has him take off 1.5 m towards it, and one at 1 m has him
      // take off at the contact itself.
      const float steps =
          (seconds - 0.2f) * Ability().GetTargetSpeedForWithoutBall(false, kMoveTypeStepByStep);
      const Vec3 takeOff = steps < DistanceToContact()
                               ? Position() + steps * FlatDirection(Position(), point)
                               : point;
      SendMiss(takeOff);
    }
  }

  // Too late for a full reaction, so distance decides. With a reach of 1.5 m, a contact at 1.2 m
  // is saved, one at 3 m gets a dive that misses, and one at 5 m is let go.
  void TryReflexSave() {
    if (!IsFree(*Actor())) return StandDown();
    const float distance = DistanceToContact();
    // A fresh random number at each call, so it is drawn once and kept for both the log and the
    // test.
    const float reach = GetSaveBallClostDistance();
    const Vec3 point = Contact();
    VormDebug::Log("守门员扑球近距离:{}", reach);
    if (distance < reach) {
      VormDebug::Log("可能扑到:{}   HitPoint.y{}", distance, point.y);
      return SendSave(true);
    }
    VormDebug::Log("反应时间{}扑不 到 离球距离： {}   HitPoint({}, {}, {})", reactiveSaveTime,
                   distance, point.x, point.y, point.z);
    if (distance > kHopeless) return StandDown();
    SendMiss();
  }

  float GetSaveBallClostDistance() const {
    return GameRandom().Range(Ability().f_distanceClostMinGKSave,
                              Ability().f_distanceClostMaxGKSave);
  }

  // To a point just behind the contact, if he can be there and set in time.
  void WalkIfThereIsTime(float seconds, Vec3 alongShot) {
    constexpr float kLeastSeconds = 0.6f, kArmsLength = 0.6f, kBehind = 0.8f;
    // Seconds of walking, less an arm's length. For a contact 3.6 m away at 2 m/s it is 1.5 s, and
    // with a reaction of 0.4 s he needs more than 1.9 s or he stays put.
    const float walk =
        (DistanceToContact() - kArmsLength) / ConstValue::Instance().f_speedWithoutBallStepByStep;
    if (seconds <= kLeastSeconds || seconds <= walk + reactiveSaveTime) return;
    isNeedMoveForCatch = true;
    // Beyond the contact as seen from the ball, so that the ball reaches the contact before it
    // reaches him.
    playerBase->SetMoveAIMoveTarget(Contact() + kBehind * alongShot);
  }

  void CheckSendSaveBall() {
    // The goal has been given, so there is nothing left to save.
    if (ourTeam->currentStateKey == Key::T_被进球沮丧) isSendCheckSave = true;
    if (isSendCheckSave) return;

    // Somebody else is to get the ball, the shot has struck a player, or he can't play it. The
    // prediction made on entry no longer holds.
    if (Ball().isPreGetByPlayer || !Ball().listShootHitPlayer.empty() || !CanPlayBall(playerBase)) {
      // When he isn't free at the send time, the test is repeated each frame, and the save goes
      // out late rather than not at all.
      GoTo(kCoverTheAngle);
    } else if (Now() >= f_sendCheckTime && IsFree(*Actor())) {
      SendSave(false);
      // Cleared after sending, because SendSave passes the flag on to the calculation of the save.
      isNeedMoveForCatch = false;
    }
  }

  void StandDown() {
    isSendCheckSave = true;
    GoTo(kCoverTheAngle);
  }

  void SendSave(bool isLessReactionTime) {
    const auto save = GameCommonTool::GetGoalKeeperSaveCatchInfo(
        f_ditanceHitPointToShootPointWithoutBall, reactiveSaveTime, isLessReactionTime, Actor(),
        Contact(), ContactTime(), DistanceToContact(), isNeedMoveForCatch);
    save->set_l_playergkid(Actor()->playerID);
    Bus::SendCommondCheckSaveBall(Actor(), *save, 0);
    isSendCheckSave = true;
  }

  void SendMiss(std::optional<Vec3> takeOff = std::nullopt) {
    // Without a take-off point, v3_posjump stays as this call has filled it.
    const auto miss = GameCommonTool::GetGoalKeeperSaveMissInfo(Actor(), Contact(), ContactTime());
    miss->set_l_playergkid(Actor()->playerID);
    if (takeOff) *miss->mutable_v3_posjump() = ToVector3EXWithoutY(*takeOff);
    Bus::SendCommondSaveBallMiss(Actor(), *miss, 0);
    isSendCheckSave = true;
  }

  bool isSendCheckSave = false;     // sent, given up or handed over
  bool isNeedMoveForCatch = false;  // he walks towards the contact meanwhile
  float f_sendCheckTime = 0;
  float reactiveSaveTime = 0;
  float f_ditanceHitPointToShootPointWithoutBall = 0;  // what the shot had still to travel
};

// Carries out a decided save: steps to the take-off point and dives on time.
class AIP_MoveGoalKeeperCheckSaveBall : public KeeperState {
  void OnEnter() override {
    // Lets AIPlayerBase::OnLateUpdate run this state even while a user controls him. The save is
    // already decided and has to be played out.
    playerBase->isForceControlByAI = true;
    isPlaySaveBallAnim = false;
    const auto save = Actor()->currentGoalKeeperSaveInfo;
    if (!save) return GoTo(kCoverTheAngle);
    if (const SaveBallInfo* row = ShopDatas::DicSaveBall().Find(save->i_actionsaveid())) {
      return Init(*save, *row);
    }

    VormDebug::LogError("错误：没有这个扑球ID{}", save->i_actionsaveid());
    // Gives up the claim on the ball only if it carries his own id, so that another player's claim
    // is left alone.
    if (Ball().uPreGetBallPlayerID == Actor()->playerID) Ball().SetPreGetByPlayer(0, false);
    GoTo(kCoverTheAngle);
  }

  bool IsExitLogged() const override { return false; }

  void LateUpdate() override {
    CheckPlaySaveBallAnim();
    if (!Near(Marker(), Order().vec3_moveTarget)) KeepMoving();
  }

  void Init(const protobuf::KEEPER_SAVE_BALL_PARAM& save, const SaveBallInfo& row) const {
    const Vec3 contact = ToVector3(save.v3_poshitball());
    Actor()->SetGetBallPoint(contact);
    Actor()->SetTouchBallTime(save.f_touchballtime());

    const auto move = MakeShared<protobuf::MoveTargetData>();
    const Vec3 takeOff = ToVector3(save.v3_posjump());
    // The take-off point must not lead him away from the ball. If it lies 2 m from the contact and
    // he stands at 1.5 m, he dives from where he is.
    const bool isNearerAlready = FlatDistance(contact, takeOff) > FlatDistance(contact, Position());
    *move->mutable_currentpos() = ToVector3EX(Position());
    *move->mutable_targetpos() = ToVector3EX(isNearerAlready ? Position() : takeOff);
    *move->mutable_forward() =
        ToVector3EX(CommonTool::GetDirectionByEuler(save.f_jumpdirectioneuler()));
    *move->mutable_lastforward() = ToVector3EX(Actor()->Forward());
    // The walk has to end when the animation starts. With the touch 1 s away and 0.4 s of
    // animation before its touch frame, 0.6 s are left. A late start gives 0, not a negative time.
    move->set_movetime(
        std::max(save.f_touchballtime() - Now() - FramesToSeconds(row.touchFrame), 0.f));
    move->set_movetypeid(kMoveTypeKeeper);
    move->set_f_animrate(1);

    Order().isControlByAI = true;
    playerBase->SetMoveAIMoveTarget(ToVector3(move->targetpos()));
    Actor()->ChangeMoveTargetEX(0, move, true);
  }

  void CheckPlaySaveBallAnim() {
    const auto save = Actor()->currentGoalKeeperSaveInfo;
    if (!save) return GoTo(kCoverTheAngle);
    // Fires once per entry, in the first frame at or after the jump time.
    if (isPlaySaveBallAnim || Now() < save->f_prejumptime()) return;

    isPlaySaveBallAnim = true;
    Order().isControlByAI = false;
    // The id goes in before the trigger, so that the transition finds the right dive.
    Animator().SetInteger(Param::GoalKeeperSaveAction, save->i_actionsaveid());
    Animator().SetTrigger(save->saveballstate() == protobuf::SaveBall ? Param::GoalKeeperCatchBall
                                                                      : Param::GoalKeeperHitBall);
    if (const auto& onSave = Match().matchEventManager.onEventGKSave) onSave(Actor());
  }

  bool isPlaySaveBallAnim = false;
};

// While he is on the ground, an ice door is all that he has against a rebound.
class AIP_KeeperSavingBall : public KeeperState {
  void LateUpdate() override { CheckPropIceDoorLaunch(); }

  void CheckPropIceDoorLaunch() const {
    const auto& holder = Ball().playerActor;
    // An opponent must have the ball, and the AI leaves the launch alone on the user's side.
    if (holder && holder->isRedTeam != Actor()->isRedTeam && !IsOnUserSide() &&
        CanLaunch(*ourTeam, protobuf::ICE_DOOR)) {
      Bus::SendCommondLaunchPropBase(Actor(), protobuf::ICE_DOOR);
    }
  }
};

// Rushes out and dives at a dribbler's feet.
class AIP_GoalKeeperPounceForOpponentBall : public KeeperState {
  // Metres.
  static constexpr float kFarthestFromGoal = 6, kDiveRange = 2;

  void OnEnter() override {
    playerBase->isForceControlByAI = true;
    GetNewMovePosition();
  }

  void OnExit() override { ReleaseControl(); }

  void LateUpdate() override {
    // The target and the checks are renewed about ten times a second, while he moves every frame.
    if (Now() - f_updateDeltaTime > 0.1f) GetNewMovePosition();
    Actor()->OnAIAutoIdleMoveWithoutBall();
  }

  void GetNewMovePosition() {
    // Stamped before the early returns, so that these too wait for the next turn.
    f_updateDeltaTime = Now();
    if (!IsUnderAI()) return;
    Order().isControlByAI = true;

    // He gives up when the ball is out, when it is more than 6 m from his goal, or when nobody
    // keeps or dribbles it.
    if (IsBallOut() || BallDistanceTo(Actor()->ts_defenceGoal) > kFarthestFromGoal ||
        !IsOneOf(Ball().BallState, protobuf::KeepByPlayer, protobuf::dribbling)) {
      return GoTo(kCoverTheAngle);
    }
    playerBase->SetMoveAIMoveTarget(BallPosition());
    Order().isRun = true;
    Sprint();
    // Has to follow Sprint, since the dive sets the pace back to 0.
    CheckPunch();
  }

  void CheckPunch() const {
    if (!CanPlayBall(playerBase) || DistanceToBall(playerBase) >= kDiveRange) return;
    Order().isRun = false;
    SetPace(kMoveTypeKeeper, false, 0);
    SendTackle(kKeeperTackleId);
    // Leaving the state keeps the tackle from being sent again at the next turn.
    GoTo(Key::P_空闲等待);
  }
};

}  // namespace

void AddGoalkeepingStates(AIPlayerBase& player) {
  Register<AIP_GoalKeeperMoveNormal>(player, Key::P_守门员移动到有利位置);
  Register<AIP_KeeperMoveForSavingBall>(player, Key::P_守门员为扑球移动准备);
  Register<AIP_MoveGoalKeeperCheckSaveBall>(player, Key::P_守门员检测准备扑球);
  Register<AIP_KeeperSavingBall>(player, Key::P_守门员扑球中);
  Register<AIP_GoalKeeperPounceForOpponentBall>(player, Key::P_守门员出击抢对方脚下球);
}

}  // namespace soccer::ai
