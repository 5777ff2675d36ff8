#include "engine/physics/core_distance.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {
namespace {

using Kind = ShapeCore::Kind;

struct Segment {
  Vec3 from, to;
};

Segment SegmentOf(const ShapeCore& core) {
  const Vec3 half = core.rotation * Vec3(0, core.half_length, 0);
  return {core.centre - half, core.centre + half};
}

float PointToSegment(Vec3 point, Segment segment) {
  const Vec3 along = segment.to - segment.from;
  const float length2 = SqrLength(along);
  const float t = length2 > 0 ? Clamp01(Dot(point - segment.from, along) / length2) : 0;
  return Distance(point, segment.from + along * t);
}

// Either both closest points lie inside their segments, where the two lines come closest, or one
// of them is an end; taking the least of those is exact even for parallel segments.
float SegmentToSegment(Segment a, Segment b) {
  float least = std::min({PointToSegment(a.from, b), PointToSegment(a.to, b),
                          PointToSegment(b.from, a), PointToSegment(b.to, a)});
  const Vec3 d1 = a.to - a.from, d2 = b.to - b.from, r = a.from - b.from;
  const float aa = SqrLength(d1), ee = SqrLength(d2), bb = Dot(d1, d2);
  const float denominator = aa * ee - bb * bb;
  if (denominator <= 0 || ee <= 0) return least;
  const float s = (bb * Dot(d2, r) - Dot(d1, r) * ee) / denominator;
  const float t = (Dot(d2, r) + s * bb) / ee;
  if (s > 0 && s < 1 && t > 0 && t < 1) {
    least = std::min(least, Distance(a.from + d1 * s, b.from + d2 * t));
  }
  return least;
}

// The squared distance from a point, in the box's own space, to the box.
float SquaredToBox(Vec3 local, Vec3 half) {
  float sum = 0;
  for (int axis = 0; axis < 3; ++axis) {
    sum += Square(std::max(0.f, std::abs(local[axis]) - half[axis]));
  }
  return sum;
}

float PointToBox(Vec3 point, const ShapeCore& box) {
  return std::sqrt(SquaredToBox(Inverse(box.rotation) * (point - box.centre), box.half_extents));
}

// The squared distance to the box along the segment is convex and, between the moments where the
// segment crosses one of the box's six planes, quadratic; each piece's least value is exact.
float SegmentToBox(Segment segment, const ShapeCore& box) {
  const Quat into = Inverse(box.rotation);
  const Vec3 from = into * (segment.from - box.centre);
  const Vec3 along = into * (segment.to - box.centre) - from;
  const Vec3 half = box.half_extents;

  std::array<float, 8> cuts{};
  int count = 0;
  cuts[count++] = 0;
  for (int axis = 0; axis < 3; ++axis) {
    if (along[axis] == 0) continue;
    for (const float plane : {-half[axis], half[axis]}) {
      const float t = (plane - from[axis]) / along[axis];
      if (t > 0 && t < 1) cuts[count++] = t;
    }
  }
  cuts[count++] = 1;
  std::sort(cuts.begin(), cuts.begin() + count);

  float least = SquaredToBox(from, half);
  for (int piece = 0; piece + 1 < count; ++piece) {
    const float start = cuts[piece], end = cuts[piece + 1];
    const float middle = (start + end) / 2;
    // Within the piece each axis lies wholly below, inside or above the box.
    float a = 0, b = 0;
    for (int axis = 0; axis < 3; ++axis) {
      const float x = from[axis] + along[axis] * middle;
      if (std::abs(x) <= half[axis]) continue;
      const float offset = from[axis] - (x > 0 ? half[axis] : -half[axis]);
      a += Square(along[axis]);
      b += 2 * along[axis] * offset;
    }
    const float t = a > 0 ? Clamp(-b / (2 * a), start, end) : start;
    least = std::min({least, SquaredToBox(from + along * t, half)});
  }
  least = std::min(least, SquaredToBox(from + along, half));
  return std::sqrt(least);
}

}  // namespace

std::optional<float> CoreDistance(const ShapeCore& a, const ShapeCore& b) {
  if (a.kind > b.kind) return CoreDistance(b, a);
  switch (a.kind) {
    case Kind::kPoint:
      switch (b.kind) {
        case Kind::kPoint:
          return Distance(a.centre, b.centre);
        case Kind::kSegment:
          return PointToSegment(a.centre, SegmentOf(b));
        case Kind::kBox:
          return PointToBox(a.centre, b);
      }
      break;
    case Kind::kSegment:
      if (b.kind == Kind::kSegment) return SegmentToSegment(SegmentOf(a), SegmentOf(b));
      return SegmentToBox(SegmentOf(a), b);
    case Kind::kBox:
      break;
  }
  return std::nullopt;
}

}  // namespace engine
