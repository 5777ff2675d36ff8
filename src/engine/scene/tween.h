#pragma once

#include <functional>
#include <memory>

#include "engine/core/event.h"
#include "engine/math/color.h"
#include "engine/math/ease.h"
#include "engine/math/math.h"

namespace engine {

class Object;
struct TweenState;

enum class LoopMode { kRestart, kYoyo };

// A value on its way to a target. A tween ends with its owner, reads its start value when its delay
// is over, lands exactly on the target, and completes even with zero duration. One started by
// another's callback first moves in the next frame. This is a handle: harmless once it has ended.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

  // Out-quadratic unless set.
  Tween SetEase(Ease ease) const;
  Tween SetDelay(float seconds) const;
  // The target is an offset from the start.
  Tween Relative() const;
  // Runs from the target to the present value instead, jumping there now.
  Tween From() const;
  // Values on the way are whole numbers.
  Tween Snapping(bool snap = true) const;
  // -1 loops for ever.
  Tween SetLoops(int loops, LoopMode mode = LoopMode::kRestart) const;
  // Ignores the time scale.
  Tween Unscaled(bool unscaled = true) const;
  // Stays after completing, so that it can be restarted.
  Tween KeepAlive() const;
  // Also ends with this owner, for callbacks that use something other than the thing moved.
  Tween OwnedBy(Owner owner) const;
  Tween OnStart(Action<> call) const;
  Tween OnUpdate(Action<> call) const;
  // After each loop.
  Tween OnStepComplete(Action<> call) const;
  Tween OnComplete(Action<> call) const;

  Tween Pause() const;
  Tween Play() const;
  Tween Restart() const;
  // Back to the start value, paused.
  void Rewind() const;
  // Jumps to the end and runs the completion callback.
  void Complete() const;
  // Stops where it is, without callbacks.
  void Kill() const;
  // Neither killed nor completed.
  bool Active() const;
  bool Playing() const;

 private:
  std::weak_ptr<TweenState> state_;
};

// The general form; narrower values use the first coordinates.
Tween TweenVec4(Owner owner, std::function<Vec4()> get, Action<Vec4> set, Vec4 to, float seconds);
Tween TweenFloat(Owner owner, std::function<float()> get, Action<float> set, float to,
                 float seconds);
Tween TweenFloat(Owner owner, float from, float to, float seconds, Action<float> set);
Tween TweenVec2(Owner owner, std::function<Vec2()> get, Action<Vec2> set, Vec2 to, float seconds);
Tween TweenVec3(Owner owner, std::function<Vec3()> get, Action<Vec3> set, Vec3 to, float seconds);
Tween TweenColor(Owner owner, std::function<Color()> get, Action<Color> set, Color to,
                 float seconds);
// Moves nothing: a timer with a tween's options.
Tween TweenDelay(Owner owner, float seconds, Action<> done);

enum class Axis { kX, kY, kZ };

// These belong to the object.
Tween TweenPosition(Ref<Object> object, Vec3 to, float seconds);
Tween TweenPosition(Ref<Object> object, Axis axis, float to, float seconds);
Tween TweenLocalPosition(Ref<Object> object, Vec3 to, float seconds);
Tween TweenLocalPosition(Ref<Object> object, Axis axis, float to, float seconds);
Tween TweenScale(Ref<Object> object, Vec3 to, float seconds);
Tween TweenScale(Ref<Object> object, Axis axis, float to, float seconds);
// Each angle takes the short way, unless the tween is relative.
Tween TweenRotation(Ref<Object> object, Vec3 degrees, float seconds);
Tween TweenLocalRotation(Ref<Object> object, Vec3 degrees, float seconds);

void KillTweens(const Owner& owner);
void CompleteTweens(const Owner& owner);
bool IsTweening(const Owner& owner);

}  // namespace engine
