#pragma once

#include <any>
#include <map>
#include <memory>

#include "ai/ai_state.h"
#include "ai/ai_state_key.h"
#include "foundation/vocabulary.h"

namespace soccer {

// The state machine that both the team AI and the player AI are.
class AIEntity : public Component {
 public:
  // The first state registered under a key stays.
  void AddStateMachine(AIStateKey key, std::unique_ptr<AIStateMachineBase> state);

  // Leaves the current state and enters the new one before returning; may be called from inside a
  // state. The current key re-enters, and a key without a state is ignored.
  virtual void TranslateState(AIStateKey newStateKey, const std::any& enterStateDatas = {},
                              const std::any& exitStateDatas = {});
  // Fires after `delayTime` scaled seconds, whatever has happened in between.
  void TranslateStateDelay(AIStateKey newStateKey, float delayTime, std::any enterStateDatas = {},
                           std::any exitStateDatas = {});

  void OnLateUpdate() override;

  std::map<AIStateKey, std::unique_ptr<AIStateMachineBase>> dicStateMachine;
  AIStateKey currentStateKey = AIStateKey::None;
  AIStateMachineBase* currentStateMachine = nullptr;  // null until the first transition
};

}  // namespace soccer
