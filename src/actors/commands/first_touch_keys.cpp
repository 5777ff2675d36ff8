/*
 * Adds a base (2000 for a shot, 1000 for a pass), a turn sector and a height band into one row
 * number.
 */
#include "actors/commands/first_touch_keys.h"

#include "match/tools/kicks.h"

namespace soccer {

int FirstTimeShotKey(float turn, float height) {
  // The bounds are exclusive: a ball at exactly 1.4 m is still in band 20.
  const int band = height > 1.9f            ? 40
                   : height > kHeaderHeight ? 30
                   : height > 1.1f          ? 20
                   : height > 0.4f          ? 10
                                            : 0;
  return 2000 + GameCommonTool::GetTurnSector(turn) + band;
}

int FirstTimePassKey(float turn, float height, bool isRunning) {
  // isRunning counts only at 0.3 m or lower, where it lifts 1000 to 2000.
  const int band = height > 1.8f            ? 40
                   : height > kHeaderHeight ? 30
                   : height > 0.9f          ? 20
                   : height > 0.3f          ? 10
                   : isRunning              ? 1000
                                            : 0;
  return 1000 + GameCommonTool::GetTurnSector(turn) + band;
}

}  // namespace soccer
