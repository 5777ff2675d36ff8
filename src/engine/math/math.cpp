/*
 * Implements the scalar, vector and rotation helpers, with angles in degrees at the interface and
 * radians inside. Degenerate input mostly ends in a fixed answer instead of NaN: Normalized turns
 * tiny vectors into exactly kZero, and the rotation builders test for that value. The quaternion
 * functions expect unit rotations, and those that blend normalize their result.
 */
#include "engine/math/math.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kTiny = 1e-5f;

template <class V>
float AngleBetween(V a, V b) {
  const float lengths = std::sqrt(SqrLength(a) * SqrLength(b));
  if (lengths < 1e-15f) return 0;
  // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN.
  return std::acos(Clamp(Dot(a, b) / lengths, -1, 1)) * kRadToDeg;
}

// Rounding noise around zero would otherwise read as 359.99997, or as 360 itself.
float Positive(double radians) {
  const double degrees = radians * (180 / 3.14159265358979323846);
  return static_cast<float>(degrees < -1e-4 ? degrees + 360 : std::max(degrees, 0.0));
}

// Expects a unit vector. Close to vertical, the cross product with kUp would vanish, so kRight
// takes its place.
Vec3 AnyPerpendicular(Vec3 v) { return Normalized(Cross(std::abs(v.y) < 0.99f ? kUp : kRight, v)); }

}  // namespace

int ToInt(double value) {
  using Limits = std::numeric_limits<int>;
  // NaN fails both comparisons in Clamp and would pass through, so it is caught first. Casting NaN
  // or an out-of-range value to int is undefined.
  return std::isnan(value) ? 0 : static_cast<int>(Clamp(value, Limits::min(), Limits::max()));
}

float MoveTowards(float from, float to, float max_step) {
  return std::abs(to - from) <= max_step ? to : from + Sign(to - from) * max_step;
}

float Repeat(float value, float length) {
  // -90 with length 360 has floor -1, so it becomes -90 + 360 = 270.
  const float wrapped = value - std::floor(value / length) * length;
  // A tiny negative value plus `length` can round to `length` itself, which lies outside the
  // range.
  return wrapped < 0 || wrapped >= length ? 0 : wrapped;
}

float DeltaAngle(float from, float to) {
  // From 350 to 10 the difference of -340 wraps to 20; from 10 to 350 it is 340, which becomes
  // -20.
  const float delta = Repeat(to - from, 360);
  return delta > 180 ? delta - 360 : delta;
}

// The result is not wrapped: from 350 to 10 it ends at 370.
float LerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * Clamp01(t); }

float SmoothDamp(float from, float to, float& velocity, float smooth_time, float delta_time) {
  // The exact step of a critically damped spring.
  const float stiffness = 2 / std::max(smooth_time, 1e-4f);
  const float decay = std::exp(-stiffness * delta_time);
  const float offset = from - to;
  const float drift = (velocity + stiffness * offset) * delta_time;
  velocity = (velocity - stiffness * drift) * decay;
  const float next = (offset + drift) * decay;
  // A sign change means the step went past the target, so it stops there. At offset 0 the product
  // is 0, and remaining velocity still moves the value.
  if (next * offset >= 0) return to + next;
  velocity = 0;
  return to;
}

Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vec2 Normalized(Vec2 v) {
  const float length = Length(v);
  return length > kTiny ? v / length : Vec2(0);
}

Vec3 Normalized(Vec3 v) {
  const float length = Length(v);
  return length > kTiny ? v / length : kZero;
}

bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Vec2 Lerp(Vec2 from, Vec2 to, float t) { return from + (to - from) * Clamp01(t); }
Vec3 Lerp(Vec3 from, Vec3 to, float t) { return from + (to - from) * Clamp01(t); }

Vec3 MoveTowards(Vec3 from, Vec3 to, float max_step) {
  const float distance = Distance(from, to);
  // The test for 0 prevents a division by zero when `max_step` is negative.
  return distance <= max_step || distance == 0 ? to : from + (to - from) / distance * max_step;
}

Vec3 ClampLength(Vec3 v, float max_length) {
  return SqrLength(v) > max_length * max_length ? Normalized(v) * max_length : v;
}

Vec3 Project(Vec3 v, Vec3 onto) {
  const float squared = SqrLength(onto);
  return squared > 0 ? onto * (Dot(v, onto) / squared) : kZero;
}

// `normal` must have length 1, or the reflected part is scaled wrongly.
Vec3 Reflect(Vec3 v, Vec3 normal) { return v - 2 * Dot(v, normal) * normal; }

float Angle(Vec2 a, Vec2 b) { return AngleBetween(a, b); }
float Angle(Vec3 a, Vec3 b) { return AngleBetween(a, b); }

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
  // The axis decides only the sign; the size is the full angle between the vectors. Exactly
  // opposite vectors have a zero cross product and give +180.
  return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

// x comes first so that +z gives 0 and +x gives 90.
float YawOf(Vec3 direction) { return Positive(std::atan2<double>(direction.x, direction.z)); }

Quat Euler(Vec3 degrees) {
  return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

Vec3 EulerAngles(Quat rotation) {
  const double x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
  // Dividing by the squared length keeps the sine right for a rotation that has drifted from unit
  // length.
  const double sine_of_pitch = 2 * (w * x - y * z) / (x * x + y * y + z * z + w * w);
  if (std::abs(sine_of_pitch) > 0.9999995) {
    // Looking straight up or down, yaw and roll are one turn: call all of it yaw.
    const double yaw = std::atan2(2 * (w * y - x * z), w * w + x * x - y * y - z * z);
    return {sine_of_pitch > 0 ? 90 : 270, Positive(yaw), 0};
  }
  return {Positive(std::asin(sine_of_pitch)),
          Positive(std::atan2(2 * (x * z + w * y), w * w - x * x - y * y + z * z)),
          Positive(std::atan2(2 * (x * y + w * z), w * w - x * x + y * y - z * z))};
}

Quat AngleAxis(float degrees, Vec3 axis) {
  axis = Normalized(axis);
  if (degrees == 0 || axis == kZero) return kNoRotation;
  const float half = degrees * kDegToRad / 2;
  return Quat(std::cos(half), axis * std::sin(half));
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  forward = Normalized(forward);
  if (forward == kZero) return kNoRotation;
  // An `up` parallel to `forward` leaves no sideways direction; the next line then takes the plain
  // turn from +z.
  const Vec3 right = Normalized(Cross(up, forward));
  if (right == kZero) return FromToRotation(kForward, forward);
  return glm::quat_cast(glm::mat3(right, Cross(forward, right), forward));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
  from = Normalized(from);
  to = Normalized(to);
  if (from == kZero || to == kZero) return kNoRotation;
  const float cosine = Dot(from, to);
  // For opposite vectors both parts of the quaternion below vanish, and any perpendicular axis
  // serves for the half turn.
  if (cosine < -0.999999f) return AngleAxis(180, AnyPerpendicular(from));
  // The parts are in the ratio of the half angle's cosine and sine. At 90 degrees they are 1 and
  // 1, which normalize to 0.707 each, a half angle of 45.
  return glm::normalize(Quat(1 + cosine, Cross(from, to)));
}

// The conjugate is the inverse only for a unit quaternion.
Quat Inverse(Quat rotation) { return glm::conjugate(rotation); }

float Angle(Quat a, Quat b) {
  const Quat turn = Inverse(a) * b;
  // A quaternion and its negative are the same rotation, so the absolute value keeps the angle
  // within 180.
  return 2 * std::atan2(Length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * kRadToDeg;
}

Quat Lerp(Quat from, Quat to, float t) {
  t = Clamp01(t);
  return glm::normalize(from * (1 - t) + to * (glm::dot(from, to) < 0 ? -t : t));
}

Quat Slerp(Quat from, Quat to, float t) { return glm::normalize(glm::slerp(from, to, Clamp01(t))); }

Quat RotateTowards(Quat from, Quat to, float max_degrees) {
  const float angle = Angle(from, to);
  return angle <= max_degrees || angle == 0 ? to : Slerp(from, to, max_degrees / angle);
}

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale) {
  Mat4 matrix = glm::mat4_cast(rotation);
  // Scaling the columns applies scale before rotation; the position comes last.
  for (int axis = 0; axis < 3; ++axis) matrix[axis] *= scale[axis];
  matrix[3] = Vec4(position, 1);
  return matrix;
}

}  // namespace engine
