// Marking, pressing and tackling, and the states in which a player only waits.

#include "ai/player/player_state.h"
#include "gamedata/user_global_info.h"
#include "match/pitch/formation_point_pos.h"
#include "proto/contact.pb.h"

namespace soccer::ai {
namespace {

using enum Enum_GameDifficulty;

// Stands on the dribbler's line to goal, and takes over the chase once he is close.
class AIP_DefPushGetBallPlayerMove : public PlayerState {
 protected:
  void OnEnter() override { PlanBlock(); }

  // The tackle is tried every frame on a clock of its own, ahead of the slower plan for where to
  // run.
  void LateUpdate() override {
    CheckStealBall();
    // PlanBlock stamps this clock only when it sends him on a run. With nobody to press, or
    // already in pressing range, the stamp stays old and a new plan can follow on the very next
    // frame.
    if (Now() - f_lastUpdateTime > f_updateDeltaTime) GetNewMovePosition();
  }

  // Virtual so that a subclass can choose another spot and still share the tackling and the clock.
  virtual void GetNewMovePosition() { PlanBlock(); }

  // The holder or, for a sharp opponent, the man about to receive. May be empty.
  Ref<ZOR_ActorControllerEX> WhomToPress() const {
    if (Ball().playerActor) return Ball().playerActor;
    // Counts on the enumerators rising with the difficulty, since whatever lies above this one is
    // let in too.
    if (Match().currentDifficulty >= 难) {
      const auto receiver = PassReceiver();
      if (receiver && receiver->isRedTeam != Actor()->isRedTeam) return receiver;
    }
    VormDebug::Log("{}可能刚被同伴抢", playerBase->playerID);
    return {};
  }

  float f_lastUpdateTime = 0;

 private:
  static constexpr float kPressRange = 4;  // metres
  // Squared metres, so about 1.73 m, and measured from the ball rather than from its holder.
  static constexpr float kSqrStealRange = 3;

  void PlanBlock() {
    if (IsMovementOff()) return;
    UpdateNewUpdateTime();
    TakeControl();
    const auto attacker = WhomToPress();
    if (!attacker) return;

    const float distance = DistanceBetween(playerBase, attacker->aiPlayer);
    if (distance < kPressRange) return ourTeam->UpdatePursuitPlayer(playerBase);
    const Vec3 toGoal = Normalized(attacker->ts_offenseGoal->Position() - attacker->Position());
    // The spot lies as far goal-side of the attacker as the defender now is from him. From 10 m
    // away he aims 10 m in front of the man, from 5 m away 5 m, so the block tightens as he comes
    // nearer.
    RunTo(attacker->Position() + toGoal * distance, false);
    f_lastUpdateTime = Now();
  }

  void CheckStealBall() {
    if (Now() - f_lastUpdateTimeForTackle < f_updateDeltaTimeForTackle) return;
    if (GamePreferences::Instance().isCloseTackle || playerBase->CheckIsMainPlayer()) return;
    if (!CanPlayBall(playerBase)) return;
    // Stamped before the test of range, so a look that finds the ball too far away still costs an
    // interval. The checks above leave the stamp alone and are made again on the next frame.
    f_lastUpdateTimeForTackle = Now();
    UpdateNewUpdateTimeForTackle();

    const auto& holder = Ball().playerActor;
    if (IsUnderAI() && IsFree(*Actor()) && holder && holder != Actor() && !IsKnockedDown(*holder) &&
        SqrLength(Flat(BallPosition() - Position())) < kSqrStealRange) {
      GoTo(Key::P_防守抢断);
    }
  }

  // The difficulty slows only the user's opponents.
  void UpdateNewUpdateTime() {
    // On the user's side the interval keeps its initial quarter of a second.
    if (IsOnUserSide()) return;
    const Enum_GameDifficulty difficulty = Match().currentDifficulty;
    f_updateDeltaTime = difficulty == 超易   ? GameRandom().Range(0.5f, 1.f)
                        : difficulty == 容易 ? GameRandom().Range(0.5f, 0.75f)
                                             : 0.25f;
  }

  void UpdateNewUpdateTimeForTackle() {
    if (IsOnUserSide()) return;
    const Enum_GameDifficulty difficulty = Match().currentDifficulty;
    // Matters only at the lowest difficulty: he waits 3 to 3.5 s between looks while the count is
    // below two, and 1.5 to 2 s afterwards.
    const float slowest = UserGlobalInfo::Instance().totalCount < 2 ? 3 : 1.5f;
    f_updateDeltaTimeForTackle = difficulty == 超易   ? GameRandom().Range(slowest, slowest + 0.5f)
                                 : difficulty == 容易 ? GameRandom().Range(0.5f, 0.75f)
                                                      : 0.05f;
  }

  float f_updateDeltaTime = 0.25f;  // his reaction time: an interval, not the base's stamp
  float f_updateDeltaTimeForTackle = 0.05f;
  float f_lastUpdateTimeForTackle = 0;
};

// Runs to cut the dribbler off, supposing that he sprints for goal.
class AIP_DefenseGetBallPlayerMove : public AIP_DefPushGetBallPlayerMove {
  // Metres.
  static constexpr float kTouchTight = 3, kDangerZone = 20, kCutInDepth = 15;

  // The base entry is needed for its draw of the reaction time, which this class does not repeat
  // at later plans. It also plans a block, and the second call then puts the interception in its
  // place.
  void OnEnter() override {
    AIP_DefPushGetBallPlayerMove::OnEnter();
    GetNewMovePosition();
  }

  // The order belongs to the player and outlives the state, so the flag must not be carried into
  // the next one.
  void OnExit() override { Order().isSplitStepForStopBall = false; }

  void GetNewMovePosition() override {
    if (IsMovementOff()) return;
    // Stamped before the attacker is looked up, so with nobody to press he still waits a full
    // interval before planning again.
    f_lastUpdateTime = Now();
    TakeControl();
    const auto attacker = WhomToPress();
    if (!attacker) return playerBase->SetMoveAIMoveTarget(Position());

    const float toGoal = DistanceToOwnGoal(playerBase);
    const float gap = DistanceBetween(playerBase, attacker->aiPlayer);
    // He sprints when he is near his own goal but not yet tight, or when the attacker has got
    // nearer to that goal than he is. At 15 m from goal with a gap of 5 m he sprints; at 30 m with
    // the attacker at 35 m he only runs.
    const bool isSprint = (gap > kTouchTight && toGoal < kDangerZone) ||
                          toGoal > DistanceToTheirGoal(attacker->aiPlayer);
    Order().isSplitStepForStopBall = false;
    const float speed = Ability().GetTargetSpeedForWithoutBall(isSprint, kMoveTypeNormal);
    RunTo(MeetingPoint(*attacker, gap, speed), isSprint);
  }

  // When he is too slow to meet him at all, where the attacker will be in a second.
  Vec3 MeetingPoint(const ZOR_ActorControllerEX& attacker, float gap, float speed) const {
    // Far out the attacker is expected to go straight up the pitch, and close in to turn towards
    // the goal itself.
    const Vec3 heading = DepthToTheirGoal(attacker) < kCutInDepth
                             ? Normalized(attacker.ts_offenseGoal->Position() - attacker.Position())
                             : AttackDirection(*attacker.aiPlayer->ourTeam);
    const float pace = attacker.actorAbility->GetTargetSpeedForWithBall(true);
    const float along = std::abs(Dot(heading * pace, Normalized(attacker.Position() - Position())));
    // Square of the speed left to him along the line between the two, once he has matched the
    // attacker's speed across it. With speed 5, pace 7 and 2 along the line it is 25 - (49 - 4) =
    // -20: he cannot keep up.
    const float spare = Square(speed) - (Square(pace) - Square(along));
    // The test keeps a negative number out of the root and zero out of the divisor; one second is
    // then assumed.
    const float seconds = spare <= 0 ? 1 : gap / (std::sqrt(spare) + along);
    return attacker.Position() + heading * pace * seconds;
  }
};

// Stands goal-side of his man when that one is a threat, and otherwise in his place.
class AIP_DefenseMove : public PlayerState {
  // Metres.
  static constexpr float kThreatDepth = 25, kMarkingGap = 4, kInPlace = 2, kAlertRange = 10;

  void OnEnter() override {
    // LateUpdate makes no plan during a run, so one left over from the last state would hold up
    // the marking.
    Order().isRun = false;
    f_updateDeltaTime = Now();
  }

  // A run under way is not replanned, even if the man he marks moves on meanwhile. Once it has
  // ended, a plan is made at most every 0.2 s.
  void LateUpdate() override {
    if (Order().isRun) {
      Order().isControlByAI = true;
    } else if (!IsMovementOff() && Now() > f_updateDeltaTime) {
      GetNewMovePosition();
      f_updateDeltaTime = Now() + 0.2f;
    }
  }

  void GetNewMovePosition() const {
    TakeControl();
    const Vec3 spot = Spot();
    // Beyond 2 m he runs. Nearer than that he counts as in place, and takes short steps only if
    // the ball is within 10 m.
    if (SqrLength(spot - Position()) > Square(kInPlace)) {
      RunTo(spot, false);
    } else if (DistanceToBall(playerBase) < kAlertRange) {
      ShuffleAround(spot);
    } else {
      playerBase->SetMoveAIMoveTarget(Marker());
    }
  }

  Vec3 Spot() const {
    // Needs both the team's defending state and a man assigned to him. A man 25 m or more from the
    // goal he attacks is left alone, and the formation decides.
    if (ourTeam->currentStateKey == Key::T_防守 && playerBase->defenceAIPlayer) {
      const ZOR_ActorControllerEX& man = *playerBase->defenceAIPlayer->playerAnimBase;
      if (DepthToTheirGoal(man) < kThreatDepth) {
        return man.Position() +
               kMarkingGap * Normalized(man.ts_offenseGoal->Position() - man.Position());
      }
    }
    return playerBase->formationPoint->Position();
  }

  float f_updateDeltaTime = 0;  // match time of the next plan; hides the base's stamp
};

// Slides in or charges. The command's handler moves him on.
class AIP_StealBall : public PlayerState {
  void OnEnter() override {
    if (Actor()->actionAfterGetBall != EENUM_AFTER_GET_BALL::None) return;
    // The switch is read first, so no coin is tossed when he must tackle; otherwise it is an even
    // chance.
    if (GamePreferences::Instance().isAwaysTackle || !CoinToss()) return AITackle();
    AIAttack();
  }

  void AITackle() const { SendTackle(0); }

  // Unlike the tackle, the charge carries his position and his exact facing, not one of eight
  // directions.
  void AIAttack() const {
    protobuf::AttackParam charge;
    charge.set_attackindex(NewAttackIndex());
    *charge.mutable_moveinfo()->mutable_pos() = ToVector3EXWithoutY(Position());
    *charge.mutable_moveinfo()->mutable_turnangle() = ToVector3EX(Actor()->Forward());
    Bus::SendCommondAttack(Actor(), 0, charge);
  }
};

// In these two the animation moves him.
class AIP_Tackle : public PlayerState {
  void OnEnter() override { playerBase->SetIsControlByAI(false); }
};

class AIP_Attack : public AIP_Tackle {};

class AIP_Idle : public PlayerState {
  // The order and the actor each hold a target and a run flag, so both have to be stopped.
  void OnEnter() override {
    playerBase->SetMoveAIMoveTarget(Position());
    Order().vec3_faceForward = Actor()->Forward();
    Order().isRun = false;
    Order().fmoveSpeed = 0;
    Actor()->SetRun(false);
    Actor()->SetMoveTsTargetPos(Position());
  }
};

// Leaves him with whatever order he had.
class AIP_NoAI : public PlayerState {};

}  // namespace

// The wait for a goalkeeper's throw shares the marking state, where he keeps to his formation
// place unless the team is in its defending state.
void AddDefenceStates(AIPlayerBase& player) {
  Register<AIP_DefenseMove>(player, Key::P_防守移动);
  Register<AIP_DefenseMove>(player, Key::P_等待守门员手抛球);
  Register<AIP_DefenseGetBallPlayerMove>(player, Key::P_防守追击对方拿球球员);
  Register<AIP_DefPushGetBallPlayerMove>(player, Key::P_防守堵截对方拿球球员);
  Register<AIP_StealBall>(player, Key::P_防守抢断);
  Register<AIP_Tackle>(player, Key::P_铲球);
  Register<AIP_Attack>(player, Key::P_攻击);
  Register<AIP_Idle>(player, Key::P_空闲等待);
  for (const Key key : {Key::P_本人准备开球, Key::P_等待开球, Key::P_等待设人墙, Key::P_站人墙}) {
    Register<AIP_NoAI>(player, key);
  }
}

}  // namespace soccer::ai
