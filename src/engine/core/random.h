#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

namespace engine {

// A small seedable generator that gives the same numbers on every machine.
class Random {
 public:
  explicit Random(uint64_t seed = 0) { Seed(seed); }
  void Seed(uint64_t seed);

  uint32_t Next();
  // From `min` up to but excluding `max`; `min` when they are equal.
  int Range(int min, int max);
  // From `min` to `max`, both included.
  float Range(float min, float max);
  // From 0 to 1, both included.
  float Value();

  // A random element of a list, which must not be empty.
  template <class List>
  decltype(auto) Pick(List& list) {
    return list.at(Range(0, static_cast<int>(std::size(list))));
  }
  template <class List>
  void Shuffle(List& list) {
    for (int i = static_cast<int>(std::size(list)) - 1; i > 0; --i) {
      std::swap(list[i], list[Range(0, i + 1)]);
    }
  }

 private:
  uint64_t state_ = 0;
};

// The generator behind everything that decides the game.
Random& GameRandom();
// The generator for sound and looks, whose draws must not change a match.
Random& DecorRandom();

}  // namespace engine
