/*
 * Ties components to the scene's state tracking, to their sequences and to a registry of types by
 * name. A timed call is a sequence as well: it is wrapped in DelayedCall and started with a flag
 * that sets it apart, so ordinary sequences and timed calls can be stopped separately. The
 * registry stores pointers, so a registered type must outlive every lookup.
 */
#include "engine/scene/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>

#include "engine/scene/scene.h"
#include "engine/scene/sequence_run.h"

namespace engine {
namespace {

// Filled before `main`, constant afterwards.
std::map<std::string, const ComponentType*, std::less<>>& Registry() {
  // Built at first use, so that static initialisers in other source files can register types
  // whatever order they run in.
  static std::map<std::string, const ComponentType*, std::less<>> types;
  return types;
}

Sequence DelayedCall(float delay, std::optional<float> interval, Action<> call) {
  // Counted from the schedule, not from the frame that ran the call, so that repeats do not drift.
  float due = Time().Now() + delay;
  while (true) {
    co_await Seconds(due - Time().Now());
    Guarded("delayed call", call);
    if (!interval) break;
    // With a first delay of 1 and an interval of 2 from time 10, calls fall due at 11, 13 and 15;
    // if the first runs at 11.02, the next wait is 1.98.
    due += *interval;
  }
}

}  // namespace

void Component::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (created_) Scene::Instance().Refresh(*this);
}

SequenceHandle Component::Start(Sequence sequence) {
  if (!Alive() || !object_->Showing()) {
    Log(LogLevel::kWarning, "a sequence cannot start on the hidden " + object_->Path());
    return {};
  }
  return SequenceRun::Start(*this, std::move(sequence), false);
}

void Component::StopSequences() { SequenceRun::StopAll(*this, false); }

SequenceHandle Component::CallAfter(float delay, Action<> call) {
  if (!Alive()) return {};
  return SequenceRun::Start(*this, DelayedCall(delay, std::nullopt, std::move(call)), true);
}

SequenceHandle Component::CallEvery(float first_delay, float interval, Action<> call) {
  if (!Alive()) return {};
  return SequenceRun::Start(*this, DelayedCall(first_delay, interval, std::move(call)), true);
}

void Component::CancelCalls() { SequenceRun::StopAll(*this, true); }

std::string Component::TypeName() const {
  for (const auto& [name, type] : Registry()) {
    if (type == type_) return name;
  }
  const std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, nullptr), std::free);
  // The demangler returns null on failure, and the raw name serves instead; its buffer comes from
  // malloc, hence the free above.
  return name ? name.get() : typeid(*this).name();
}

bool RegisterComponentType(std::string_view name, const ComponentType& type) {
  // An existing entry is left in place, so registering the same type again returns false, while a
  // second type under that name throws.
  const auto [entry, added] = Registry().emplace(name, &type);
  if (entry->second != &type) throw std::logic_error("two components are named " + entry->first);
  return added;
}

const ComponentType* FindComponentType(std::string_view name) {
  const auto found = Registry().find(name);
  return found == Registry().end() ? nullptr : found->second;
}

}  // namespace engine
