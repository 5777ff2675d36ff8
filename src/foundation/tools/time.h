#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

namespace soccer {

// A date and time of day as the user's clock shows it.
using DateTime = std::chrono::local_seconds;

namespace CommonTool {

DateTime ConvertIntToDateTime(int64_t unixSeconds);
// Throws `std::invalid_argument` when the text is no number.
DateTime ConvertIntToDateTime(std::string_view unixSeconds);
double ConvertDateTimeToInt(DateTime time);
// The device's own time now.
DateTime LocalNow();
// From then until the server's present time.
std::chrono::seconds ConverDataTimeDifference(int64_t pastUnixSeconds);

// Animation tables count 60 frames a second.
constexpr float GetTimeLenghtFromFrameCount(float frames) { return frames / 60; }
void SetTimeScale(float scale);

}  // namespace CommonTool
}  // namespace soccer
