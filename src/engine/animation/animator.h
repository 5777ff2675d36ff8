#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/animator_key.h"
#include "engine/animation/animator_parameter.h"
#include "engine/animation/state_behaviour.h"
#include "engine/core/event.h"
#include "engine/core/shared.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace engine {

class AnimatorController;
class Figure;
class Playback;
struct LookWeights;

// Plays a controller on its object: <Component type="Animator" controller="Animator/Notice"/>.
//
// Nothing set here acts at once. Each frame's tick takes at most one route (state left, machine
// left, machine entered, state chosen, state entered), advances the clip and fires its events, and
// then calls the state's update and root-motion hooks. States never overlap: only the drawn pose
// cross-fades. Hiding the object resets the parameters, and it starts afresh when shown again.
//
// A name that the controller lacks is reported as missing. With no controller nothing happens.
class Animator : public Component {
 public:
  Animator();
  ~Animator() override;

  // Starts afresh, without leaving the old controller's state.
  void SetController(Shared<const AnimatorController> controller);
  const Shared<const AnimatorController>& Controller() const { return controller_; }

  // Values convert to the parameter's own type. A trigger is a bool that stays set until a route
  // consumes it.
  bool GetBool(AnimatorKey name) const { return Get(name) != 0; }
  int GetInteger(AnimatorKey name) const { return ToInt(Get(name)); }
  float GetFloat(AnimatorKey name) const { return static_cast<float>(Get(name)); }
  void SetBool(AnimatorKey name, bool value) { Set(name, value); }
  void SetInteger(AnimatorKey name, int value) { Set(name, value); }
  void SetFloat(AnimatorKey name, float value) { Set(name, value); }
  void SetTrigger(AnimatorKey name) { Set(name, 1); }
  void ResetTrigger(AnimatorKey name) { Set(name, 0); }

  const std::vector<AnimatorParameter>& Parameters() const;
  bool HasParameter(AnimatorKey name) const;
  // Returns all but the triggers to their initial values.
  void ResetParameters();

  // Enters a state at the next tick, ahead of any route, and drops the pending triggers now.
  void Play(AnimatorKey state, float normalized_time = 0);
  // The same by hash. False, and nothing else, when there is no such state.
  bool Play(std::int32_t state_hash, float normalized_time = 0);
  bool HasState(std::int32_t state_hash) const;
  StateInfo CurrentState() const;

  // This tick's root motion in the world. It is only offered: a behaviour applies it.
  Vec3 DeltaPosition() const;
  float DeltaYaw() const;

  // Turns the head towards a point in the world, for the picture being drawn.
  void LookAt(Vec3 point, const LookWeights& weights);

  // The runtime calls it once a frame for every running animator.
  void Tick(float seconds);

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnDisable() override;

  float speed = 1;             // on top of the state's own
  bool unscaled_time = false;  // keeps playing while the game is paused
  Event<const ClipEvent&> clip_event;

 private:
  friend class PosedForDrawing;

  double Get(AnimatorKey name) const;
  void Set(AnimatorKey name, double value);
  // Null without a controller. Made on first use, because templates set the controller directly.
  Playback* Live() const;
  // False when there is nothing to pose, or it is posed already.
  bool StrikePose();
  void Rest();

  Shared<const AnimatorController> controller_;
  mutable std::shared_ptr<Playback> playback_;
  std::unique_ptr<Figure> figure_;
};

}  // namespace engine
