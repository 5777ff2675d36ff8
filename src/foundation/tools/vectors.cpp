/*
 * Turns ground directions into yaws and eight-way snaps, measures points against a line, and
 * solves vertical motion under constant gravity. Both snapping functions go through SectorOf, so a
 * direction gets the same sector whether the caller wants an angle or a vector. The line functions
 * rest on projection, and the launch variant builds on the plain foot point. Nothing here holds
 * state; only the drop time logs, when it finds no usable answer.
 */
#include "foundation/tools/vectors.h"

#include <algorithm>
#include <array>

#include "foundation/vorm_debug.h"

namespace soccer::CommonTool {
namespace {

constexpr float kSectorWidth = 45;

// 0 is forward, counting clockwise. A yaw on a border belongs to the lower sector, but never to 0.
int SectorOf(Vec3 direction) {
  const float yaw = YawOf(direction);
  // Sector 0 has no test of its own because it wraps around north: a yaw of 350 fails all seven
  // ranges, the last ending at 337.5, and falls through to 0.
  for (int sector = 1; sector < 8; ++sector) {
    const float middle = kSectorWidth * static_cast<float>(sector);
    if (yaw >= middle - kSectorWidth / 2 && yaw <= middle + kSectorWidth / 2) return sector;
  }
  return 0;
}

}  // namespace

Vec3 GetDirectionByEuler(float yaw) {
  return {std::sin(yaw * kDegToRad), 0, std::cos(yaw * kDegToRad)};
}

float GetEulerTo8Direction(Vec3 direction) {
  // A zero direction has no yaw, so it shares the result 0 with forward.
  return Near(direction, kZero) ? 0 : kSectorWidth * static_cast<float>(SectorOf(direction));
}

Vec3 GetVectorTo8Direction(Vec3 direction) {
  // The order must match SectorOf: entry 2 is 90 degrees, which is +x. Diagonals are longer than 1
  // here and are normalised on return.
  static constexpr std::array<Vec3, 8> kDirections{{{0, 0, 1},
                                                    {1, 0, 1},
                                                    {1, 0, 0},
                                                    {1, 0, -1},
                                                    {0, 0, -1},
                                                    {-1, 0, -1},
                                                    {-1, 0, 0},
                                                    {-1, 0, 1}}};
  return Near(direction, kZero) ? kZero : Normalized(kDirections.at(SectorOf(direction)));
}

float GetDistancePointVerticalLine(Vec3 point, Vec3 linePoint1, Vec3 linePoint2) {
  // Pythagoras: for the point (3, 0, 4) and a line along z through the origin, 25 - 16 leaves 9,
  // so the distance is 3.
  const Vec3 offset = point - linePoint1;
  const Vec3 along = engine::Project(offset, linePoint2 - linePoint1);
  // Clamped: for a point on the line, rounding can leave the difference just below zero.
  return std::sqrt(std::max(0.f, SqrLength(offset) - SqrLength(along)));
}

Vec3 GetCrossPointFromPointVerticalLine(Vec3 point, Vec3 launchPoint, Vec3 targetPoint) {
  return launchPoint + engine::Project(point - launchPoint, targetPoint - launchPoint);
}

ClostDitanceFromPointToDirection GetClostDistanceFromPointToDirection(Vec3 point, Vec3 launchPoint,
                                                                      Vec3 targetPoint) {
  const Vec3 foot = GetCrossPointFromPointVerticalLine(point, launchPoint, targetPoint);
  // Only the launch side is tested, so a foot beyond the target still counts as ahead.
  if (Dot(targetPoint - launchPoint, foot - launchPoint) > 0) return {Distance(point, foot), foot};
  return {std::min(Distance(point, launchPoint), Distance(point, targetPoint)), foot};
}

float GetTimeForGravityDrop(float distance, float currentSpeedY, float gravityY) {
  if (distance == 0) return 0;
  const float shift = currentSpeedY / gravityY;
  // Solves distance = speed * t + gravity * t * t / 2. Rising 3.75 at speed 10 under gravity -10
  // gives shift -1 and discriminant 0.25, so the times are 0.5 and 1.5.
  const float discriminant = 2 * distance / gravityY + shift * shift;
  if (discriminant < 0) {
    if (const float time_to_peak = -currentSpeedY / gravityY; time_to_peak > 0) {
      VormDebug::LogError("数据出错了当前速度到不了这个距离:distance:  {}  timeToSpeed0:{}",
                          distance, time_to_peak);
      return time_to_peak;
    }
    VormDebug::LogError(
        "数据出错了：tmp1:  {}   tmp2:{}  distance:{}  currentSpeedY:{}  gravityY:{}", shift,
        discriminant, distance, currentSpeedY, gravityY);
    return 0;
  }

  const float root = std::sqrt(discriminant);
  const float later = root - shift;
  const float earlier = -root - shift;
  // The root is not negative, so this is the smaller time and must be tried first; a time at or
  // before now does not count.
  if (earlier > 0) return earlier;
  if (later > 0) return later;
  VormDebug::LogError("数据出错了：time1  {}   time2:{}  distance:{} currentSpeedY: {} gravityY:{}",
                      later, earlier, distance, currentSpeedY, gravityY);
  return 0;
}

}  // namespace soccer::CommonTool
