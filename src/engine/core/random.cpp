/*
 * A 64-bit counter, scrambled on each draw, supplies the numbers, so the seed and the order of
 * calls fix the whole sequence.
 */
#include "engine/core/random.h"

#include "engine/core/runtime.h"

namespace engine {

void Random::Seed(uint64_t seed) { state_ = seed; }

// SplitMix64, which mixes well enough that neighbouring seeds give unrelated matches.
uint32_t Random::Next() {
  uint64_t mixed = state_ += 0x9e3779b97f4a7c15;
  mixed = (mixed ^ mixed >> 30) * 0xbf58476d1ce4e5b9;
  mixed = (mixed ^ mixed >> 27) * 0x94d049bb133111eb;
  return static_cast<uint32_t>((mixed ^ mixed >> 31) >> 32);
}

int Random::Range(int min, int max) {
  const int64_t span = int64_t{max} - min;
  // Scales 32 random bits to 0 up to |span| - 1: Range(5, 2) has span -3 and gives 5, 4 or 3.
  const auto offset = static_cast<int64_t>(Next() * static_cast<uint64_t>(std::abs(span)) >> 32);
  return static_cast<int>(span < 0 ? min - offset : min + offset);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

// 24 bits fit a float exactly, so the largest draw gives exactly 1.
float Random::Value() { return static_cast<float>(Next() >> 8) / 0xffffff; }

Random& GameRandom() { return Runtime::Current().GameRandom(); }
Random& DecorRandom() { return Runtime::Current().DecorRandom(); }

}  // namespace engine
