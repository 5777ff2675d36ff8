// Putting the ball back into play from the keeper's hands or with a goal kick.

#include "actors/hud/hud_player_cursor.h"
#include "ai/player/player_state.h"
#include "gamedata/const_value.h"
#include "match/pitch/formation_point_pos.h"

namespace soccer::ai {
namespace {

using Click = InputButtonMultiClickState;

// Common ground of the keeper's throw and goal kick: both weigh a short ball by the room of the
// nearest mate and otherwise fall back on PlayLong.
class DistributionState : public PlayerState {
 protected:
  // How far a team mate stands from the opponent nearest to the keeper.
  float RoomOf(const Ref<AIPlayerBase>& mate) const {
    // With no opponent known or near, the room is infinite and passes either threshold below.
    const auto nearest = playerBase->GetClostOpponentDistance(kFresh);
    return nearest && nearest->playerBase ? DistanceBetween(mate, nearest->playerBase)
                                          : engine::kInfinity;
  }

  // Full power, into midfield.
  void PlayLong(protobuf::Enum_PassType type) const {
    // The outfield player whose formation point lies nearest the centre of the pitch; without one,
    // the receiver is cleared.
    const auto midfielder = ourTeam->GetClostPlayerByformationFromPosition(kZero, true);
    Actor()->passControlInfo.SetPassToPlayer(midfielder ? midfielder->playerAnimBase : nullptr);
    // Keeps the sideways spread 4 m inside f_outSideZ: a value of 34 would give z from -30 to 30.
    const float width = Field().f_outSideZ - 4;
    const Vec3 direction{GameRandom().Range(-5.f, 5.f), 0, GameRandom().Range(-width, width)};
    Actor()->playerCursor->SetShootPower(100);
    SendPass(type, {}, direction);
  }
};

// Walks out from his line, stops, and throws a second later.
class AIP_KeeperReadyForHandBall : public DistributionState {
  // Metres from the goal line.
  static constexpr float kTooDeep = 2, kFarEnough = 5, kComeBackTo = 4;
  static constexpr float kStride = 2, kArrived = 0.3f, kRoomForShortThrow = 4;

  void OnEnter() override {
    // The state object outlives an exit, so flags left from the last throw must be cleared or he
    // would neither walk nor throw again.
    isPass = isStopMove = false;
    // A request still pending would keep LateUpdate from throwing.
    Actor()->SetSendPassCommond(false);
    GetNewMovePosition();
    OnReEnter();
  }

  // A keeper who gathers a loose ball is here before he has it, and only then becomes the user's.
  void OnReEnter() override {
    // Being asked for again restarts only this clock; the walk and its flags carry on.
    StartUserClock(5, Click::doubleClick, protobuf::PASS_TYPE_GOALKEEPER_TROUGH_LONG_PASS);
  }

  void LateUpdate() override {
    if (!isStopMove) return UpdatePos();
    // isPass limits the AI to one throw per entry. f_passTime needs no reset on entry, since it is
    // read only after UpdatePos has set it together with isStopMove.
    if (!isPass && !Actor()->isSendPassCommond && Now() > f_passTime && IsUnderAI()) PassToMate();
  }

  float Depth() const { return std::abs(Actor()->ts_defenceGoal->Position().x - Position().x); }

  void GetNewMovePosition() {
    f_updateDeltaTime = Now();
    TakeControl();
    const Object& goal = *Actor()->ts_defenceGoal;
    const float depth = Depth();
    // Beyond 5 m he comes back to 4 m in front of the goal; otherwise he steps forward from where
    // he stands. At a depth of 1 m he goes 4 m, to 5; at 3 m he goes 2 m, also to 5.
    playerBase->SetMoveAIMoveTarget(
        depth > kFarEnough
            ? goal.Position() + goal.Forward() * kComeBackTo
            : Position() + goal.Forward() * (depth > kTooDeep ? kStride : kFarEnough - depth));

    AIMoveInfo& order = Order();
    order.isSprint = false;
    order.iMoveType = kMoveTypeKeeper;
    // An explicit speed, because 0 would mean his own speed for the keeper's shuffle; he shuffles
    // at normal running pace instead.
    order.fmoveSpeed = Ability().GetTargetSpeedForWithoutBall(false, kMoveTypeNormal);
    order.isRun = true;
  }

  void UpdatePos() {
    // Checks about ten times a second, so his arrival may be noticed slightly late.
    if (Now() - f_updateDeltaTime <= 0.1f) return;
    f_updateDeltaTime = Now();

    const Vec3 toTarget = Order().vec3_moveTarget - Position();
    if (Length(toTarget) >= kArrived) {
      Order().isControlByAI = true;
      // At least 0.3 m long here, so there is a direction to normalize.
      Order().vec3_faceForward = Normalized(toTarget);
    } else if (Depth() < kTooDeep) {
      // At his target but still under 2 m out: plan another walk instead of stopping.
      GetNewMovePosition();
    } else {
      isStopMove = true;
      Order().vec3_faceForward = kZero;
      f_passTime = Now() + 1;
    }
  }

  void PassToMate() {
    isPass = true;
    const auto mate = playerBase->GetClosetTeamMate(true);
    // The mate must also stand over 2 m farther from our goal than the keeper: with the keeper at
    // 5 m, a mate at 8 m qualifies and one at 6.5 m does not. The coin is tossed only once there
    // is room.
    if (RoomOf(mate) > kRoomForShortThrow && CoinToss() && CanPlayBall(mate) &&
        DistanceToOwnGoal(mate) - DistanceToOwnGoal(playerBase) > 2) {
      SendPass(protobuf::PASS_TYPE_GOALKEEPER_TROUGH_SHORT_PASS, mate->playerAnimBase);
    } else {
      PlayLong(protobuf::PASS_TYPE_GOALKEEPER_TROUGH_LONG_PASS);
    }
  }

  bool isStopMove = false;  // he is at his spot
  bool isPass = false;
  float f_passTime = 0;
};

// Unlike the throw, this has no walk: the AI waits, kicks once and leaves the state in the same
// update.
class AIP_GoalKeeperGoalKick : public DistributionState {
  static constexpr float kSecondsToSettle = 2;
  static constexpr float kRoomForShortKick = 7;  // metres

  void OnEnter() override {
    f_updateDeltaTime = Now();
    Match().SwitchControl1PlayerByPlayer(Actor());
    HintUser("长球门球引导");
    StartUserClock(6, Click::doubleClick, protobuf::PASS_TYPE_GOALKEEPER_GOALKICK_LONG_PASS);
  }

  void LateUpdate() override {
    // A user in charge, or a pass already requested, keeps the AI from kicking.
    if (playerBase->CheckIsMainPlayer() || Actor()->isSendPassCommond) return;
    if (Now() - f_updateDeltaTime <= kSecondsToSettle) return;

    const auto mate = playerBase->GetClosetTeamMate(true);
    // One chance in four, and only when the mate has more than 7 m of room; all other cases go
    // long.
    if (RoomOf(mate) > kRoomForShortKick && GameRandom().Range(0, 4) == 0) {
      SendPass(protobuf::PASS_TYPE_GOALKEEPER_GOALKICK_SHORT_PASS, mate->playerAnimBase);
    } else {
      PlayLong(protobuf::PASS_TYPE_GOALKEEPER_GOALKICK_LONG_PASS);
    }
    // Leaving at once is what prevents a second kick, as no flag records the first.
    GoTo(Key::P_守门员移动到有利位置);
  }
};

// Shows for the throw, six metres from the ball on the way to his own place.
class AIP_SupportGoalKeeperMove : public SupportState {
  void LateUpdate() override {
    if (!IsPlanDue(2)) return;
    TakeControl();
    const Vec3 ball = Flat(BallPosition());
    const Vec3 scatter{GameRandom().Range(-2.f, 2.f), 0, GameRandom().Range(-2.f, 2.f)};
    // With the ball at x = -48 and his formation point straight ahead at x = -20, he heads for x =
    // -42, give or take 2 m on both axes. The scatter keeps mates with similar directions from
    // sharing one spot.
    CloseInOn(ball + 6.f * FlatDirection(ball, playerBase->formationPoint->Position()) + scatter);
  }
};

// Shows for the goal kick, seven metres in front of the keeper.
class AIP_SupportGoalKick : public SupportState {
  void LateUpdate() override {
    if (!IsPlanDue(2)) return;
    // Relies on playerGK, which is set when the keeper is given his formation point.
    const ZOR_ActorControllerEX& keeper = *ourTeam->playerGK->playerAnimBase;
    const Vec3 scatter{GameRandom().Range(-0.5f, 0.5f), 0, GameRandom().Range(-2.f, 2.f)};
    ShowForRestart(keeper.Position() + 7.f * keeper.Forward() + scatter,
                   ConstValue::Instance().f_speedWithoutBallStepByStep);
  }
};

}  // namespace

// Registers the keeper's and the supporters' states alike, without testing the player's role;
// whoever requests a key must pick one that suits him.
void AddDistributionStates(AIPlayerBase& player) {
  Register<AIP_KeeperReadyForHandBall>(player, Key::P_守门员准备手抛球发球);
  Register<AIP_GoalKeeperGoalKick>(player, Key::P_守门员准备发球门球);
  Register<AIP_SupportGoalKeeperMove>(player, Key::P_无球接应守门员手抛球);
  Register<AIP_SupportGoalKick>(player, Key::P_接应守门员球门球);
}

}  // namespace soccer::ai
