#pragma once

#include "foundation/vocabulary.h"

// Circles, lines and arcs. Nothing here guards its input: a question without an answer gives NaN or
// infinity.

namespace soccer {

// A circle.
struct SphereData {
  Vec3 vec3_radiumPos;
  float f_radium = 0;
};

// The roots of a quadratic.
struct DoubleValue {
  float f_valueMin1 = 0;
  float f_valueMax2 = 0;
};

// Where a circle meets a line of constant x, the greater z first.
struct ThrouhCurvePointZ {
  float f_valueZ1 = 0;
  float f_valueZ2 = 0;
};

// Where a circle meets a line of constant z, the greater x first.
struct ThrouhCurvePointX {
  float f_valueX1 = 0;
  float f_valueX2 = 0;
};

// A point of the stroke that draws a free kick.
struct SwapPointInfo {
  float f_time = 0;
  Vec3 ve3_point;
};

namespace GameCommonTool {

// The circle through three points, on the ground and in the x-y plane.
SphereData GetSphereDataBy3Point(Vec3 px1, Vec3 px2, Vec3 px3);
SphereData GetSphereDataBy3PointWithoutZ(Vec3 px1, Vec3 px2, Vec3 px3);

float GetZbyXOnLine(Vec3 point1, Vec3 point2, float x);

// `curRadium` is the circle's centre and `radium` its radius.
ThrouhCurvePointZ GetThrouhCurvePointByX(Vec3 curRadium, float radium, float posX);
ThrouhCurvePointX GetThrouhCurvePointByZ(Vec3 curRadium, float radium, float posZ);
// Degrees a second.
float GetCurveAngleSpeedByLineSpeed(float lineSpeed, float radium);

// The two times at which a body thrown up at `speed` is `distance` above its start.
DoubleValue GetTimeGravityBySpeed(float speed, float distance, float gravity);

// The world point at an offset from a player who faces `forward`.
Vec3 GetWorldPointByLocalDeltaPosition(Vec3 playerPostion, Vec3 forward, Vec3 localInPlayer);
// Where on the ground he must stand for that offset to fall on `pointWorld`.
Vec3 GetWoldPlayerPositionByLocalDeltaPosition(Vec3 pointWorld, Vec3 forward, Vec3 localInPlayer);

}  // namespace GameCommonTool
}  // namespace soccer
