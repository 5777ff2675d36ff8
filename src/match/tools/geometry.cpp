/*
 * Solves small problems in closed form for circles, lines, throws and player offsets. The
 * functions keep no state, and those on the ground carry z in the second component of a `Vec2`.
 * Both three-point functions share one solver and differ only in the plane they project on.
 */
#include "match/tools/geometry.h"

#include <cmath>

#include "foundation/vorm_debug.h"

namespace soccer::GameCommonTool {
namespace {

// Subtracting the circle's equation at neighbouring points leaves two linear equations, solved by
// determinants. For (0,0), (2,0), (2,2), p and q are 4 and the determinant 16, giving (1,1).
// Points in one line make the determinant zero.
Vec2 CircleCentre(Vec2 p1, Vec2 p2, Vec2 p3) {
  const Vec2 first = 2.f * (p2 - p1);
  const Vec2 second = 2.f * (p3 - p2);
  const float p = Square(p2.x) - Square(p1.x) + Square(p2.y) - Square(p1.y);
  const float q = Square(p3.x) - Square(p2.x) + Square(p3.y) - Square(p2.y);
  const float determinant = first.x * second.y - first.y * second.x;
  return {(second.y * p - first.y * q) / determinant, (first.x * q - second.x * p) / determinant};
}

// NaN when the line passes outside the circle.
float HalfChord(float radius, float offset) { return std::sqrt(Square(radius) - Square(offset)); }

}  // namespace

SphereData GetSphereDataBy3Point(Vec3 px1, Vec3 px2, Vec3 px3) {
  VormDebug::LogError(
      "GetSphereDataBy3Point: ({:.2f}, {:.2f}, {:.2f})  px2:  ({:.2f}, {:.2f}, {:.2f})  px3: "
      "({:.2f}, {:.2f}, {:.2f})",
      px1.x, px1.y, px1.z, px2.x, px2.y, px2.z, px3.x, px3.y, px3.z);
  const Vec2 first(px1.x, px1.z);
  const Vec2 centre = CircleCentre(first, {px2.x, px2.z}, {px3.x, px3.z});
  return {{centre.x, 0, centre.y}, Distance(centre, first)};
}

SphereData GetSphereDataBy3PointWithoutZ(Vec3 px1, Vec3 px2, Vec3 px3) {
  const Vec2 centre = CircleCentre(Vec2(px1), Vec2(px2), Vec2(px3));
  return {Vec3(centre, 0), Distance(centre, Vec2(px1))};
}

float GetZbyXOnLine(Vec3 point1, Vec3 point2, float x) {
  return point2.z - (point2.x - x) * (point2.z - point1.z) / (point2.x - point1.x);
}

ThrouhCurvePointZ GetThrouhCurvePointByX(Vec3 curRadium, float radium, float posX) {
  const float half = HalfChord(radium, posX - curRadium.x);
  return {curRadium.z + half, curRadium.z - half};
}

ThrouhCurvePointX GetThrouhCurvePointByZ(Vec3 curRadium, float radium, float posZ) {
  const float half = HalfChord(radium, posZ - curRadium.z);
  return {curRadium.x + half, curRadium.x - half};
}

// Speed over radius is in radians: 10 on a radius of 5 is 2 a second, about 114.6 degrees.
float GetCurveAngleSpeedByLineSpeed(float lineSpeed, float radium) {
  return lineSpeed * 180 / (radium * kPi);
}

// `gravity` is negative for a downward pull. Speed 10, distance 3.2 and gravity -10 give q = -1
// and root = 0.6, so 0.4 on the way up and 1.6 on the way down. A height above the peak gives NaN.
DoubleValue GetTimeGravityBySpeed(float speed, float distance, float gravity) {
  const float q = speed / gravity;
  const float root = std::sqrt(2 * distance / gravity + q * q);
  return {-root - q, root - q};
}

Vec3 GetWorldPointByLocalDeltaPosition(Vec3 playerPostion, Vec3 forward, Vec3 localInPlayer) {
  return playerPostion + LookRotation(forward) * localInPlayer;
}

// Undoes the function above by subtracting the same turned offset, then drops the height.
Vec3 GetWoldPlayerPositionByLocalDeltaPosition(Vec3 pointWorld, Vec3 forward, Vec3 localInPlayer) {
  return Flat(pointWorld - LookRotation(forward) * localInPlayer);
}

}  // namespace soccer::GameCommonTool
