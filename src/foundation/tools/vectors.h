#pragma once

#include "foundation/vocabulary.h"

// Directions and distances. A yaw is in degrees from 0 to 360: 0 along +z, 90 along +x.
namespace soccer {

struct ClostDitanceFromPointToDirection {
  float distance = 0;
  Vec3 vec3ClostPoint = kZero;
};

// A positive turn is clockwise seen from above.
inline Vec3 Turned(Vec3 direction, float degrees) { return AngleAxis(degrees, kUp) * direction; }
// The unit vector along the ground from one point to another, and the distance along it.
inline Vec3 FlatDirection(Vec3 from, Vec3 to) { return Normalized(Flat(to - from)); }
inline float FlatDistance(Vec3 a, Vec3 b) { return Length(Flat(b - a)); }

template <class T, class... Values>
constexpr bool IsOneOf(T value, Values... values) {
  return ((value == values) || ...);
}

namespace CommonTool {

inline Vec3 GetVector3WithoutY(Vec3 vector) { return Flat(vector); }
Vec3 GetDirectionByEuler(float yaw);
inline float GetEulerByForward(Vec3 direction) { return YawOf(direction); }
// Snapped to the nearest of eight directions. The zero vector gives zero.
float GetEulerTo8Direction(Vec3 direction);
Vec3 GetVectorTo8Direction(Vec3 direction);

// The distance to the endless line through two points, and the nearest point on it.
float GetDistancePointVerticalLine(Vec3 point, Vec3 linePoint1, Vec3 linePoint2);
Vec3 GetCrossPointFromPointVerticalLine(Vec3 point, Vec3 launchPoint, Vec3 targetPoint);
// The same, but for a point that is not ahead of the launch the distance is to the nearer end.
ClostDitanceFromPointToDirection GetClostDistanceFromPointToDirection(Vec3 point, Vec3 launchPoint,
                                                                      Vec3 targetPoint);

// The first time at which something has risen by `distance` (or fallen, when that is negative). For
// a height it never reaches, the time of its highest point; 0 when neither lies ahead.
float GetTimeForGravityDrop(float distance, float currentSpeedY, float gravityY);

}  // namespace CommonTool
}  // namespace soccer
