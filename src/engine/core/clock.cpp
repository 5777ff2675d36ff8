/*
 * Turns each real frame length into several running times, which differ in whether they are capped
 * and scaled. BeginFrame advances the frame times; BeginFixedStep then moves the fixed time after
 * the scaled one, a step per call, until it returns false. A virtual calendar keeps just its date
 * at time zero and adds since_startup_ to it.
 */
#include "engine/core/clock.h"

#include <algorithm>
#include <ctime>

#include "engine/core/runtime.h"

namespace engine {
namespace {

constexpr double kFixedStep = 1.0 / 60;
// So that rounding in the sum of frame times never postpones a step that is exactly due.
constexpr double kStepTolerance = 1e-6;

Clock::CalendarTime::duration ToDuration(double seconds) {
  return std::chrono::round<Clock::CalendarTime::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

Clock::CalendarTime Clock::Calendar() const {
  if (!virtual_calendar_) return std::chrono::system_clock::now();
  return calendar_at_startup_ + ToDuration(since_startup_);
}

int64_t Clock::UnixSeconds() const {
  return std::chrono::floor<std::chrono::seconds>(Calendar().time_since_epoch()).count();
}

std::chrono::seconds Clock::UtcOffset() const {
  if (virtual_calendar_) return {};
  const std::time_t now = UnixSeconds();
  std::tm local{};
  localtime_r(&now, &local);
  return std::chrono::seconds(local.tm_gmtoff);
}

void Clock::SetCalendar(CalendarTime time) {
  virtual_calendar_ = true;
  calendar_at_startup_ = time - ToDuration(since_startup_);
}

void Clock::StartAt(double seconds) {
  // Moves the calendar's origin back by the jump, so a virtual date reads the same before and
  // after.
  calendar_at_startup_ -= ToDuration(seconds - since_startup_);
  now_ = fixed_now_ = unscaled_now_ = since_startup_ = seconds;
}

void Clock::BeginFrame(double real_seconds) {
  // A 0.25 s frame at scale 0.5 adds 0.25 to since_startup_, about 0.1 to unscaled_now_ and 0.05
  // to now_.
  const double length = std::min<double>(real_seconds, kLongestFrame);
  ++frame_;
  since_startup_ += real_seconds;
  unscaled_now_ += length;
  now_ += length * scale_;
  unscaled_delta_ = static_cast<float>(length);
  delta_ = static_cast<float>(length * scale_);
}

bool Clock::BeginFixedStep() {
  // After one 0.1 s frame from zero at scale 1, six calls return true and the seventh false, which
  // also switches Now and Delta back to frame time.
  in_fixed_step_ = fixed_now_ + kFixedStep <= now_ + kStepTolerance;
  if (in_fixed_step_) fixed_now_ += kFixedStep;
  return in_fixed_step_;
}

Clock& Time() { return Runtime::Current().Time(); }

}  // namespace engine
