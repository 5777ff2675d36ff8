#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Animator;
struct ClipEvent;

// A state as it is playing.
struct StateInfo {
  std::string_view name;
  std::int32_t hash = 0;
  int variant = 0;
  float length = 0;           // seconds of the clip at speed 1
  float normalized_time = 0;  // clip lengths played; it keeps growing past 1
};

// Code attached to a state or a machine. Every animator has its own object for each attachment.
// Parameters set here take effect at the next tick, like any others.
class StateBehaviour {
 public:
  virtual ~StateBehaviour() = default;

  virtual void OnEnter(Animator&, const StateInfo&) {}
  virtual void OnClipEvent(Animator&, const ClipEvent&) {}
  virtual void OnUpdate(Animator&, const StateInfo&) {}
  // The moment to apply Animator::DeltaPosition and DeltaYaw: nothing else does.
  virtual void OnRootMotion(Animator&, const StateInfo&) {}
  // The moment to call Animator::LookAt. It comes only while drawing: change nothing else here.
  virtual void OnLookAt(Animator&, const StateInfo&) {}
  virtual void OnExit(Animator&, const StateInfo&) {}

  // Comes before the machine chooses its state, so it may set what decides that.
  virtual void OnMachineEnter(Animator&, std::int32_t /*machine_hash*/) {}
  virtual void OnMachineExit(Animator&, std::int32_t /*machine_hash*/) {}
};

using BehaviourFactory = std::function<std::unique_ptr<StateBehaviour>()>;

// The attributes of a <Behaviour> element.
using BehaviourSettings = std::map<std::string, std::string, std::less<>>;
using BehaviourMaker = std::unique_ptr<StateBehaviour> (*)(const BehaviourSettings&);

bool RegisterStateBehaviour(std::string_view name, BehaviourMaker make);

template <typename T>
std::unique_ptr<StateBehaviour> MakeStateBehaviour(const BehaviourSettings& settings) {
  if constexpr (std::is_constructible_v<T, const BehaviourSettings&>) {
    return std::make_unique<T>(settings);
  } else {
    return std::make_unique<T>();
  }
}

}  // namespace engine

// Lets controller files name a behaviour. One that has settings takes them in its constructor.
#define ENGINE_STATE_BEHAVIOUR(Type)                        \
  [[maybe_unused]] static const bool k##Type##IsBehaviour = \
      ::engine::RegisterStateBehaviour(#Type, &::engine::MakeStateBehaviour<Type>)
