/*
 * Moves values towards their targets once a frame. The factories wrap a getter and a setter as
 * Vec4 functions and hand them to Add, which stores a TweenState in the list of Tweens; the frame
 * step advances the states that are live, unpaused and uncompleted, then drops those no longer
 * live. The list holds the lasting shared pointers, while Tween handles are weak and make their
 * changes through Change, which passes over a tween that has ended. Kill only sets a flag, so the
 * list does not shrink while a step walks it.
 */
#include "engine/scene/tween.h"

#include <vector>

#include "engine/core/runtime.h"
#include "engine/scene/object.h"

namespace engine {

struct TweenState {
  bool Live() const { return !killed && owner.Alive() && second_owner.Alive(); }

  // Reads the start value once. A second run would add the offset to `to` again, so a restart
  // keeps the first start value.
  void Begin() {
    if (std::exchange(begun, true)) return;
    from = get();
    if (relative) {
      to += from;
    } else if (angles) {
      // Shifts the start rather than the target, so that the tween still lands on the angle asked
      // for: from 350 to 10 the difference is 20, and the start becomes -10.
      for (int i = 0; i < 3; ++i) from[i] = to[i] - DeltaAngle(from[i], to[i]);
    }
  }

  // `t` is the part of this loop that is over. Odd yoyo loops run backwards: loop 1 at 0.25 shows
  // what loop 0 showed at 0.75.
  void Show(int loop, float t) {
    if (mode == LoopMode::kYoyo && loop % 2 == 1) t = 1 - t;
    // At the end `to` itself is used, because the interpolated sum could miss it by a rounding
    // error.
    const Vec4 value = t >= 1 ? to : from + (to - from) * Eased(ease, t);
    set(snapping ? Vec4(Round(value.x), Round(value.y), Round(value.z), Round(value.w)) : value);
  }

  // Each callback may end the tween or its owner.
  void Notify(const Action<>& callback) const {
    // Tested before each call, so that when one callback ends the tween, those due after it stay
    // silent.
    if (Live()) Call(callback);
  }

  void Advance(float seconds) {
    elapsed += seconds;
    if (elapsed < delay) return;
    Begin();
    // Kept apart from `begun`, because From begins the tween early and the start callback must
    // still wait for the delay.
    if (!std::exchange(announced, true)) Notify(on_start);
    if (!Live()) return;
    // A duration of whole frames must not take one more through rounding.
    constexpr double kTolerance = 1e-5;
    // Counts loops, with the current one as the fraction: after 4 seconds with a delay of 1 and a
    // duration of 2 it is about 1.5, so loop 1 is half over. Zero duration gives infinity, which
    // finishes any finite number of loops at once.
    const double progress = duration > 0 ? (elapsed - delay + kTolerance) / duration : kInfinity;
    if (loops >= 0 && progress >= loops) return Finish();
    // An endless tween without duration cannot convert infinity to a loop number, so it does one
    // whole loop a frame.
    const int loop = duration > 0 ? ToInt(progress) : loops_done + 1;
    Show(loop, duration > 0 ? static_cast<float>(progress - loop) : 1);
    Notify(on_update);
    // Runs once even when a long frame passes several loops. The last loop is reported by Finish
    // instead.
    if (std::exchange(loops_done, loop) < loop) Notify(on_step);
  }

  // Also reached from Complete during the delay, hence the call to Begin. `completed` is set
  // before the callbacks, so that a Complete from one of them does nothing.
  void Finish() {
    Begin();
    completed = true;
    // The last loop decides where the value ends: two yoyo loops end on loop 1, back at the start.
    // An endless tween counts as one loop and ends on its target.
    Show(std::max(loops, 1) - 1, 1);
    Notify(on_update);
    Notify(on_step);
    Notify(on_complete);
    // A callback may have restarted the tween, which clears `completed` and so spares it here.
    if (completed && !keep_alive) killed = true;
  }

  // The delay runs again, but the start callback does not, since `announced` stays set.
  void Reset() {
    elapsed = 0;
    loops_done = 0;
    completed = false;
    if (begun) Show(0, 0);
  }

  // Add fills the first five fields by position, so their order matters.
  Owner owner;
  std::function<Vec4()> get;
  Action<Vec4> set;
  Vec4 to;
  float duration;
  Owner second_owner = Owner::Nobody();
  Vec4 from;
  float delay = 0;
  // Seconds since the start, delay included.
  double elapsed = 0;
  // Negative for endless; never 0, which would finish the tween on its first step.
  int loops = 1;
  int loops_done = 0;
  LoopMode mode = LoopMode::kRestart;
  Ease ease = Ease::kOutQuad;
  bool relative = false;
  bool angles = false;
  bool snapping = false;
  bool unscaled = false;
  bool keep_alive = false;
  bool paused = false;
  bool begun = false;
  bool announced = false;
  bool completed = false;
  bool killed = false;
  Action<> on_start, on_update, on_step, on_complete;
};

namespace {

using State = std::shared_ptr<TweenState>;

// The step registered here captures `this`, so the object must stay where it is.
struct Tweens {
  Tweens() {
    Runtime::Current().AddStep(Phase::kTweens, [this] { Advance(); });
  }

  void Advance() {
    // Callbacks may append to the list. The fixed count leaves new tweens for the next frame, and
    // an index survives the vector's reallocation.
    for (size_t i = 0, count = all.size(); i < count; ++i) {
      // A copy, because a reference into the vector would dangle once a callback makes it grow.
      const State tween = all[i];
      // Completed tweens are still here only if they are kept alive for a restart.
      if (!tween->Live() || tween->paused || tween->completed) continue;
      const float seconds = tween->unscaled ? Time().UnscaledDelta() : Time().Delta();
      if (!Guarded("tween", [&] { tween->Advance(seconds); })) tween->killed = true;
    }
    std::erase_if(all, [](const State& tween) { return !tween->Live(); });
  }

  // Handles in a list of their own, so that callers can run callbacks that start tweens while they
  // go through it. It matches the first owner only, not one given to OwnedBy.
  std::vector<Tween> Of(const Owner& owner) const {
    std::vector<Tween> found;
    for (const State& tween : all) {
      if (tween->owner == owner) found.emplace_back(tween);
    }
    return found;
  }

  std::vector<State> all;
};

State Add(Owner owner, std::function<Vec4()> get, Action<Vec4> set, Vec4 to, float seconds) {
  return Single<Tweens>().all.emplace_back(std::make_shared<TweenState>(
      TweenState{std::move(owner), std::move(get), std::move(set), to, seconds}));
}

using Getter = Vec3 (Object::*)() const;
using Setter = void (Object::*)(Vec3);

Tween TweenProperty(Ref<Object> object, Getter get, Setter set, Vec3 to, float seconds,
                    bool angles = false) {
  const State tween = Add(
      *object, [=] { return Vec4((*object.*get)(), 0); },
      [=](Vec4 value) { (*object.*set)(Vec3(value)); }, Vec4(to, 0), seconds);
  tween->angles = angles;
  return Tween(tween);
}

// Reads the whole vector afresh for each write and replaces one coordinate, so that tweens on the
// other axes can run at the same time.
Tween TweenAxis(Ref<Object> object, Getter get, Setter set, Axis axis, float to, float seconds) {
  const int index = static_cast<int>(axis);
  const auto set_axis = [=](float value) {
    Vec3 whole = (*object.*get)();
    whole[index] = value;
    (*object.*set)(whole);
  };
  return TweenFloat(*object, [=] { return (*object.*get)()[index]; }, set_axis, to, seconds);
}

// Returns a handle even when nothing was changed, so a chain of options on an ended tween runs
// through without effect.
template <class F>
Tween Change(const std::weak_ptr<TweenState>& state, F change) {
  if (const State tween = state.lock(); tween && tween->Live()) change(*tween);
  return Tween(state);
}

}  // namespace

Tween Tween::SetEase(Ease ease) const {
  return Change(state_, [&](TweenState& tween) { tween.ease = ease; });
}
Tween Tween::SetDelay(float seconds) const {
  return Change(state_, [&](TweenState& tween) { tween.delay = seconds; });
}
Tween Tween::Relative() const {
  return Change(state_, [](TweenState& tween) { tween.relative = true; });
}
// Begins at once, delay or not, so Relative has to come before it to count. With a present value
// of 5 and a target of 2 this runs from 2 to 5; after Relative, from 7 to 5.
Tween Tween::From() const {
  return Change(state_, [](TweenState& tween) {
    tween.Begin();
    std::swap(tween.from, tween.to);
    tween.Show(0, 0);
  });
}
Tween Tween::Snapping(bool snap) const {
  return Change(state_, [&](TweenState& tween) { tween.snapping = snap; });
}
Tween Tween::SetLoops(int loops, LoopMode mode) const {
  return Change(state_, [&](TweenState& tween) {
    tween.loops = loops == 0 ? 1 : loops;
    tween.mode = mode;
  });
}
Tween Tween::Unscaled(bool unscaled) const {
  return Change(state_, [&](TweenState& tween) { tween.unscaled = unscaled; });
}
Tween Tween::KeepAlive() const {
  return Change(state_, [](TweenState& tween) { tween.keep_alive = true; });
}
Tween Tween::OwnedBy(Owner owner) const {
  return Change(state_, [&](TweenState& tween) { tween.second_owner = owner; });
}
Tween Tween::OnStart(Action<> call) const {
  return Change(state_, [&](TweenState& tween) { tween.on_start = std::move(call); });
}
Tween Tween::OnUpdate(Action<> call) const {
  return Change(state_, [&](TweenState& tween) { tween.on_update = std::move(call); });
}
Tween Tween::OnStepComplete(Action<> call) const {
  return Change(state_, [&](TweenState& tween) { tween.on_step = std::move(call); });
}
Tween Tween::OnComplete(Action<> call) const {
  return Change(state_, [&](TweenState& tween) { tween.on_complete = std::move(call); });
}
Tween Tween::Pause() const {
  return Change(state_, [](TweenState& tween) { tween.paused = true; });
}
Tween Tween::Play() const {
  return Change(state_, [](TweenState& tween) { tween.paused = false; });
}
// Also resumes a paused tween. After completion it works only for one kept alive, or from within
// the completion callbacks.
Tween Tween::Restart() const {
  return Change(state_, [](TweenState& tween) { tween.Reset(); }).Play();
}
void Tween::Rewind() const { Restart().Pause(); }
// The callbacks run inside this call, and a paused tween completes too. The test keeps them from
// running twice for a tween that was kept alive.
void Tween::Complete() const {
  Change(state_, [](TweenState& tween) {
    if (!tween.completed) tween.Finish();
  });
}
void Tween::Kill() const {
  Change(state_, [](TweenState& tween) { tween.killed = true; });
}

bool Tween::Active() const {
  const State tween = state_.lock();
  return tween && tween->Live() && !tween->completed;
}

// A tween still waiting for its delay counts as playing.
bool Tween::Playing() const { return Active() && !state_.lock()->paused; }

Tween TweenVec4(Owner owner, std::function<Vec4()> get, Action<Vec4> set, Vec4 to, float seconds) {
  return Tween(Add(std::move(owner), std::move(get), std::move(set), to, seconds));
}

Tween TweenFloat(Owner owner, std::function<float()> get, Action<float> set, float to,
                 float seconds) {
  return TweenVec4(
      owner, [=] { return Vec4(get()); }, [=](Vec4 value) { set(value.x); }, Vec4(to), seconds);
}

// The start is a constant, so nothing is read when the tween begins, and `set` is first called
// once the delay is over.
Tween TweenFloat(Owner owner, float from, float to, float seconds, Action<float> set) {
  return TweenFloat(owner, [from] { return from; }, std::move(set), to, seconds);
}

Tween TweenVec2(Owner owner, std::function<Vec2()> get, Action<Vec2> set, Vec2 to, float seconds) {
  return TweenVec4(
      owner, [=] { return Vec4(get(), 0, 0); }, [=](Vec4 value) { set(Vec2(value)); },
      Vec4(to, 0, 0), seconds);
}

Tween TweenVec3(Owner owner, std::function<Vec3()> get, Action<Vec3> set, Vec3 to, float seconds) {
  return TweenVec4(
      owner, [=] { return Vec4(get(), 0); }, [=](Vec4 value) { set(Vec3(value)); }, Vec4(to, 0),
      seconds);
}

Tween TweenColor(Owner owner, std::function<Color()> get, Action<Color> set, Color to,
                 float seconds) {
  const auto channels = [](Color color) { return Vec4(color.r, color.g, color.b, color.a); };
  return TweenVec4(
      owner, [=] { return channels(get()); }, [=](Vec4 v) { set({v.x, v.y, v.z, v.w}); },
      channels(to), seconds);
}

// Uses the completion callback for `done`, so a later OnComplete on the handle replaces it. Even
// with zero seconds it waits for a frame step.
Tween TweenDelay(Owner owner, float seconds, Action<> done) {
  return TweenFloat(owner, 0, 1, seconds, [](float) {}).OnComplete(std::move(done));
}

Tween TweenPosition(Ref<Object> object, Vec3 to, float seconds) {
  return TweenProperty(object, &Object::Position, &Object::SetPosition, to, seconds);
}
Tween TweenPosition(Ref<Object> object, Axis axis, float to, float seconds) {
  return TweenAxis(object, &Object::Position, &Object::SetPosition, axis, to, seconds);
}
Tween TweenLocalPosition(Ref<Object> object, Vec3 to, float seconds) {
  return TweenProperty(object, &Object::LocalPosition, &Object::SetLocalPosition, to, seconds);
}
Tween TweenLocalPosition(Ref<Object> object, Axis axis, float to, float seconds) {
  return TweenAxis(object, &Object::LocalPosition, &Object::SetLocalPosition, axis, to, seconds);
}
Tween TweenScale(Ref<Object> object, Vec3 to, float seconds) {
  return TweenProperty(object, &Object::LocalScale, &Object::SetLocalScale, to, seconds);
}
Tween TweenScale(Ref<Object> object, Axis axis, float to, float seconds) {
  return TweenAxis(object, &Object::LocalScale, &Object::SetLocalScale, axis, to, seconds);
}
Tween TweenRotation(Ref<Object> object, Vec3 degrees, float seconds) {
  return TweenProperty(object, &Object::EulerAngles, &Object::SetEulerAngles, degrees, seconds,
                       true);
}
Tween TweenLocalRotation(Ref<Object> object, Vec3 degrees, float seconds) {
  return TweenProperty(object, &Object::LocalEulerAngles, &Object::SetLocalEulerAngles, degrees,
                       seconds, true);
}

void KillTweens(const Owner& owner) {
  for (const Tween& tween : Single<Tweens>().Of(owner)) tween.Kill();
}

// Tweens that the callbacks start here are not in the list and go on running.
void CompleteTweens(const Owner& owner) {
  for (const Tween& tween : Single<Tweens>().Of(owner)) tween.Complete();
}

bool IsTweening(const Owner& owner) {
  return std::ranges::any_of(Single<Tweens>().Of(owner), &Tween::Playing);
}

}  // namespace engine
