#pragma once

#include <optional>

#include "engine/math/math.h"

namespace engine {

// A convex shape as the narrow phase sees it: a core (a point, a segment along the local y axis,
// or a box) grown on every side by a margin. A sphere is a point grown by its radius, a capsule a
// segment grown by its radius, and a box a slightly smaller box with rounded edges.
struct ShapeCore {
  enum class Kind { kPoint, kSegment, kBox };
  Kind kind = Kind::kPoint;
  Vec3 centre;
  Quat rotation = kNoRotation;
  // Half the segment's length, for a segment.
  float half_length = 0;
  // The core's half size, for a box.
  Vec3 half_extents;
  float margin = 0;
};

// The shortest distance between the two cores, 0 when they meet; empty for two boxes.
std::optional<float> CoreDistance(const ShapeCore& a, const ShapeCore& b);

}  // namespace engine
