/*
 * Writes flight records and points as text for the ball's log lines. The overloads nest as the
 * records do: a flight joins its hops, a hop joins its sample points, and the vectors inside go
 * through JsonOf. The JSON is built by hand in fmt patterns, where a doubled brace prints a single
 * one, so names and arguments must be kept in the same order.
 */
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

// Round brackets, not JSON: a vector inside a record must go through JsonOf instead, or the result
// will not parse.
inline std::string ForLog(Vec3 point) {
  return fmt::format("({}, {}, {})", point.x, point.y, point.z);
}

inline std::string JsonOf(Vec3 p) {
  return fmt::format("{{\"x\":{},\"y\":{},\"z\":{}}}", p.x, p.y, p.z);
}

// The goal-mouth judgement of a flight, as JSON.
inline std::string ForLog(const BallHitPostInfo& result) {
  // The pattern puts quotes round the enum names but leaves JsonOf's objects bare; quoted, they
  // would be read as strings.
  return fmt::format(
      "{{\"hitPostType\":\"{}\",\"f_hitPostElapseTime\":{},\"vec3HitPoint\":{},"
      "\"vec3BeforeHitVelocity\":{},\"vec3AfterHitVelocity\":{},\"vec3PosThroughGoalLine\":{},"
      "\"vec3VelocityThroughGoalLine\":{},\"enumThroughLine\":\"{}\"}}",
      EnumName(result.hitPostType), result.f_hitPostElapseTime, JsonOf(result.vec3HitPoint),
      JsonOf(result.vec3BeforeHitVelocity), JsonOf(result.vec3AfterHitVelocity),
      JsonOf(result.vec3PosThroughGoalLine), JsonOf(result.vec3VelocityThroughGoalLine),
      EnumName(result.enumThroughLine));
}

inline std::string ForLog(const SamplePointInfo& sample) {
  return fmt::format(
      "{{\"vec3BallPos\":{},\"vec3BallVelocity\":{},\"f_timeBallToPoint\":{},"
      "\"f_timeRunToPoint\":{}}}",
      JsonOf(sample.vec3BallPos), JsonOf(sample.vec3BallVelocity), sample.f_timeBallToPoint,
      sample.f_timeRunToPoint);
}

// One hop of a flight, as JSON.
inline std::string ForLog(const BallJumpElementInfo& hop) {
  std::string catches;
  for (const SamplePointInfo& point : hop.list_forGetBallPoint) {
    // The comma goes ahead of a point unless it is the first, so an empty list ends up as [].
    if (!catches.empty()) catches += ',';
    catches += ForLog(point);
  }
  return fmt::format(
      "{{\"launchPointInfo\":{},\"hightPointInfo\":{},\"onGroundPointInfo\":{},"
      "\"list_forGetBallPoint\":[{}],\"is_curveMove\":{}}}",
      ForLog(hop.launchPointInfo), ForLog(hop.hightPointInfo), ForLog(hop.onGroundPointInfo),
      catches, hop.is_curveMove);
}

// A whole flight, as JSON.
inline std::string ForLog(const BallJumpInfo& flight) {
  std::string hops;
  for (const BallJumpElementInfo& hop : flight.listJumpElement) {
    if (!hops.empty()) hops += ',';
    hops += ForLog(hop);
  }
  return fmt::format(
      "{{\"listJumpElement\":[{}],\"vec3_launchPoint\":{},\"vec3_launchVelocity\":{},"
      "\"vec3_stopPoint\":{},\"f_launchTime\":{},\"f_stopTime\":{}}}",
      hops, JsonOf(flight.vec3_launchPoint), JsonOf(flight.vec3_launchVelocity),
      JsonOf(flight.vec3_stopPoint), flight.f_launchTime, flight.f_stopTime);
}

}  // namespace soccer
