#pragma once

#include <string>

#include "engine/animation/state_behaviour.h"
#include "foundation/vocabulary.h"

// Behaviours with one small job each. Controller files can name them.
namespace soccer {

class ZOR_ActorControllerEX;

// On the players' machines: each writes the parameter by which its machine then chooses.
class Anim_PassMachine : public engine::StateBehaviour {
 public:
  void OnMachineEnter(engine::Animator& animator, std::int32_t machine) override;
};

class Anim_ShootMachine : public engine::StateBehaviour {
 public:
  void OnMachineEnter(engine::Animator& animator, std::int32_t machine) override;
};

class Anim_IdleWithoutBallMachine : public engine::StateBehaviour {
 public:
  void OnMachineEnter(engine::Animator& animator, std::int32_t machine) override;
};

// Knows the player whose machine it is on.
class ActorStateMachineChangeRunLeg : public engine::StateBehaviour {
 public:
  void OnMachineEnter(engine::Animator& animator, std::int32_t machine) override;

  Ref<ZOR_ActorControllerEX> actorController;
};

// On every state in which a player is down. An action that fires meanwhile would otherwise be
// played seconds later, at a ball that has long gone.
class DropActionsWhileDown : public engine::StateBehaviour {
 public:
  void OnUpdate(engine::Animator& animator, const engine::StateInfo& state) override;
};

// The referee watches the ball.
class StateBehaviouRefereeIdle : public engine::StateBehaviour {
 public:
  void OnEnter(engine::Animator& animator, const engine::StateInfo& state) override;
  void OnLookAt(engine::Animator& animator, const engine::StateInfo& state) override;

 private:
  Ref<Object> Ts_target;
};

// Clears the bool named by the setting `closeValue` on entry.
class AnimatorCloseEnter : public engine::StateBehaviour {
 public:
  explicit AnimatorCloseEnter(const engine::BehaviourSettings& settings)
      : closeValue(settings.at("closeValue")) {}
  void OnEnter(engine::Animator& animator, const engine::StateInfo& state) override;

 private:
  std::string closeValue;
};

// Follows a camera shake, and lets "Shake" start another.
class HoopAnimState : public engine::StateBehaviour {
 public:
  void OnEnter(engine::Animator& animator, const engine::StateInfo& state) override;
};

}  // namespace soccer
