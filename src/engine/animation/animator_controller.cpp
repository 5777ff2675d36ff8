/*
 * Checks a written graph and compiles it into nodes that refer to each other by index. Names and
 * tags are collected first, because routes are then resolved against them; conditions become edges
 * with lists of terms. The first fault found throws, so a constructed controller has passed all
 * these checks. Afterwards parameters and states are found by hash alone.
 */
#include "engine/animation/animator_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "engine/core/text.h"

namespace engine {
namespace {

using Phrase = std::vector<std::string>;
using Kind = AnimatorController::Term::Kind;

// Each tag takes one bit of StateNode::tags, a 64-bit mask.
constexpr std::size_t kMaxTags = 64;

struct Comparison {
  std::string_view sign;
  Kind kind;
  bool negated;
};
// Six signs need only three kinds: ">=" is "not less". For 5 >= 5, kLess gives false and the
// negation makes it true.
constexpr Comparison kComparisons[] = {
    {"==", Kind::kEqual, false}, {"!=", Kind::kEqual, true},   {"<", Kind::kLess, false},
    {">=", Kind::kLess, true},   {">", Kind::kGreater, false}, {"<=", Kind::kGreater, true},
};

// Gives one group more than there are separators, so a group may be empty: "a and" yields {a} and
// {}, and ParseTerm refuses the empty one.
std::vector<Phrase> SplitAt(const Phrase& words, std::string_view separator) {
  std::vector<Phrase> groups(1);
  for (const std::string& word : words) {
    if (word == separator) {
      groups.emplace_back();
    } else {
      groups.back().push_back(word);
    }
  }
  return groups;
}

}  // namespace

AnimatorController::AnimatorController(AnimatorGraph graph)
    : graph_(std::move(graph)), states_(graph_.states.size()), machines_(graph_.machines.size()) {
  if (graph_.states.empty()) Refuse("it has no state");
  IndexNames();
  for (std::size_t i = 0; i < states_.size(); ++i) LinkState(i);
  for (std::size_t i = 0; i < machines_.size(); ++i) LinkMachine(i);
  // Needs the edges of all machines, so it cannot be merged into the loop above. Every machine
  // serves as a start, because a circle need not be reachable from the first.
  for (std::size_t i = 0; i < machines_.size(); ++i) RefuseCircles(static_cast<int>(i), 0);
  from_any_state_ = Compile(graph_.from_any_state);
}

std::size_t AnimatorController::NameIndex::SlotOf(std::int32_t hash) const {
  // Fibonacci hashing spreads hashes that differ only in their high bits.
  return (static_cast<std::uint32_t>(hash) * 0x9E3779B1u) & (slots_.size() - 1);
}

// The index stored is the number of earlier additions, so names must be added in the order of the
// graph's list.
bool AnimatorController::NameIndex::Add(std::int32_t hash) {
  if (Find(hash) != kNone) return false;
  // At most half full, so that a search soon meets an empty slot.
  if (2 * (count_ + 1) > slots_.size()) {
    // The size stays a power of two, as the mask in SlotOf requires. The first name makes 8 slots;
    // the fifth, since 2 * 5 > 8, makes bit_ceil(20) = 32.
    const std::size_t size = std::max<std::size_t>(8, std::bit_ceil(4 * (count_ + 1)));
    const std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(size));
    for (const Slot& slot : old) {
      if (slot.index == kNone) continue;
      // A slot's place depends on the table's size, so each entry is placed anew, while its index
      // is kept.
      std::size_t at = SlotOf(slot.hash);
      while (slots_[at].index != kNone) at = (at + 1) & (slots_.size() - 1);
      slots_[at] = slot;
    }
  }
  std::size_t at = SlotOf(hash);
  while (slots_[at].index != kNone) at = (at + 1) & (slots_.size() - 1);
  slots_[at] = {hash, static_cast<int>(count_++)};
  return true;
}

int AnimatorController::NameIndex::Find(std::int32_t hash) const {
  if (slots_.empty()) return kNone;
  // Ends because the table always has empty slots: Add keeps it at most half full. An empty slot
  // proves absence, since Add would have used it and nothing is ever removed.
  for (std::size_t at = SlotOf(hash);; at = (at + 1) & (slots_.size() - 1)) {
    if (slots_[at].index == kNone) return kNone;
    if (slots_[at].hash == hash) return slots_[at].index;
  }
}

int AnimatorController::FindParameter(std::int32_t hash) const {
  return parameter_index_.Find(hash);
}

int AnimatorController::FindState(std::int32_t hash) const { return state_index_.Find(hash); }

int AnimatorController::FindMachine(std::string_view name) const {
  const auto found = std::ranges::find(graph_.machines, name, &AnimatorMachine::name);
  return found == graph_.machines.end() ? kNone : static_cast<int>(found - graph_.machines.begin());
}

void AnimatorController::IndexNames() {
  const auto add = [this](NameIndex& index, const std::string& name) {
    // Two different names with equal hashes are refused as well, because later lookups compare
    // only the hash. Parameters and states have separate indexes and may share a name.
    if (!index.Add(HashName(name))) {
      Refuse(fmt::format("the name '{}' is taken", name));
    }
  };
  for (const AnimatorParameter& parameter : graph_.parameters) {
    add(parameter_index_, parameter.name);
  }
  for (const AnimatorState& state : graph_.states) {
    add(state_index_, state.name);
    // A route gives just a name, so a shared one would leave its edge with two targets.
    if (FindMachine(state.name) != kNone) {
      Refuse(fmt::format("'{}' names both a state and a machine", state.name));
    }
    for (const std::string& tag : state.tags) {
      // A tag's position here, in order of first appearance, becomes its bit number. The list must
      // be complete before any "@tag" condition is parsed.
      if (std::ranges::find(tags_, tag) == tags_.end()) tags_.push_back(tag);
    }
  }
  if (tags_.size() > kMaxTags) Refuse("it has too many tags");
}

void AnimatorController::LinkState(std::size_t index) {
  const AnimatorState& state = graph_.states[index];
  StateNode& node = states_[index];
  node.hash = HashName(state.name);
  node.edges = Compile(state.routes);
  for (const std::string& tag : state.tags) {
    // With tags_ holding a, b, c, a state tagged a and c gets 1 | 4 = 5. The one is 64 bits wide
    // so that the shift can reach bit 63.
    node.tags |= std::uint64_t{1} << (std::ranges::find(tags_, tag) - tags_.begin());
  }
  if (!state.machine.empty()) {
    node.machine = FindMachine(state.machine);
    if (node.machine == kNone) Refuse(fmt::format("unknown machine '{}'", state.machine));
    machines_[node.machine].holds_states = true;
  }
  if (!state.speed.empty()) {
    node.speed = FindParameter(HashName(state.speed));
    if (node.speed == kNone) Refuse(fmt::format("unknown speed parameter '{}'", state.speed));
  }
  if (state.clips.empty()) Refuse(fmt::format("'{}' has no clip", state.name));
  for (const auto& [variant, clip] : state.clips) {
    // Written as a negation so that a NaN length is refused along with zero and negative ones.
    if (!(clip.length > 0)) Refuse(fmt::format("clip {} of '{}' is empty", variant, state.name));
  }
}

void AnimatorController::LinkMachine(std::size_t index) {
  const AnimatorMachine& machine = graph_.machines[index];
  MachineNode& node = machines_[index];
  node.hash = HashName(machine.name);
  node.edges = Compile(machine.routes);
  const auto leads_nowhere = [](const Route& route) { return route.to.empty(); };
  // An edge without terms always holds. Ending with one, and having no route without a target,
  // ensures that some route is taken and leads somewhere.
  if (node.edges.empty() || !node.edges.back().terms.empty() ||
      std::ranges::any_of(machine.routes, leads_nowhere)) {
    Refuse(fmt::format("machine '{}' may fail to choose a state", machine.name));
  }
}

// Follows every edge from machine to machine, whatever its conditions. A path deeper than the
// number of machines must have repeated one: with A and B leading to each other, depths 0 to 3
// visit A, B, A, B, and 3 > 2 is refused.
void AnimatorController::RefuseCircles(int machine, std::size_t depth) const {
  if (depth > machines_.size()) Refuse("its machines lead in a circle");
  for (const Edge& edge : machines_[machine].edges) {
    if (edge.machine != kNone) RefuseCircles(edge.machine, depth + 1);
  }
}

// Makes one edge for each "or" alternative, all with the route's target and in the written order.
// "a and b or end" gives an edge with terms a and b, then one with end, so "and" binds tighter.
std::vector<AnimatorController::Edge> AnimatorController::Compile(
    const std::vector<Route>& routes) const {
  std::vector<Edge> edges;
  for (const Route& route : routes) {
    Edge target;
    if (!route.to.empty()) {
      target.state = FindState(HashName(route.to));
      target.machine = FindMachine(route.to);
      if (target.state == kNone && target.machine == kNone) {
        Refuse(fmt::format("a route leads to the unknown '{}'", route.to));
      }
    }
    const Phrase words = Words(route.when);
    // Handled apart, because SplitAt would return one empty group here and ParseTerm would refuse
    // it.
    if (words.empty()) {
      edges.push_back(target);
      continue;
    }
    for (const Phrase& alternative : SplitAt(words, "or")) {
      Edge& edge = edges.emplace_back(target);
      for (const Phrase& term : SplitAt(alternative, "and")) {
        const Term& parsed = edge.terms.emplace_back(ParseTerm(term));
        // One plain "end" among the terms marks the whole edge; "not end" does not.
        edge.waits_for_end |= parsed.kind == Kind::kEnd && !parsed.negated;
      }
    }
  }
  return edges;
}

AnimatorController::Term AnimatorController::ParseTerm(Phrase words) const {
  // Built before a leading "not" is removed, so the message quotes the whole condition.
  const std::string fault = fmt::format("cannot read the condition '{}'", Join(words, " "));
  Term term;
  // Strips a single "not". From "not not x" two words remain, which the size check refuses.
  if (!words.empty() && words.front() == "not") {
    term.negated = true;
    words.erase(words.begin());
  }
  if (words.size() != 1 && words.size() != 3) Refuse(fault);

  const std::string& subject = words.front();
  // Tested before the parameters, so a bare "end" always means the clip's end, even if a parameter
  // has that name.
  if (words.size() == 1 && subject == "end") {
    term.kind = Kind::kEnd;
    return term;
  }
  if (words.size() == 1 && subject.starts_with('@')) {
    const auto tag = std::ranges::find(tags_, subject.substr(1));
    if (tag == tags_.end()) Refuse(fmt::format("no state has the tag '{}'", subject));
    term.kind = Kind::kTag;
    term.index = static_cast<int>(tag - tags_.begin());
    return term;
  }

  term.index = FindParameter(HashName(subject));
  if (term.index == kNone) Refuse(fmt::format("unknown parameter '{}'", subject));
  const ParameterType type = graph_.parameters[term.index].type;
  const bool is_number = type == ParameterType::kFloat || type == ParameterType::kInteger;
  // A number needs a comparison, and a bool or trigger must stand alone: both a bare integer name
  // and "Ready == 1" for a bool are refused.
  if (is_number != (words.size() == 3)) Refuse(fault);
  if (!is_number) return term;

  const auto comparison = std::ranges::find(kComparisons, words[1], &Comparison::sign);
  const std::optional<double> value = ParseNumber<double>(words[2]);
  if (comparison == std::end(kComparisons) || !value) Refuse(fault);
  // Rounded to float as the parameter's own values are. The double 0.1 differs from the float 0.1,
  // so "== 0.1" would otherwise never hold.
  term.value = type == ParameterType::kFloat ? static_cast<float>(*value) : *value;
  term.kind = comparison->kind;
  // Two negations cancel: "not Speed >= 5" becomes a plain kLess with 5, which holds for 3 and
  // fails for 5.
  term.negated ^= comparison->negated;
  return term;
}

void AnimatorController::Refuse(const std::string& fault) const {
  throw std::invalid_argument(fmt::format("animator controller {}: {}", graph_.name, fault));
}

}  // namespace engine
