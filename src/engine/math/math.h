#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// Space is left-handed: y is up and, facing +z, +x is to the right. Angles are degrees. A positive
// yaw turns +z towards +x and a positive pitch looks down.
namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

inline constexpr Vec3 kZero{0, 0, 0};
inline constexpr Vec3 kOne{1, 1, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Quat kNoRotation{1, 0, 0, 0};

// Truncates. NaN gives 0 and out-of-range values the nearest limit.
int ToInt(double value);
// Halves round to even.
inline float Round(float value) { return std::nearbyint(value); }
inline int RoundToInt(float value) { return ToInt(Round(value)); }
inline int FloorToInt(float value) { return ToInt(std::floor(value)); }
inline int CeilToInt(float value) { return ToInt(std::ceil(value)); }

// Unlike `std::clamp` it allows `min` above `max`, where `min` is tested first.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
  return value < min ? min : value > max ? max : value;
}
constexpr float Clamp01(float value) { return Clamp(value, 0, 1); }
// 1 for zero.
constexpr float Sign(float value) { return value >= 0 ? 1.f : -1.f; }
constexpr float Square(float value) { return value * value; }
// `t` is clamped to [0, 1] in every `Lerp`.
constexpr float Lerp(float from, float to, float t) { return from + (to - from) * Clamp01(t); }
constexpr float InverseLerp(float from, float to, float value) {
  return from == to ? 0 : Clamp01((value - from) / (to - from));
}
float MoveTowards(float from, float to, float max_step);
// Wraps into [0, length).
float Repeat(float value, float length);
// The shortest turn from one angle to another, in (-180, 180].
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float t);
// Eases towards `to` without overshoot, in about `smooth_time` seconds; `velocity` is its state.
float SmoothDamp(float from, float to, float& velocity, float smooth_time, float delta_time);

inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float SqrLength(Vec2 v) { return Dot(v, v); }
inline float SqrLength(Vec3 v) { return Dot(v, v); }
inline float Length(Vec2 v) { return std::sqrt(SqrLength(v)); }
inline float Length(Vec3 v) { return std::sqrt(SqrLength(v)); }
inline float Distance(Vec2 a, Vec2 b) { return Length(a - b); }
inline float Distance(Vec3 a, Vec3 b) { return Length(a - b); }
Vec3 Cross(Vec3 a, Vec3 b);
// Zero for a vector shorter than 0.00001.
Vec2 Normalized(Vec2 v);
Vec3 Normalized(Vec3 v);
// Whether two points are within 0.00001 of each other.
inline bool Near(Vec2 a, Vec2 b) { return SqrLength(a - b) < 1e-10f; }
inline bool Near(Vec3 a, Vec3 b) { return SqrLength(a - b) < 1e-10f; }
bool IsFinite(Vec3 v);
inline Vec3 WithY(Vec3 v, float y) { return {v.x, y, v.z}; }
// Dropped onto the ground plane.
inline Vec3 Flat(Vec3 v) { return WithY(v, 0); }
Vec2 Lerp(Vec2 from, Vec2 to, float t);
Vec3 Lerp(Vec3 from, Vec3 to, float t);
Vec3 MoveTowards(Vec3 from, Vec3 to, float max_step);
Vec3 ClampLength(Vec3 v, float max_length);
Vec3 Project(Vec3 v, Vec3 onto);
Vec3 Reflect(Vec3 v, Vec3 normal);
// From 0 to 180; 0 when either vector is zero.
float Angle(Vec2 a, Vec2 b);
float Angle(Vec3 a, Vec3 b);
// Positive when the turn about `axis` has the sense of a positive yaw about `kUp`.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis = kUp);
// The yaw that faces along `direction`, in [0, 360).
float YawOf(Vec3 direction);

// Pitch (x), yaw (y) and roll (z), applied roll first, then pitch, then yaw.
Quat Euler(Vec3 degrees);
inline Quat Euler(float pitch, float yaw, float roll) { return Euler({pitch, yaw, roll}); }
// Each in [0, 360).
Vec3 EulerAngles(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
// Turns +z onto `forward`. No rotation for a zero `forward`.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
Quat FromToRotation(Vec3 from, Vec3 to);
Quat Inverse(Quat rotation);
float Angle(Quat a, Quat b);
// Both take the short way round.
Quat Lerp(Quat from, Quat to, float t);
Quat Slerp(Quat from, Quat to, float t);
Quat RotateTowards(Quat from, Quat to, float max_degrees);

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale);

struct Ray {
  Vec3 origin;
  Vec3 direction;

  Vec3 PointAt(float distance) const { return origin + direction * distance; }
};

// An axis-aligned rectangle, y up.
struct Rect {
  Vec2 min;
  Vec2 max;

  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return (min + max) * 0.5f; }
  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
  bool Overlaps(const Rect& other) const {
    return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace engine
