#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/animator_key.h"
#include "engine/animation/animator_parameter.h"
#include "engine/animation/clip.h"
#include "engine/animation/state_behaviour.h"
#include "engine/core/shared.h"

namespace engine {

// A way from one state or machine to another. `when` joins terms with "and", and alternatives with
// "or"; an empty text always holds. A term, with or without a leading "not", is
//
//   Name          a bool is set, or a trigger is pending (taking the route consumes it)
//   Name >= 5     also ==, !=, <, <= and >, for integers and floats
//   @tag          the current state has that tag
//   end           the clip has ended; a looping one waits at the end of its cycle for the route
struct Route {
  std::string when;
  std::string to;  // a state or a machine; empty only consumes the triggers
};

struct AnimatorState {
  // When the variant is read.
  enum class Latch { kAtTransition, kAfterEntry, kEveryCycle };

  std::string name;
  std::string machine;  // the machine that it lies in, if any
  std::vector<std::string> tags;
  std::vector<BehaviourFactory> behaviours;

  std::map<int, Clip> clips;  // by variant; with no `variant` the first one plays
  std::function<int(const Animator&)> variant;
  Latch latch = Latch::kAtTransition;
  std::string speed;  // a float parameter that scales playback, if any

  std::vector<Route> routes;  // the first that holds is taken
};

// Chooses a state. A machine that states lie in also tells its behaviours when it is entered and
// left; one without is a plain junction. Machines do not nest, but a junction may lead to any.
struct AnimatorMachine {
  std::string name;
  std::vector<BehaviourFactory> behaviours;
  std::vector<Route> routes;  // the last must always hold
};

// Everything that is written down about a controller.
struct AnimatorGraph {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;  // the first is where an animator starts
  std::vector<AnimatorMachine> machines;
  std::vector<Route> from_any_state;  // in order of priority, before the state's own routes

  std::vector<std::string> sockets;  // names of the objects that the clips' socket tracks move

  // Drawing. The bones are the objects below the animator whose names start with the prefix.
  std::string bone_prefix;
  std::string chest_bone;
  std::string head_bone;
  std::shared_ptr<const PoseSource> pose;  // for the clips that have none of their own
  float cross_fade = 0.1f;                 // seconds
};

// A graph checked and made quick to run. It never changes, and any number of animators share it.
class AnimatorController {
 public:
  static constexpr int kNone = -1;

  struct Term {
    enum class Kind { kSet, kEqual, kLess, kGreater, kTag, kEnd };
    Kind kind = Kind::kSet;
    bool negated = false;
    int index = 0;  // of the parameter, or the tag's bit
    double value = 0;
  };
  struct Edge {
    std::vector<Term> terms;
    int state = kNone;
    int machine = kNone;
    bool waits_for_end = false;
  };
  struct StateNode {
    std::int32_t hash = 0;
    int machine = kNone;
    int speed = kNone;
    std::uint64_t tags = 0;
    std::vector<Edge> edges;
  };
  struct MachineNode {
    std::int32_t hash = 0;
    bool holds_states = false;
    std::vector<Edge> edges;
  };

  // The controller at an asset path, built once in each runtime: a registered one, or a file (see
  // controller_file.cpp for the format). A missing one is reported and gives an empty result.
  static Shared<const AnimatorController> Load(std::string_view asset_path);

  // Throws std::invalid_argument, naming the fault, unless the graph is sound.
  explicit AnimatorController(AnimatorGraph graph);

  const AnimatorGraph& Graph() const { return graph_; }
  // Indexes into the graph's lists, or kNone.
  int FindParameter(std::int32_t hash) const;
  int FindState(std::int32_t hash) const;

  // These run parallel to the graph's lists.
  const std::vector<StateNode>& States() const { return states_; }
  const std::vector<MachineNode>& Machines() const { return machines_; }
  const std::vector<Edge>& FromAnyState() const { return from_any_state_; }

 private:
  void IndexNames();
  void LinkState(std::size_t index);
  void LinkMachine(std::size_t index);
  void RefuseCircles(int machine, std::size_t depth) const;
  std::vector<Edge> Compile(const std::vector<Route>& routes) const;
  Term ParseTerm(std::vector<std::string> words) const;
  int FindMachine(std::string_view name) const;
  [[noreturn]] void Refuse(const std::string& fault) const;

  // Name hashes to list indexes. Flat, since the game reads parameters many times a frame.
  class NameIndex {
   public:
    // False when the hash is there already.
    bool Add(std::int32_t hash);
    int Find(std::int32_t hash) const;

   private:
    std::size_t SlotOf(std::int32_t hash) const;
    struct Slot {
      std::int32_t hash = 0;
      int index = kNone;
    };
    std::vector<Slot> slots_;
    std::size_t count_ = 0;
  };

  AnimatorGraph graph_;
  NameIndex parameter_index_;
  NameIndex state_index_;
  std::vector<std::string> tags_;
  std::vector<StateNode> states_;
  std::vector<MachineNode> machines_;
  std::vector<Edge> from_any_state_;
};

inline Shared<const AnimatorController> LoadAnimatorController(std::string_view asset_path) {
  return AnimatorController::Load(asset_path);
}

// A behaviour that controller files can name, for a graph that code builds.
BehaviourFactory BehaviourNamed(std::string_view name);

// Gives a graph that code builds an asset path. Call it from a static initialiser.
bool RegisterAnimatorGraph(std::string_view asset_path, AnimatorGraph (*build)());

}  // namespace engine
