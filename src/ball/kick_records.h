#pragma once

#include "ball/ballistics.h"
#include "net/protobuf/wire_vector.h"

namespace soccer {

// The radius of an ordinary curling ball, over the distance to its target: a bend of some 77°.
inline constexpr float kUsualBend = 0.8f;

// Writes a bend into a shot's or a pass's record, and returns the launch velocity along the ground.
template <class Record>
Vec3 Bend(Record& kick, protobuf::Enum_CurveBallType curve, Vec3 from, Vec3 target, float radius,
          float seconds) {
  const ballistics::CurvedLaunch launch = ballistics::BendTo(from, target, radius, seconds, curve);
  kick.set_curvetype(curve);
  kick.set_f_curveanglespeed(launch.angleSpeed);
  kick.set_f_curvelinespeed(launch.lineSpeed);
  kick.set_f_radium(launch.radius);
  *kick.mutable_curveradium() = CommonTool::ToVector3EX(launch.centre);
  return launch.velocity;
}

}  // namespace soccer
