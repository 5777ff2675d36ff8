// Kick-offs, corners and throw-ins.

#include "actors/hud/hud_player_cursor.h"
#include "ai/player/player_state.h"

namespace soccer::ai {
namespace {

using Click = InputButtonMultiClickState;

// Shared by kick-off, corner and throw-in.
constexpr float kUserSeconds = 5;  // that the user has to take one

// Asks for a pass to the nearest team mate, once.
class AIP_KickOff : public PlayerState {
  void OnEnter() override {
    // Needs at least one team mate to be found, since the result is dereferenced directly. The
    // pass is only prepared here; the clock below is started with the same pass type.
    Actor()->passControlInfo.SetPassData(protobuf::PASS_TYPE_SHORT_PASS,
                                         playerBase->GetClosetTeamMate(true)->playerAnimBase);
    HintUser("开球引导");
    StartUserClock(kUserSeconds, Click::singleClick, protobuf::PASS_TYPE_SHORT_PASS);
  }
};

// Leaves the corner to the user if he controls the taker. Otherwise the taker waits two seconds,
// picks a receiver on the far side and sends the long pass once.
class AIP_CornerKick : public PlayerState {
  static constexpr float kSecondsToSettle = 2;
  static constexpr float kPower = 60;

  void OnEnter() override {
    isSendPass = false;
    f_updateDeltaTime = Now() + kSecondsToSettle;
    Match().SwitchControl1PlayerByPlayer(Actor());
    HintUser("长传引导");
    StartUserClock(kUserSeconds, Click::doubleClick, protobuf::PASS_TYPE_CORNERKICK_LONG_PASS);
  }

  void LateUpdate() override {
    // Checked anew on each update, so control can change hands during the wait. A pass already
    // under way, from here or from elsewhere, blocks a second one.
    if (playerBase->CheckIsMainPlayer() || isSendPass || Actor()->isSendPassCommond) return;
    if (Now() <= f_updateDeltaTime) return;
    // Set before sending, so that later updates stop at the check above.
    isSendPass = true;

    // From the side with negative z he looks along kForward, from the other side the opposite way,
    // so he faces across the pitch from either corner.
    const Vec3 across = Position().z < 0 ? kForward : -kForward;
    const auto receiver = Actor()->GetPassToPlayer(across);
    Actor()->passControlInfo.SetPassToPlayer(receiver);
    // Power and receiver are put in place before the pass is sent, as the user's own input is not
    // there to supply them.
    Actor()->playerCursor->SetShootPower(kPower);
    SendPass(protobuf::PASS_TYPE_CORNERKICK_LONG_PASS, receiver, across);
  }

  bool isSendPass = false;
};

// Jostles in the box: a step, a pause, a step.
class AIP_MoveForCornerKick : public AIP_OffenceBase {
  void OnEnter() override {
    AIP_OffenceBase::OnEnter();
    // Each shuffle is made around this point rather than around his latest position, so he does
    // not drift out of the box.
    origPos = Position();
    Order().isRun = false;
  }

  void LateUpdate() override {
    if (!IsPlanDue(1)) return;
    Order().isSplitStepForStopBall = false;
    // isRun works as the switch between step and pause. If the last plan set him running, this one
    // stops him at the marker and clears the flag, so that the next can move him again. With
    // movement off he just pauses.
    if (IsMovementOff() || Order().isRun) {
      playerBase->SetMoveAIMoveTarget(Marker());
      Order().isRun = false;
    } else {
      TakeControl();
      ShuffleAround(origPos);
    }
  }

  Vec3 origPos;
};

// Throws to the supporter once he is near and standing.
class AIP_ThrowInIdle : public PlayerState {
  static constexpr int kFramesBetweenChecks = 20;
  static constexpr float kSecondsToWait = 5;
  static constexpr float kEasyThrow = 7;   // metres
  static constexpr float kWidestAim = 50;  // degrees

  // The team mate has to be chosen before the direction is worked out from him. An old pass
  // command is cleared too, since CheckThrowInOut does nothing while one is set.
  void OnEnter() override {
    isPass = false;
    Actor()->SetSendPassCommond(false);
    f_checkPassTime = Now() + kSecondsToWait;
    UpdateClostTeammate();
    GetThrowInDirection();
    Match().SwitchControl1PlayerByPlayer(Actor());
    StartUserClock(kUserSeconds, Click::singleClick, protobuf::PASS_TYPE_THROW_SHORT_PASS);
  }

  void LateUpdate() override {
    if (Time().Frame() % kFramesBetweenChecks == 0) CheckThrowInOut();
  }

  void UpdateClostTeammate() {
    // The first supporting place may be empty, and then the nearest team mate is used; the list
    // itself must hold at least that one place.
    const auto& supporter = ourTeam->list_playerSupporting.at(0);
    clostTeammate = supporter ? supporter : playerBase->GetClosetTeamMate(true);
  }

  void GetThrowInDirection() const {
    // The angle is measured on the ground from where he faces to the receiver. The radians serve
    // the log alone.
    const float turn =
        SignedAngle(Flat(Actor()->Forward()), FlatDirection(Position(), PositionOf(clostTeammate)));
    // The receiver's direction in the thrower's own frame, z ahead.
    const float radians = turn * kDegToRad;
    VormDebug::Log("  direction({}, 0, {})  fEuler{}   {}", std::sin(radians), std::cos(radians),
                   turn, turn / kWidestAim);
    // Full deflection stands for 50 degrees: 25 degrees to one side gives 0.5, and 70 degrees is
    // cut to 1.
    Bus::SendCommondRoateForThrowIn(Actor(), Clamp(turn / kWidestAim, -1, 1));
  }

  void CheckThrowInOut() {
    if (isPass || Actor()->isSendPassCommond) return;
    // He waits while the receiver is 7 m away or more and the 5 s are not over. Either a near
    // receiver or the end of the wait lets him go on.
    if (DistanceBetween(playerBase, clostTeammate) >= kEasyThrow && Now() <= f_checkPassTime)
      return;
    // Holds even after the wait is over: a running receiver would have left the spot by the time
    // the ball came.
    if (clostTeammate->playerAnimBase->animator->GetBool(Param::Run)) return;

    isPass = true;
    SendPass(protobuf::PASS_TYPE_THROW_SHORT_PASS, clostTeammate->playerAnimBase);
    // Once the ball is thrown he joins the attack like any other player.
    GoTo(Key::P_无球进攻移动);
  }

  Ref<AIPlayerBase> clostTeammate;
  float f_checkPassTime = 0;  // after it he throws however far the receiver is
  bool isPass = false;
};

// Shows in front of the thrower, on the side that he aims at.
class AIP_SupportThrowIn : public SupportState {
  static constexpr float kAhead = 5, kAside = 4;  // metres

  void OnEnter() override {
    SupportState::OnEnter();
    // Kept from the start, so the supporter goes on following the same thrower.
    thrower_ = Match().playerThrowIn;
  }

  void LateUpdate() override {
    if (!IsPlanDue(0.15f)) return;
    const Vec3 facing = thrower_->Forward();
    // Takes the world's right or left according to which way the thrower looks along z, so that a
    // positive aim lies to his right from both touchlines.
    const Vec3 hisRight = facing.z > 0 ? kRight : -kRight;
    const float aim = thrower_->animator->GetFloat(Param::Direction);
    // With an aim of 0.5 he shows 5 m ahead and 2 m to the right; with 0 he stands straight in
    // front.
    ShowForRestart(thrower_->Position() + facing * kAhead + hisRight * (kAside * aim),
                   Ability().f_speed_runWithoutBallStepByStep);
  }

  Ref<ZOR_ActorControllerEX> thrower_;
};

}  // namespace

// Binds the takers and those waiting for them to the keys under which they are entered.
void AddSetPieceStates(AIPlayerBase& player) {
  Register<AIP_KickOff>(player, Key::P_本人开球);
  Register<AIP_CornerKick>(player, Key::P_准备踢角球);
  Register<AIP_MoveForCornerKick>(player, Key::P_等待角球开出);
  Register<AIP_ThrowInIdle>(player, Key::P_手抛界外球);
  Register<AIP_SupportThrowIn>(player, Key::P_接应界外球);
}

}  // namespace soccer::ai
