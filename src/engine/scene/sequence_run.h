#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/sequence.h"

namespace engine {

// A started sequence, with the nested ones that it is waiting for. Private to engine/scene.
struct SequenceRun {
  enum class Wait { kTime, kRealTime, kCondition, kFixedStep, kEndOfFrame };

  static SequenceHandle Start(Component& owner, Sequence sequence, bool is_delayed_call);
  static void StopAll(Component& owner, bool delayed_calls);

  void WaitFor(Wait kind, double seconds = 0);
  void Enter(Sequence::Coroutine coroutine);
  bool IsDue() const;
  void Resume();
  void Stop();

  std::optional<Sequence> root;
  // Innermost last. Each is owned by a local of the one before it.
  std::vector<Sequence::Coroutine> stack;
  Ref<Component> owner;
  bool is_delayed_call = false;
  bool executing = false;
  bool stopped = false;

  Wait wait = Wait::kTime;
  double until = 0;
  int wait_frame = 0;
  std::function<bool()> condition;
};

}  // namespace engine
