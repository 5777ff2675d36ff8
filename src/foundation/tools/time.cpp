/*
 * Converts between Unix seconds and the user's clock time, measures time against the server's
 * clock, and sets the game's speed.
 */
#include "foundation/tools/time.h"

#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/text.h"
#include "foundation/vorm_debug.h"
#include "gamedata/user_global_info.h"

namespace soccer::CommonTool {

using std::chrono::seconds;

DateTime ConvertIntToDateTime(int64_t unixSeconds) {
  // At an offset of eight hours, 0 becomes 08:00 on 1 January 1970.
  return DateTime(seconds(unixSeconds) + engine::Time().UtcOffset());
}

DateTime ConvertIntToDateTime(std::string_view unixSeconds) {
  const auto number = engine::ParseNumber<int64_t>(unixSeconds);
  if (!number) throw std::invalid_argument("not a time: " + std::string(unixSeconds));
  return ConvertIntToDateTime(*number);
}

double ConvertDateTimeToInt(DateTime time) {
  // The converted epoch carries the same offset, so subtracting it cancels the offset: that 08:00
  // gives 0 again.
  return static_cast<double>((time - ConvertIntToDateTime(0)).count());
}

DateTime LocalNow() { return ConvertIntToDateTime(engine::Time().UnixSeconds()); }

seconds ConverDataTimeDifference(int64_t pastUnixSeconds) {
  // Drops any fraction of the server's time; a moment still ahead gives a negative result.
  return seconds(static_cast<int64_t>(UserGlobalInfo::Instance().serverTimeNow()) -
                 pastUnixSeconds);
}

void SetTimeScale(float scale) {
  VormDebug::LogError("SetTimeScale{}", scale);
  engine::Time().SetScale(scale);
}

}  // namespace soccer::CommonTool
