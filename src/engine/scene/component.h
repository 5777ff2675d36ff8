#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/sequence.h"

namespace engine {

class Component;
class FieldList;
class Object;

// What the engine knows about a class of component.
struct ComponentType {
  std::unique_ptr<Component> (*make)();
  bool updates;
  bool late_updates;
  bool fixed_updates;
};

// Behaviour attached to a scene object. Every hook runs inside the failure boundary.
class Component : public Tracked {
 public:
  // The object stays readable until the end of the frame in which it is destroyed.
  Object& GetObject() const { return *object_; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and on an object that is showing.
  bool IsRunning() const { return running_; }

  // Lists the fields that templates set and clones copy; see "engine/scene/fields.h".
  virtual void DescribeFields(FieldList&) {}

  // Runs inside `AddComponent` or `Instantiate`; under a hidden object, at its first showing.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  // Runs once, later than `OnCreate` and before the first per-frame hook.
  virtual void OnStart() {}
  virtual void OnFixedUpdate() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnDisable() {}
  // Only after `OnCreate` has run. References to the component still hold during it.
  virtual void OnDestroy() {}
  virtual void OnFocusChanged(bool /*focused*/) {}
  virtual void OnQuit() {}
  // These two run on hidden objects and prototypes too, just before and after a re-parenting.
  virtual void OnParentChanging() {}
  virtual void OnParentChanged(bool /*kept_world_placement*/) {}
  // Per-frame hooks run by rising order, and within one order by time of starting.
  virtual int UpdateOrder() const { return 0; }

  // Runs `sequence` up to its first wait. On a hidden object it is dropped with a warning.
  SequenceHandle Start(Sequence sequence);
  // Stops all of this component's sequences, but not its delayed calls.
  void StopSequences();

  // Delayed calls count scaled time, go on while the object is hidden, and end with the component.
  SequenceHandle CallAfter(float delay, Action<> call);
  SequenceHandle CallEvery(float first_delay, float interval, Action<> call);
  void CancelCalls();

  // The name given to `ENGINE_COMPONENT`, or the compiler's for an unregistered class.
  std::string TypeName() const;

 private:
  friend class Object;
  friend class Scene;
  friend class Cloner;
  friend struct SequenceRun;

  Object* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  std::vector<std::weak_ptr<SequenceRun>> runs_;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool running_ = false;
  bool creating_ = false;
  bool dying_ = false;
};

// A class joins a per-frame list only when it, or a base, overrides that hook.
template <class T>
const ComponentType& ComponentTypeOf() {
  using Inherited = void (Component::*)();
  static constexpr ComponentType type = {
      [] { return std::unique_ptr<Component>(new T); },
      !requires {requires std::same_as<decltype(&T::OnUpdate), Inherited>;
}
, !requires { requires std::same_as<decltype(&T::OnLateUpdate), Inherited>; },
    !requires { requires std::same_as<decltype(&T::OnFixedUpdate), Inherited>; },
};  // namespace engine
return type;
}

bool RegisterComponentType(std::string_view name, const ComponentType& type);
// Null for an unknown name.
const ComponentType* FindComponentType(std::string_view name);

}  // namespace engine

// Lets templates create the class by its name. Put it in the class's source file.
#define ENGINE_COMPONENT(Type)                           \
  [[maybe_unused]] static const bool kRegistered##Type = \
      ::engine::RegisterComponentType(#Type, ::engine::ComponentTypeOf<Type>())
