#pragma once

#include <string>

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

}  // namespace soccer
