#pragma once

#include "ball/flight_records.h"
#include "foundation/tools/vectors.h"
#include "proto/enums.pb.h"

// The few formulas that every kick is made of.
namespace soccer::ballistics {

// The way covered from `speed` under a steady `acceleration`.
inline float Travel(float speed, float acceleration, float seconds) {
  return speed * seconds + 0.5f * acceleration * seconds * seconds;
}

// The same for a ball that stays put once a braking `acceleration` has stopped it.
inline float TravelUntilStopped(float speed, float acceleration, float seconds) {
  const bool stops = acceleration < 0 && speed + acceleration * seconds < 0;
  return Travel(speed, acceleration, stops ? speed / -acceleration : seconds);
}

// A ball in free flight, `seconds` after `from`.
inline SamplePointInfo Advance(const SamplePointInfo& from, float gravity, float seconds) {
  const Vec3 velocity = from.vec3BallVelocity;
  return {from.vec3BallPos + WithY(velocity * seconds, Travel(velocity.y, gravity, seconds)),
          WithY(velocity, velocity.y + gravity * seconds), from.f_timeBallToPoint + seconds};
}

// The upward speed that leaves the ball `rise` higher after `seconds`.
inline float LiftFor(float rise, float gravity, float seconds) {
  return rise / seconds - 0.5f * gravity * seconds;
}

// The sense in which a curve turns: +1 to the right, otherwise -1.
inline float CurveSign(protobuf::Enum_CurveBallType curve) {
  return curve == protobuf::curveRight ? 1.f : -1.f;
}

// A kick that bends round a circle to its target.
struct CurvedLaunch {
  Vec3 velocity;  // along the ground
  Vec3 centre;
  float radius;
  float lineSpeed;
  float angleSpeed;  // degrees a second
};

// A circle too small to reach the target is widened until it just does.
inline CurvedLaunch BendTo(Vec3 from, Vec3 target, float radius, float seconds,
                           protobuf::Enum_CurveBallType curve) {
  const float halfChord = FlatDistance(from, target) / 2;
  radius = std::max(radius, halfChord);
  const float sweep = 2 * std::asin(halfChord / radius) * kRadToDeg;
  const Vec3 heading = Turned(FlatDirection(from, target), -CurveSign(curve) * sweep / 2);
  const float speed = radius * sweep * kDegToRad / seconds;
  return {heading * speed, Flat(from) + radius * Turned(heading, CurveSign(curve) * 90), radius,
          speed, sweep / seconds};
}

}  // namespace soccer::ballistics
