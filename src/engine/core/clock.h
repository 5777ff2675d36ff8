#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

// All of a runtime's time, in seconds. Only the runtime's frames move it.
class Clock {
 public:
  using CalendarTime = std::chrono::system_clock::time_point;
  static constexpr float kFixedDelta = 1.f / 60;
  static constexpr float kLongestFrame = 0.1f;

  // Scaled time at the start of this frame, or of the fixed step being run.
  float Now() const { return static_cast<float>(in_fixed_step_ ? fixed_now_ : now_); }
  // Scaled length of the last frame; `kFixedDelta` inside a fixed step.
  float Delta() const { return in_fixed_step_ ? kFixedDelta : delta_; }
  float UnscaledNow() const { return static_cast<float>(unscaled_now_); }
  float UnscaledDelta() const { return unscaled_delta_; }
  // Real time since start-up. Unlike the others it counts a long frame in full.
  float SinceStartup() const { return static_cast<float>(since_startup_); }
  int Frame() const { return frame_; }

  float Scale() const { return scale_; }
  void SetScale(float scale) { scale_ = scale > 0 ? scale : 0; }

  // The date and time of day.
  CalendarTime Calendar() const;
  int64_t UnixSeconds() const;
  // Local time minus UTC; zero on a virtual calendar.
  std::chrono::seconds UtcOffset() const;

  // Makes the calendar virtual: it reads `time` now, and moves on with the frames.
  void SetCalendar(CalendarTime time);
  // Starts every clock at `seconds`, as if the program had run that long.
  void StartAt(double seconds);

 private:
  friend class Runtime;
  void BeginFrame(double real_seconds);
  bool BeginFixedStep();

  double now_ = 0;
  double fixed_now_ = 0;
  double unscaled_now_ = 0;
  double since_startup_ = 0;
  float delta_ = 0;
  float unscaled_delta_ = 0;
  float scale_ = 1;
  int frame_ = 0;
  bool in_fixed_step_ = false;
  bool virtual_calendar_ = false;
  CalendarTime calendar_at_startup_;
};

// The current runtime's clock.
Clock& Time();

}  // namespace engine
