#pragma once

#include <algorithm>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "engine/math/ease.h"
#include "engine/math/math.h"

namespace engine {

// A value over time. It holds its first key before the start and its last after the end.
template <typename T>
struct Track {
  struct Key {
    float time = 0;  // seconds
    T value{};
    Ease ease = Ease::kLinear;  // of the way to this key
  };

  Track() = default;
  Track(std::initializer_list<Key> list) : keys(list) {}

  bool Empty() const { return keys.empty(); }

  // An empty track gives the default value: zero, or no rotation.
  T At(float time) const {
    if (keys.empty()) return T{};
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const Key& last = *(next - 1);
    const float share = Eased(next->ease, (time - last.time) / (next->time - last.time));
    if constexpr (std::is_same_v<T, Quat>) {
      return Slerp(last.value, next->value, share);
    } else {
      return last.value + (next->value - last.value) * share;
    }
  }

  std::vector<Key> keys;  // in order of time; two at one time make a jump
};

}  // namespace engine
