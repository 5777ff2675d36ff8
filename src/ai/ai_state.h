#pragma once

#include <any>

#include "ai/ai_state_key.h"
#include "foundation/vocabulary.h"

namespace soccer {

class AIEntity;
class AIPlayerBase;
class AITeamBase;

// One state of an AI. Its host owns it for the whole match, so its fields outlast an exit.
class AIStateMachineBase {
 public:
  virtual ~AIStateMachineBase() = default;

  virtual void Enter(AIStateKey machineKey, Ref<AIEntity> aiEntity, const std::any& enterData) = 0;
  // The current state was asked for again.
  virtual void ReEnter(Ref<AIEntity> /*aiEntity*/, const std::any& /*enterData*/) {}
  virtual void Exit(Ref<AIEntity> aiEntity, const std::any& exitData) = 0;
  // Once a frame while current, after every per-frame hook.
  virtual void LateUpdate() = 0;

  float f_updateDeltaTime = 0;                    // a time stamp for the state's own throttle
  AIStateKey stateMachineKey = AIStateKey::None;  // the key it was last entered under
};

// Base of the player states.
class AIP_Base : public AIStateMachineBase {
 public:
  // Binds the host and its team, and clears `isForceControlByAI`.
  void Enter(AIStateKey machineKey, Ref<AIEntity> aiEntity, const std::any& enterData) override;
  void Exit(Ref<AIEntity> aiEntity, const std::any& exitData) override;
  void LateUpdate() override {}

  Ref<AIPlayerBase> playerBase;
  Ref<AITeamBase> ourTeam;
};

// Base of the team states.
class AIT_Base : public AIStateMachineBase {
 public:
  void Enter(AIStateKey machineKey, Ref<AIEntity> aiEntity, const std::any& enterData) override;
  void Exit(Ref<AIEntity> aiEntity, const std::any& exitData) override;
  void LateUpdate() override {}

  Ref<AITeamBase> AIT_;
  float lastUpdateTime = 0;  // a time stamp for the state's own throttle
};

}  // namespace soccer
