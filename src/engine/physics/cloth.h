#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/math/math.h"

namespace engine {

// A hanging net, for looks only. It lives in a world of its own, so whoever draws it steps it and
// nothing in the game can depend on it.
class Cloth {
 public:
  struct Ball {
    Vec3 centre;
    float radius;
  };

  // `points` are world positions, row after row; those in `pinned` never move.
  Cloth(std::span<const Vec3> points, int columns, std::span<const int> pinned);
  ~Cloth();

  // Returns whether the ball touches the cloth. A settled cloth costs nothing until it does.
  bool Step(float seconds, const Ball& ball);
  // Shoves the points within `radius` of `centre`, as a hit would.
  void Push(Vec3 centre, float radius, Vec3 velocity);
  bool Settled() const;
  const std::vector<Vec3>& Points() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
