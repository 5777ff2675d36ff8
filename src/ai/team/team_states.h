#pragma once

#include "actors/characters_position.h"
#include "ai/ai_support.h"

namespace soccer::ai {

// A team state hands out player keys, most of them once, on entry.
class TeamState : public AIT_Base {
 public:
  void Enter(Key machineKey, Ref<AIEntity> aiEntity, const std::any& enterData) final {
    AIT_Base::Enter(machineKey, aiEntity, enterData);
    OnEnter();
  }

 protected:
  virtual void OnEnter() {}

  const AITeamBase::Players& Players() const { return AIT_->listMyTeamPlayer; }

  void SendAll(Key key) const {
    for (const auto& player : Players()) player->TranslateState(key);
  }

  // Moves the formation's lines to suit the ball.
  void FollowBall(bool isOffence) const {
    AIT_->teamFormationPos->UpdateFormationPos(isOffence, BallPosition().x);
  }

  void FreezeProps(bool isFrozen) const {
    if (HasProps(*AIT_)) AIT_->m_attackPropManager->SetFreezePropLaunch(isFrozen);
  }
};

// Each registers the states of the source file of its name.
void AddOpenPlayStates(AITeamBase& team);
void AddRestartStates(AITeamBase& team);
void AddFreeKickDuelStates(AITeamBase& team);

}  // namespace soccer::ai
