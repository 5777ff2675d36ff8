#pragma once

#include "actors/input/input_types.h"
#include "ai/ai_support.h"

namespace protobuf {
class AttackParam;
}

namespace soccer::ai {

// What the player states have in common: short names for their player, and ways to move him.
class PlayerState : public AIP_Base {
 public:
  void Enter(Key machineKey, Ref<AIEntity> aiEntity, const std::any& enterData) final {
    AIP_Base::Enter(machineKey, aiEntity, enterData);
    OnEnter();
  }
  void ReEnter(Ref<AIEntity>, const std::any&) final { OnReEnter(); }
  void Exit(Ref<AIEntity> aiEntity, const std::any& exitData) final {
    if (IsExitLogged()) AIP_Base::Exit(aiEntity, exitData);
    OnExit();
  }

 protected:
  virtual void OnEnter() {}
  virtual void OnReEnter() {}
  virtual void OnExit() {}
  // False for a state that leaves without a line in the log.
  virtual bool IsExitLogged() const { return true; }

  const Ref<ZOR_ActorControllerEX>& Actor() const { return playerBase->playerAnimBase; }
  const ActorAbility& Ability() const { return *Actor()->actorAbility; }
  engine::Animator& Animator() const { return *Actor()->animator; }
  AIMoveInfo& Order() const { return playerBase->aiMoveInfo; }
  AITeamBase& Opponents() const { return *ourTeam->opponentTeam; }
  Vec3 Position() const { return Actor()->Position(); }
  Vec3 Marker() const { return Actor()->ts_target->Position(); }

  bool IsUnderAI() const { return Actor()->controlState == Control::AI; }
  bool IsUnderUser() const { return Actor()->controlState == Control::Local; }
  bool IsOnUserSide() const { return IsUserSide(Actor()->isRedTeam); }
  // In training, or by a developer's switch.
  bool IsMovementOff() const {
    return ourTeam->isCloseAI || GamePreferences::Instance().isCloseAIMove;
  }

  // The new state is entered before this returns, and the caller then carries on.
  void GoTo(Key key) const { playerBase->TranslateState(key); }

  // Lets the movement order steer him, if he is the AI's to steer.
  void TakeControl() const {
    if (IsUnderAI()) Order().isControlByAI = true;
  }
  // Ends the order, and the AI's hold on him.
  void ReleaseControl() const;
  // The action states follow the order only for the AI's own players.
  void MoveIfUnderUser() const {
    if (IsUnderUser()) Actor()->OnAIAutoIdleMoveWithoutBall();
  }

  void RunTo(Vec3 target, bool isSprint) const;
  // Short steps, with his eyes on the ball.
  void StepTo(Vec3 target) const;
  // A step in a random direction from a point, so that nobody stands like a statue.
  void ShuffleAround(Vec3 centre) const;
  // To a spot near a team mate who has the ball: sprints, then runs, and steps the last metre.
  void CloseInOn(Vec3 spot) const;
  // The same at a restart, more leisurely, and ending with his face to the ball.
  void ShowForRestart(Vec3 spot, float stepSpeed) const;

  // A tackle the way he faces.
  void SendTackle(int actionType) const;
  // Plays a set piece: the receiver may be empty.
  void SendPass(protobuf::Enum_PassType type, const Ref<ZOR_ActorControllerEX>& receiver,
                Vec3 direction = kZero) const;
  // For the user's taker: the hint over the pass button.
  void HintUser(const std::string& textKey) const;
  // For the user's taker, outside training: presses the pass button for him when time is up.
  void StartUserClock(float seconds, InputButtonMultiClickState click,
                      protobuf::Enum_PassType type) const;
};

// Base of the attacking states.
class AIP_OffenceBase : public PlayerState {
 protected:
  void OnEnter() override { OnReEnter(); }
  void OnReEnter() override { TakeControl(); }

  // True, and stamped, once `interval` seconds have passed since the last plan.
  bool IsPlanDue(float interval) {
    if (Now() - f_updateDeltaTime < interval) return false;
    f_updateDeltaTime = Now();
    return true;
  }

  // Match time of the last plan. It hides the base's stamp, which every entry sets to engine time.
  float f_updateDeltaTime = 0;
};

// A player who starts from rest, and plans his first move an interval after entering.
class SupportState : public AIP_OffenceBase {
 protected:
  void OnEnter() override {
    AIP_OffenceBase::OnEnter();
    Order().isRun = false;
    f_updateDeltaTime = Now();
  }
};

// Tells one tackle or charge from the next, so that its victim reacts once.
inline int NewAttackIndex() { return GameRandom().Range(0, std::numeric_limits<int>::max()); }

// Each registers the states of the source file of its name.
void AddBallHolderStates(AIPlayerBase& player);
void AddOffenceStates(AIPlayerBase& player);
void AddDefenceStates(AIPlayerBase& player);
void AddChaseStates(AIPlayerBase& player);
void AddReceivingStates(AIPlayerBase& player);
void AddSetPieceStates(AIPlayerBase& player);
void AddFreeKickStates(AIPlayerBase& player);
void AddCelebrationStates(AIPlayerBase& player);
void AddGoalkeepingStates(AIPlayerBase& player);
void AddDistributionStates(AIPlayerBase& player);

}  // namespace soccer::ai
