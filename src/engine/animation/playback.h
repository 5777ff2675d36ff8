#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/core/ref.h"

namespace engine {

// One animator's run through a controller: the part of it that the rules depend on.
class Playback {
 public:
  Playback(Animator& animator, Shared<const AnimatorController> controller);

  double Value(int parameter) const { return values_[parameter]; }
  void SetValue(int parameter, double value);
  void ResetValues(bool triggers_too);
  void Play(int state, float normalized_time);
  // Resets the parameters now and returns to the first state at the next tick.
  void Restart();

  void Tick(float seconds);

  StateInfo Info() const;
  const AnimatorState& State() const { return Graph().states[state_]; }
  const Clip& CurrentClip() const { return *clip_; }
  // Seconds into the clip, at most its length.
  float ClipTime() const { return time_; }
  // How often a state has been entered, and the seconds ticked since the last entry.
  int Entries() const { return entries_; }
  float SinceEntry() const { return since_entry_; }
  Vec3 DeltaPosition() const { return delta_position_; }
  float DeltaYaw() const { return offered_turn_; }

  void AskWhereToLook();
  // The socket objects in the controller's order; one that the model lacks is empty.
  std::vector<Ref<Object>> SocketObjects();

 private:
  using Behaviours = std::vector<std::unique_ptr<StateBehaviour>>;
  using Edge = AnimatorController::Edge;
  using Term = AnimatorController::Term;
  static constexpr int kNone = AnimatorController::kNone;

  struct Request {
    int state;
    float normalized_time;
  };
  struct Socket {
    Ref<Object> object;
    std::optional<Vec3> placed_at;  // in the animator object's own units
  };

  const AnimatorGraph& Graph() const { return controller_->Graph(); }
  void DropTriggers();

  // Before any "not".
  bool Holds(const Term& term) const;
  bool Holds(const Edge& edge) const;
  const Edge* FirstThatHolds(const std::vector<Edge>& edges) const;
  void Consume(const Edge& edge);
  bool WantsToLeaveAtEnd() const;
  void TakeOneRoute();
  void Switch(int state, int machine, float normalized_time);
  void LeaveState();
  void SwitchMachine(int machine);
  void EnterState(int state, float normalized_time);
  void LatchVariant();

  bool AtEnd() const { return time_ >= clip_->length; }
  float StateSpeed() const;
  void Advance(float clip_seconds);
  void PlayStretch(float until);
  void OfferRootMotionUpTo(float time);
  void BindSockets();
  void PlaceSockets(Vec3 body_offset, float body_turn);
  void DriveProperties();
  void UndoAdditiveProperties();

  template <class Call>
  void Tell(const Behaviours& behaviours, const char* where, Call call);

  Animator& animator_;
  Shared<const AnimatorController> controller_;
  std::vector<double> values_;
  std::vector<Behaviours> state_behaviours_;
  std::vector<Behaviours> machine_behaviours_;

  bool restart_ = true;
  std::optional<Request> request_;
  int state_ = 0;
  int machine_ = kNone;
  int entries_ = 0;
  float since_entry_ = 0;

  int variant_ = 0;
  const Clip* clip_;
  float time_ = 0;
  int cycles_ = 0;
  float overtime_ = 0;  // seconds past the end of a clip that does not loop

  // This tick's root motion so far, as the body saw it when the tick began.
  Vec3 offered_travel_ = kZero;
  float offered_turn_ = 0;
  Vec3 delta_position_ = kZero;

  std::vector<Socket> sockets_;
  std::vector<Vec3> property_values_;  // as last set; empty before the clip's first tick
};

}  // namespace engine
