/*
 * Turns flight records into compact one-line JSON strings. The private Of overloads build the
 * values for vectors and sample points; the public FlightJson overloads nest them under the
 * records' field names and dump the result. Nothing is kept between calls, and ordered_json writes
 * the keys in the order listed here.
 */
#include "ai/flight_json.h"

#include <nlohmann/json.hpp>

namespace soccer::ai {
namespace {

using Json = nlohmann::ordered_json;

// An array in x, y, z order: (1, 0, 2.5) becomes [1.0,0.0,2.5]. A NaN or infinite component is
// dumped as null.
Json Of(Vec3 v) { return Json::array({v.x, v.y, v.z}); }

Json Of(const SamplePointInfo& point) {
  return {{"vec3BallPos", Of(point.vec3BallPos)},
          {"vec3BallVelocity", Of(point.vec3BallVelocity)},
          {"f_timeBallToPoint", point.f_timeBallToPoint},
          {"f_timeRunToPoint", point.f_timeRunToPoint}};
}

}  // namespace

std::string FlightJson(const SamplePointInfo& point) { return Of(point).dump(); }

std::string FlightJson(const BallJumpElementInfo& hop) {
  // Json::array() rather than a plain Json, so that a hop without samples logs [] and not null.
  Json samples = Json::array();
  for (const SamplePointInfo& point : hop.list_forGetBallPoint) samples.push_back(Of(point));
  return Json{{"launchPointInfo", Of(hop.launchPointInfo)},
              {"hightPointInfo", Of(hop.hightPointInfo)},
              {"onGroundPointInfo", Of(hop.onGroundPointInfo)},
              {"list_forGetBallPoint", std::move(samples)},
              {"is_curveMove", hop.is_curveMove}}
      .dump();
}

std::string FlightJson(const BallJumpInfo& flight) {
  // A plain number under this key: a flight of three hops logs 3.
  return Json{{"listJumpElement", flight.listJumpElement.size()},
              {"vec3_launchPoint", Of(flight.vec3_launchPoint)},
              {"vec3_launchVelocity", Of(flight.vec3_launchVelocity)},
              {"vec3_stopPoint", Of(flight.vec3_stopPoint)},
              {"f_launchTime", flight.f_launchTime},
              {"f_stopTime", flight.f_stopTime}}
      .dump();
}

std::string FlightJson(const CheckPlayerMoveBallPointInfo& reach) {
  return Json{{"v3_ballTargetPoint", Of(reach.v3_ballTargetPoint)},
              {"vec3_ballSpeedOnTarget", Of(reach.vec3_ballSpeedOnTarget)},
              {"f_timePlayerMoveToTarget", reach.f_timePlayerMoveToTarget},
              {"f_timeTouchBall", reach.f_timeTouchBall},
              {"f_distancePlayerToTarget", reach.f_distancePlayerToTarget},
              {"isCanCatchBall", reach.isCanCatchBall}}
      .dump();
}

}  // namespace soccer::ai
