/*
 * Converts points between the engine's vectors and their wire records, rounding only on the way
 * out.
 */
#include "net/protobuf/wire_vector.h"

#include <cmath>

namespace soccer::CommonTool {
namespace {

// A double holds a float times 100 exactly, so nearbyint decides on the true value: 1.236 becomes
// 123.6, then 124, then 1.24.
float ToCentimetre(float metres) {
  return static_cast<float>(std::nearbyint(static_cast<double>(metres) * 100) / 100);
}

}  // namespace

engine::Vec3 ToVector3(const protobuf::VECTOR3EX& point) {
  return {point.x(), point.y(), point.z()};
}

engine::Vec3 GetVector3WithoutY(const protobuf::VECTOR3EX& point) {
  return {point.x(), 0, point.z()};
}

protobuf::VECTOR3EX ToVector3EX(engine::Vec3 point) {
  protobuf::VECTOR3EX record;
  record.set_x(ToCentimetre(point.x));
  record.set_y(ToCentimetre(point.y));
  record.set_z(ToCentimetre(point.z));
  return record;
}

protobuf::VECTOR3EX ToVector3EXWithoutY(engine::Vec3 point) {
  return ToVector3EX({point.x, 0, point.z});
}

}  // namespace soccer::CommonTool
