#pragma once

#include <string>

#include "ball/flight_records.h"
#include "engine/core/enum_names.h"
#include "foundation/record_json.h"
#include "foundation/vocabulary.h"
#include "foundation/vorm_debug.h"

namespace soccer {

// A record as JSON, for the ball's log lines; nothing is made when the log would not show it.
inline std::string ForLog(const google::protobuf::Message& record) {
  return VormDebug::IsShown(DebugFilterType::TEST) ? VormDebug::RecordJson(record) : std::string();
}

inline std::string ForLog(Vec3 point) {
  return fmt::format("({}, {}, {})", point.x, point.y, point.z);
}

// The goal-mouth judgement of a flight, as JSON.
inline std::string ForLog(const BallHitPostInfo& result) {
  const auto point = [](Vec3 p) {
    return fmt::format("{{\"x\":{},\"y\":{},\"z\":{}}}", p.x, p.y, p.z);
  };
  return fmt::format(
      "{{\"hitPostType\":\"{}\",\"f_hitPostElapseTime\":{},\"vec3HitPoint\":{},"
      "\"vec3BeforeHitVelocity\":{},\"vec3AfterHitVelocity\":{},\"vec3PosThroughGoalLine\":{},"
      "\"vec3VelocityThroughGoalLine\":{},\"enumThroughLine\":\"{}\"}}",
      EnumName(result.hitPostType), result.f_hitPostElapseTime, point(result.vec3HitPoint),
      point(result.vec3BeforeHitVelocity), point(result.vec3AfterHitVelocity),
      point(result.vec3PosThroughGoalLine), point(result.vec3VelocityThroughGoalLine),
      EnumName(result.enumThroughLine));
}

}  // namespace soccer
