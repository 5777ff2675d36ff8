#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/diagnostics.h"
#include "engine/core/ref.h"

namespace engine {

// A single callback, which may be empty.
template <class... Args>
using Action = std::function<void(Args...)>;

// Calls a copy of `action` unless it is empty, so the action may replace or destroy itself.
template <class... Params, class... Args>
void Call(std::function<void(Params...)> action, Args&&... args) {
  if (action) action(std::forward<Args>(args)...);
}

// Wraps `call` so that it does nothing once `owner` is gone: `Bound(this, [this] {...})`.
template <class F>
auto Bound(Owner owner, F call) {
  return [owner = std::move(owner), call = std::move(call)]<class... Args>(Args&&... args) mutable
    requires std::invocable<F&, Args...>
  {
    if (owner.Alive()) call(std::forward<Args>(args)...);
  };
}

// The same for a method: `Bound(this, &Shop::OnBought)`.
template <class T, class Base, class... Args>
auto Bound(T* owner, void (Base::*method)(Args...)) {
  return [self = Ref<T>(owner), method](Args... args) {
    if (self) (self.Get()->*method)(std::forward<Args>(args)...);
  };
}

// A list of handlers, each of which ends with its owner. Raising walks a copy of the list, so a
// handler may add or remove handlers or destroy the event; each runs inside the failure boundary.
template <class... Args>
class Event {
 public:
  using Id = int;

  Id Add(Owner owner, Action<Args...> handler) {
    std::erase_if(handlers_, [](const auto& entry) { return !entry->owner.Alive(); });
    if (handler) {
      handlers_.push_back(
          std::make_shared<Entry>(Entry{++last_id_, std::move(owner), std::move(handler)}));
    }
    return last_id_;
  }
  template <class T, class Base, class... Params>
  Id Add(T* owner, void (Base::*method)(Params...)) {
    return Add(owner, [owner, method](Args... args) { (owner->*method)(args...); });
  }
  // Replaces all handlers by this one.
  Id Set(Owner owner, Action<Args...> handler) {
    Clear();
    return Add(std::move(owner), std::move(handler));
  }

  void Remove(Id id) {
    std::erase_if(handlers_, [id](const auto& entry) { return entry->id == id; });
  }
  void RemoveAllOf(const Owner& owner) {
    std::erase_if(handlers_, [&](const auto& entry) { return entry->owner == owner; });
  }
  void Clear() { handlers_.clear(); }

  bool Empty() const {
    for (const auto& entry : handlers_) {
      if (entry->owner.Alive()) return false;
    }
    return true;
  }

  void operator()(Args... args) const {
    if (handlers_.empty()) return;
    for (const auto handlers = handlers_; const auto& entry : handlers) {
      if (entry->owner.Alive()) Guarded("event", [&] { entry->handler(args...); });
    }
  }

 private:
  struct Entry {
    Id id;
    Owner owner;
    Action<Args...> handler;
  };
  std::vector<std::shared_ptr<Entry>> handlers_;
  Id last_id_ = 0;
};

}  // namespace engine
