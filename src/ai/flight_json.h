#pragma once

#include <string>

#include "ai/ai_records.h"
#include "ball/flight_records.h"

// A ball's planned flight, and a player's reach of it, as JSON for the developer's log.
namespace soccer::ai {

std::string FlightJson(const SamplePointInfo& point);
std::string FlightJson(const BallJumpElementInfo& hop);
// The hops are counted, not written out.
std::string FlightJson(const BallJumpInfo& flight);
std::string FlightJson(const CheckPlayerMoveBallPointInfo& reach);

}  // namespace soccer::ai
