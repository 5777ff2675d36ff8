// The shapes to copy for a new state. They are compiled so that they cannot go stale.
#include "actionstates/action_base.h"
#include "ai/ai_state.h"

namespace soccer {

// An action of a player. Give it to a state of the match's animator graph.
class Anim_Sample : public ZOR_ActionBase {
 protected:
  void Enter(const StateInfo& state) override { ZOR_ActionBase::Enter(state); }
  void Update(const StateInfo& state) override { ZOR_ActionBase::Update(state); }
  void OnJoyStickUpdate(InputJoyStickBase&, const StateInfo&) override {}
  void OnMove(const StateInfo& state) override { ZOR_ActionBase::OnMove(state); }
  void Look() override { ZOR_ActionBase::Look(); }
  void Exit(const StateInfo& state) override { ZOR_ActionBase::Exit(state); }
};

// What one player has in mind. It needs an `AIStateKey` of its own.
class AIP_Sample : public AIP_Base {
 public:
  void Enter(AIStateKey machineKey, Ref<AIEntity> aiEntity, const std::any& enterData) override {
    AIP_Base::Enter(machineKey, aiEntity, enterData);
  }
  void LateUpdate() override {}
  void Exit(Ref<AIEntity> aiEntity, const std::any& exitData) override {
    AIP_Base::Exit(aiEntity, exitData);
  }
};

// What a team has in mind. It too needs a key.
class AIT_Sample : public AIT_Base {
 public:
  void Enter(AIStateKey machineKey, Ref<AIEntity> aiEntity, const std::any& enterData) override {
    AIT_Base::Enter(machineKey, aiEntity, enterData);
  }
  void LateUpdate() override {}
  void Exit(Ref<AIEntity> aiEntity, const std::any& exitData) override {
    AIT_Base::Exit(aiEntity, exitData);
  }
};

}  // namespace soccer
