/*
 * Steps an animator through its states and plays the current state's clip. Each Tick serves at
 * most one request or route, advances the clip while firing events and gathering root motion,
 * writes the property tracks, then tells the behaviours and places the sockets. Switch is the one
 * way between states: it leaves the old state, crosses machines and enters the new one, with
 * behaviours told at each step. Play and Restart merely leave a note for the next Tick, so calling
 * them from a behaviour does not change the state under its feet.
 */
#include "engine/animation/playback.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/animation/animator.h"
#include "engine/core/diagnostics.h"
#include "engine/scene/object.h"

namespace engine {
namespace {

using Kind = AnimatorController::Term::Kind;

// Sums of frame times fall a hair short of a whole frame; that must not cost another tick.
constexpr float kTimeSlack = 1e-5f;  // seconds
// Bounds the cycles of one tick, whatever a parameter holds.
constexpr float kLongestAdvance = 10;  // seconds of clip

Quat Yaw(float degrees) { return degrees == 0 ? kNoRotation : AngleAxis(degrees, kUp); }

std::vector<std::unique_ptr<StateBehaviour>> Make(const std::vector<BehaviourFactory>& factories) {
  std::vector<std::unique_ptr<StateBehaviour>> behaviours;
  for (const BehaviourFactory& make : factories) behaviours.push_back(make());
  return behaviours;
}

// Walks local values only, so the result does not depend on where `ancestor` stands.
Vec3 FromAncestorSpace(const Object& object, const Object& ancestor, Vec3 point) {
  // The recursion ends only at `ancestor`, which must be the object itself or stand above it. On
  // the way back each level undoes its own placement: a parent at x = 2 with scale 2 turns x = 6
  // into (6 - 2) / 2 = 2.
  if (&object == &ancestor) return point;
  const Vec3 in_parent = FromAncestorSpace(*object.Parent(), ancestor, point);
  return Inverse(object.LocalRotation()) * (in_parent - object.LocalPosition()) /
         object.LocalScale();
}

Quat RotationIn(const Object& object, const Object& ancestor) {
  if (&object == &ancestor) return kNoRotation;
  return RotationIn(*object.Parent(), ancestor) * object.LocalRotation();
}

void SetProperty(const PropertyTrack& track, Object& root, Vec3 value) {
  const Ref<Object> target = track.target.empty() ? Ref(&root) : root.Find(track.target);
  if (!target) return ReportMissing("animated object", root.Path() + "/" + track.target);
  track.property.set(*target, value);
}

}  // namespace

Vec3 Clip::ToBody(Vec3 point, float time) const {
  // After 2 m of travel straight ahead without a turn, a point 3 m ahead of the start is 1 m ahead
  // of the body.
  return Yaw(-turn.At(time)) * (point - travel.At(time));
}

Vec3 Clip::SocketAt(std::size_t socket, float time) const {
  const SocketTrack& track = sockets.at(socket);
  const Vec3 point = track.position.At(time);
  return track.space == SocketTrack::Space::kBody ? point : ToBody(point, time);
}

Playback::Playback(Animator& animator, Shared<const AnimatorController> controller)
    : animator_(animator),
      controller_(std::move(controller)),
      values_(Graph().parameters.size()),
      clip_(&State().clips.begin()->second) {
  ResetValues(true);
  for (const AnimatorState& state : Graph().states) {
    // These lists run parallel to the graph's, as state_ and machine_ index both.
    state_behaviours_.push_back(Make(state.behaviours));
  }
  for (const AnimatorMachine& machine : Graph().machines) {
    machine_behaviours_.push_back(Make(machine.behaviours));
  }
}

template <class Call>
void Playback::Tell(const Behaviours& behaviours, const char* where, Call call) {
  for (const auto& behaviour : behaviours) {
    // Asked before each call, since a behaviour may end the animator's life and the remaining ones
    // must then stay silent.
    if (animator_.Alive()) Guarded(where, [&] { call(*behaviour); });
  }
}

void Playback::SetValue(int parameter, double value) {
  const AnimatorParameter& declared = Graph().parameters[parameter];
  // Dropped before the new value is stored, so the overruling trigger itself survives.
  if (declared.overrules && value != 0) DropTriggers();
  switch (declared.type) {
    case ParameterType::kFloat:
      values_[parameter] = static_cast<float>(value);
      break;
    case ParameterType::kInteger:
      values_[parameter] = ToInt(value);
      break;
    case ParameterType::kBool:
    case ParameterType::kTrigger:
      values_[parameter] = value != 0;
      break;
  }
}

void Playback::ResetValues(bool triggers_too) {
  for (std::size_t i = 0; i < values_.size(); ++i) {
    const AnimatorParameter& declared = Graph().parameters[i];
    if (triggers_too || declared.type != ParameterType::kTrigger) values_[i] = declared.initial;
  }
}

void Playback::DropTriggers() {
  for (std::size_t i = 0; i < values_.size(); ++i) {
    if (Graph().parameters[i].type == ParameterType::kTrigger) values_[i] = 0;
  }
}

void Playback::Play(int state, float normalized_time) {
  // Triggers fired before this call must not lead away from the requested state. Those fired after
  // it stay pending, as the next tick serves the request before any route.
  DropTriggers();
  request_ = Request{state, std::isfinite(normalized_time) ? std::max(normalized_time, 0.f) : 0};
}

void Playback::Restart() {
  ResetValues(true);
  request_.reset();
  restart_ = true;
}

StateInfo Playback::Info() const {
  // Two full cycles plus 0.25 s of a 0.5 s clip give a normalized time of 2.5. A finished clip
  // that does not loop counts on through overtime_: 0.25 s past its end gives 1.5.
  return {.name = State().name,
          .hash = controller_->States()[state_].hash,
          .variant = variant_,
          .length = clip_->length,
          .normalized_time = static_cast<float>(cycles_) + (time_ + overtime_) / clip_->length};
}

void Playback::Tick(float seconds) {
  // `exchange` stands first, so the flag is cleared either way. A Play made since Restart replaces
  // the start at state 0.
  if (std::exchange(restart_, false) && !request_) Switch(0, kNone, 0);
  TakeOneRoute();

  since_entry_ += seconds;
  // A finished clip has nothing new to write once its last values are out. This is read before
  // Advance, so the tick that reaches the end still writes them.
  const bool was_still = AtEnd() && !clip_->loops && !property_values_.empty();
  Advance(seconds * StateSpeed());
  if (!was_still) DriveProperties();

  const Behaviours& behaviours = state_behaviours_[state_];
  const StateInfo info = Info();
  Tell(behaviours, "state update", [&](auto& it) { it.OnUpdate(animator_, info); });
  // Computed after OnUpdate, so a turn made there steers this tick's travel.
  delta_position_ = animator_.GetObject().Rotation() * offered_travel_;
  Tell(behaviours, "root motion", [&](auto& it) { it.OnRootMotion(animator_, info); });
  // OnRootMotion has had its chance to move the body, so the sockets no longer need the lead that
  // PlayStretch gives them.
  if (animator_.Alive()) PlaceSockets(kZero, 0);
}

void Playback::AskWhereToLook() {
  if (entries_ == 0) return;
  const StateInfo info = Info();
  Tell(state_behaviours_[state_], "look-at", [&](auto& it) { it.OnLookAt(animator_, info); });
}

// Routes

bool Playback::Holds(const Term& term) const {
  switch (term.kind) {
    case Kind::kSet:
      return values_[term.index] != 0;
    case Kind::kEqual:
      return values_[term.index] == term.value;
    case Kind::kLess:
      return values_[term.index] < term.value;
    case Kind::kGreater:
      return values_[term.index] > term.value;
    case Kind::kTag:
      return (controller_->States()[state_].tags >> term.index) & 1;
    case Kind::kEnd:
      return AtEnd();
  }
  return false;
}

bool Playback::Holds(const Edge& edge) const {
  // An edge without terms always holds, so it can serve as the fallback at the end of a list.
  for (const Term& term : edge.terms) {
    if (Holds(term) == term.negated) return false;
  }
  return true;
}

const Playback::Edge* Playback::FirstThatHolds(const std::vector<Edge>& edges) const {
  for (const Edge& edge : edges) {
    if (Holds(edge)) return &edge;
  }
  return nullptr;
}

void Playback::Consume(const Edge& edge) {
  for (const Term& term : edge.terms) {
    if (term.kind == Kind::kSet && !term.negated &&
        Graph().parameters[term.index].type == ParameterType::kTrigger) {
      values_[term.index] = 0;
    }
  }
}

bool Playback::WantsToLeaveAtEnd() const {
  return std::ranges::any_of(controller_->States()[state_].edges, [this](const Edge& edge) {
    return edge.waits_for_end && Holds(edge);
  });
}

void Playback::TakeOneRoute() {
  if (const std::optional<Request> request = std::exchange(request_, std::nullopt)) {
    return Switch(request->state, kNone, request->normalized_time);
  }
  // Routes from any state go before the state's own, and within a list the first that holds wins.
  const Edge* edge = FirstThatHolds(controller_->FromAnyState());
  if (!edge) edge = FirstThatHolds(controller_->States()[state_].edges);
  if (!edge) return;
  Consume(*edge);
  // An edge without a target still uses up its triggers and the tick's one route.
  if (edge->state != kNone || edge->machine != kNone) Switch(edge->state, edge->machine, 0);
}

void Playback::Switch(int state, int machine, float normalized_time) {
  LeaveState();
  // A route to a machine enters it anew even from inside, so that it chooses again.
  while (state == kNone) {
    const AnimatorController::MachineNode& node = controller_->Machines()[machine];
    if (node.holds_states) SwitchMachine(machine);
    const Edge& choice = *FirstThatHolds(node.edges);
    Consume(choice);
    state = choice.state;
    machine = choice.machine;
  }
  // Covers a route that leads straight to a state in another machine. If the loop has already
  // entered that machine, it is not told again.
  if (const int home = controller_->States()[state].machine; home != machine_) SwitchMachine(home);
  EnterState(state, normalized_time);
}

void Playback::LeaveState() {
  if (entries_ == 0) return;
  // Goes before OnExit, and while clip_ is still the clip whose tracks filled property_values_.
  UndoAdditiveProperties();
  const StateInfo info = Info();
  Tell(state_behaviours_[state_], "state exit", [&](auto& it) { it.OnExit(animator_, info); });
}

void Playback::SwitchMachine(int machine) {
  if (machine_ != kNone) {
    const std::int32_t hash = controller_->Machines()[machine_].hash;
    Tell(machine_behaviours_[machine_], "machine exit",
         [&](auto& it) { it.OnMachineExit(animator_, hash); });
  }
  machine_ = machine;
  if (machine_ != kNone) {
    const std::int32_t hash = controller_->Machines()[machine_].hash;
    Tell(machine_behaviours_[machine_], "machine entry",
         [&](auto& it) { it.OnMachineEnter(animator_, hash); });
  }
}

void Playback::EnterState(int state, float normalized_time) {
  state_ = state;
  ++entries_;
  since_entry_ = 0;
  const auto wind = [&] {
    // Starting a 0.8 s loop at 2.25 gives cycle 2 and 0.2 s. Without looping `whole` is 0, and
    // 2.25 is cut to 1, the clip's end.
    const float whole = clip_->loops ? std::floor(normalized_time) : 0;
    cycles_ = ToInt(std::min(whole, 1e6f));
    time_ = std::min(normalized_time - whole, 1.f) * clip_->length;
    overtime_ = 0;
  };

  // With a late latch the state's first clip stands in during OnEnter, so that a behaviour can
  // still set what the variant is chosen by. The clip chosen then may differ in length and
  // looping, hence the second `wind`.
  const bool latches_late = State().latch == AnimatorState::Latch::kAfterEntry;
  clip_ = &State().clips.begin()->second;
  variant_ = State().clips.begin()->first;
  if (!latches_late) LatchVariant();
  wind();
  BindSockets();
  PlaceSockets(kZero, 0);

  const StateInfo info = Info();
  Tell(state_behaviours_[state_], "state entry", [&](auto& it) { it.OnEnter(animator_, info); });
  if (latches_late) {
    LatchVariant();
    wind();
  }
}

void Playback::LatchVariant() {
  const AnimatorState& state = State();
  if (!state.variant) return;
  const int wanted = state.variant(animator_);
  const auto found = state.clips.find(wanted);
  // Another clip of the state plays instead, so that its end still leads somewhere.
  if (found == state.clips.end()) {
    return ReportMissing("clip", fmt::format("{} {}", state.name, wanted));
  }
  variant_ = wanted;
  clip_ = &found->second;
}

// Time

float Playback::StateSpeed() const {
  const int parameter = controller_->States()[state_].speed;
  return parameter == kNone ? 1 : static_cast<float>(values_[parameter]);
}

void Playback::Advance(float clip_seconds) {
  offered_travel_ = kZero;
  offered_turn_ = 0;
  // Zero, negative and NaN amounts all stand still: a clip does not play backwards.
  float left = clip_seconds > 0 ? std::min(clip_seconds, kLongestAdvance) : 0;
  while (left > 0) {
    if (AtEnd()) {
      if (!clip_->loops) {
        overtime_ += left;
        return;
      }
      // Not a step of the next cycle plays: its first event would act for a cycle that never is.
      if (WantsToLeaveAtEnd()) return;
      // Taken back before LatchVariant can change the clip. The list is then empty, and the new
      // cycle adds from zero.
      UndoAdditiveProperties();
      ++cycles_;
      time_ = 0;
      if (State().latch == AnimatorState::Latch::kEveryCycle) LatchVariant();
    }
    const float room = clip_->length - time_;
    // With 0.1 s of room, 0.099995 s left counts as reaching the end, and time_ lands on exactly
    // the length. A remainder within the slack is dropped rather than starting another cycle.
    if (left < room - kTimeSlack) return PlayStretch(time_ + left);
    PlayStretch(clip_->length);
    left = left - room > kTimeSlack ? left - room : 0;
  }
}

void Playback::PlayStretch(float until) {
  const float from = time_;
  for (const ClipEvent& event : clip_->events) {
    // An event at 0.1 fires in the stretch from 0 to 0.1 and not again in the one from 0.1 to 0.2.
    // `from > 0` lets an event at 0 fire when a cycle starts there.
    const bool passed_before = from > 0 && event.time <= from + kTimeSlack;
    if (passed_before || event.time > until + kTimeSlack) continue;
    OfferRootMotionUpTo(std::min(event.time, until));
    // The body has yet to make this tick's move, so the sockets go ahead of it.
    PlaceSockets(offered_travel_, offered_turn_);
    Tell(state_behaviours_[state_], "clip event",
         [&](auto& it) { it.OnClipEvent(animator_, event); });
    animator_.clip_event(event);
  }
  OfferRootMotionUpTo(until);
}

void Playback::OfferRootMotionUpTo(float time) {
  const float turn = clip_->turn.At(time_);
  if (!clip_->travel.Empty()) {
    // Travel is given in the clip's starting frame but offered in the body's frame at the start of
    // the tick. If the clip had turned 90 degrees by time_ and this tick has added no turn yet,
    // the step is turned back by 90.
    offered_travel_ +=
        Yaw(offered_turn_ - turn) * (clip_->travel.At(time) - clip_->travel.At(time_));
  }
  offered_turn_ += clip_->turn.At(time) - turn;
  time_ = time;
}

// Sockets and properties

void Playback::BindSockets() {
  sockets_.resize(Graph().sockets.size());
  for (std::size_t i = 0; i < sockets_.size(); ++i) {
    // A socket whose object is gone is looked up again, and its placed_at is emptied so that
    // PlaceSockets sets it up anew.
    if (!sockets_[i].object) sockets_[i] = {animator_.GetObject().FindDeep(Graph().sockets[i]), {}};
  }
}

std::vector<Ref<Object>> Playback::SocketObjects() {
  BindSockets();
  std::vector<Ref<Object>> objects;
  for (const Socket& socket : sockets_) objects.push_back(socket.object);
  return objects;
}

void Playback::PlaceSockets(Vec3 body_offset, float body_turn) {
  const Object& root = animator_.GetObject();
  for (std::size_t i = 0; i < std::min(sockets_.size(), clip_->sockets.size()); ++i) {
    Socket& socket = sockets_[i];
    if (!socket.object) continue;
    // Clips are in metres, so the root's scale is divided out: a point 1 m up becomes 0.5 under a
    // scale of 2.
    const Vec3 point =
        (body_offset + Yaw(body_turn) * clip_->SocketAt(i, time_)) / root.WorldScale();
    // A point that is not finite, as a root scale of zero would give, leaves the socket where it
    // was.
    if (socket.placed_at == point || !IsFinite(point)) continue;
    const Object& parent = *socket.object->Parent();
    // The rotation is set once, at the first placement: the inverse cancels the turns of the
    // parents, so the socket faces as the root does.
    if (!socket.placed_at) socket.object->SetLocalRotation(Inverse(RotationIn(parent, root)));
    socket.object->SetLocalPosition(FromAncestorSpace(parent, root, point));
    socket.placed_at = point;
  }
}

void Playback::DriveProperties() {
  // The list is empty after a state is entered, so the first difference is the whole value:
  // offsets of 0.2 and then 0.5 add 0.2 and 0.3, and the undo takes back 0.5.
  property_values_.resize(clip_->properties.size(), kZero);
  for (std::size_t i = 0; i < property_values_.size(); ++i) {
    const PropertyTrack& track = clip_->properties[i];
    const Vec3 value = track.value.At(time_);
    const Vec3 previous = std::exchange(property_values_[i], value);
    SetProperty(track, animator_.GetObject(), track.property.additive ? value - previous : value);
  }
}

void Playback::UndoAdditiveProperties() {
  for (std::size_t i = 0; i < property_values_.size(); ++i) {
    const PropertyTrack& track = clip_->properties[i];
    // Tracks that set a value outright leave the object as the clip last put it.
    if (track.property.additive) SetProperty(track, animator_.GetObject(), -property_values_[i]);
  }
  property_values_.clear();
}

}  // namespace engine
