/*
 * Keeps keys sorted by time, so that Evaluate can find the two around a time by binary search and
 * blend between them.
 */
#include "engine/math/curve.h"

#include <algorithm>

#include "engine/math/math.h"

namespace engine {

Curve::Curve(std::initializer_list<Key> keys) {
  for (const Key& key : keys) AddKey(key.time, key.value);
}

void Curve::AddKey(float time, float value) {
  keys_.insert(std::ranges::upper_bound(keys_, time, {}, &Key::time), {time, value});
}

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  // Of keys with equal times the last added counts from that time on, which makes a jump.
  const auto after = std::ranges::upper_bound(keys_, time, {}, &Key::time);
  if (after == keys_.begin()) return after->value;
  const auto before = after - 1;
  if (after == keys_.end()) return before->value;
  return Lerp(before->value, after->value, InverseLerp(before->time, after->time, time));
}

}  // namespace engine
