/*
 * Turns what a state wants into changes to the player's movement order or into commands on the
 * bus. Runs go through RunTo and short steps through StepTo; the helpers for closing in and for
 * restarts pick by squared distance and then overwrite single fields, so their own settings must
 * follow the call. Tackles and passes leave as commands, while the help for the user's taker works
 * through his stick and cursor.
 */
#include "ai/player/player_state.h"

#include "actors/hud/hud_player_cursor.h"
#include "actors/input/input_joy_stick_base.h"
#include "foundation/tools/vectors.h"
#include "gamedata/match_datas.h"
#include "proto/contact.pb.h"

namespace soccer::ai {

void PlayerState::ReleaseControl() const {
  AIMoveInfo& order = Order();
  order.isControlByAI = order.isRun = order.isSplitStepForStopBall = false;
}

void PlayerState::RunTo(Vec3 target, bool isSprint) const {
  playerBase->SetMoveAIMoveTarget(target);
  playerBase->SetMoveAIStart(Actor(), isSprint);
}

void PlayerState::StepTo(Vec3 target) const {
  playerBase->SetMoveAIMoveTarget(target);
  AIMoveInfo& order = Order();
  order.vec3_faceForward = FlatDirection(Position(), BallPosition());
  order.isSprint = false;
  order.iMoveType = kMoveTypeStepByStep;
  order.fmoveSpeed = Ability().f_speed_runWithoutBallStepByStep;
  order.isRun = true;
}

// Each axis is drawn separately, so one time in nine he is sent to the centre itself.
void PlayerState::ShuffleAround(Vec3 centre) const {
  static constexpr std::array kSteps{0.f, -1.5f, 1.5f};
  const float along = GameRandom().Pick(kSteps);
  const float across = GameRandom().Pick(kSteps);
  StepTo(centre + Vec3{along, 0, across});
}

void PlayerState::CloseInOn(Vec3 spot) const {
  const float sqrDistance = SqrLength(spot - Position());
  // Sprints from about 1.41 m outwards; under 1 m the lines below turn the run into steps.
  RunTo(spot, sqrDistance >= 2);
  if (sqrDistance < 1) {
    Order().iMoveType = kMoveTypeStepByStep;
    Order().fmoveSpeed = Ability().f_speed_runWithoutBallStepByStep;
  }
}

void PlayerState::ShowForRestart(Vec3 spot, float stepSpeed) const {
  // Squared: he steps within about 2.45 m, runs up to 5 m and sprints from there on.
  constexpr float kSqrStepRange = 6, kSqrRunRange = 25;
  const float sqrDistance = SqrLength(spot - Position());
  if (sqrDistance >= kSqrStepRange) return RunTo(spot, sqrDistance >= kSqrRunRange);
  StepTo(spot);
  // Replaces the speed that StepTo has just set.
  Order().fmoveSpeed = stepSpeed;
}

void PlayerState::SendTackle(int actionType) const {
  protobuf::AttackParam tackle;
  // A fresh index for each tackle, so that two in a row are not taken for one.
  tackle.set_attackindex(NewAttackIndex());
  *tackle.mutable_moveinfo()->mutable_turnangle() =
      ToVector3EX(CommonTool::GetVectorTo8Direction(Actor()->Forward()));
  Bus::SendCommondTackle(Actor(), 0, tackle, actionType);
}

void PlayerState::SendPass(protobuf::Enum_PassType type, const Ref<ZOR_ActorControllerEX>& receiver,
                           Vec3 direction) const {
  if (receiver) Actor()->passControlInfo.SetPassToPlayer(receiver);
  Actor()->SetClickPassType(type);
  Bus::SendPassCommond(Actor(), receiver, type, direction);
}

void PlayerState::HintUser(const std::string& textKey) const {
  if (IsUnderUser() && Actor()->inputJoyStickBase) {
    Actor()->inputJoyStickBase->CheckShowPassTutorial(textKey, kButtonPass);
  }
}

void PlayerState::StartUserClock(float seconds, InputButtonMultiClickState click,
                                 protobuf::Enum_PassType type) const {
  if (!IsUnderUser() || MatchDatas::Instance().matchType == protobuf::TRANNING) return;
  // Holds the actor himself, not the state, because the clock may run out after the state has been
  // left.
  const auto pressPass = [taker = Actor(), click, type] {
    taker->playerCursor->SetMultiClickState(click);
    taker->playerCursor->SetButtonType(HUDPlayerCursor::ButtonType::pass);
    taker->SetClickPassType(type);
  };
  Actor()->playerCursor->SetClockTimeOutEvent(pressPass, seconds);
}

}  // namespace soccer::ai
