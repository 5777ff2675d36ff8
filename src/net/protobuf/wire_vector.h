#pragma once

#include "engine/math/math.h"
#include "proto/vector.pb.h"

namespace soccer::CommonTool {

engine::Vec3 ToVector3(const protobuf::VECTOR3EX& point);
engine::Vec3 GetVector3WithoutY(const protobuf::VECTOR3EX& point);

// Rounded to centimetres. Act on the rounded value, so that every device sees the same one.
protobuf::VECTOR3EX ToVector3EX(engine::Vec3 point);
protobuf::VECTOR3EX ToVector3EXWithoutY(engine::Vec3 point);

}  // namespace soccer::CommonTool
