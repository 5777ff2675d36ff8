#pragma once

#include <vector>

namespace engine {

// Straight lines through keys, holding the end values beyond them.
// In a template: "50:5.4 100:6.9".
class Curve {
 public:
  struct Key {
    float time;
    float value;
  };

  Curve() = default;
  Curve(std::initializer_list<Key> keys);

  void AddKey(float time, float value);
  const std::vector<Key>& Keys() const { return keys_; }
  // 0 for a curve without keys.
  float Evaluate(float time) const;

 private:
  std::vector<Key> keys_;
};

}  // namespace engine
