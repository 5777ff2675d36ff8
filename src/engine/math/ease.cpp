/*
 * Builds every curve from its ease-in form: Eased splits the enum value into a family and a
 * variant, then mirrors EaseIn for the out and in-out shapes.
 */
#include "engine/math/ease.h"

#include "engine/math/math.h"

namespace engine {
namespace {

// The eases come in threes (in, out, in-out), in this order.
enum class Family { kSine, kQuad, kCubic, kQuart, kQuint, kExpo, kCirc, kElastic, kBack, kBounce };

// Four parabolas that each reach 1 at their right end; the last three dip to 0.75, 0.9375 and
// 0.984375 in between.
float BounceOut(float t) {
  constexpr float kSteepness = 7.5625f, kSpan = 2.75f;
  if (t < 1 / kSpan) return kSteepness * t * t;
  if (t < 2 / kSpan) return kSteepness * Square(t - 1.5f / kSpan) + 0.75f;
  if (t < 2.5f / kSpan) return kSteepness * Square(t - 2.25f / kSpan) + 0.9375f;
  return kSteepness * Square(t - 2.625f / kSpan) + 0.984375f;
}

float EaseIn(Family family, float t) {
  constexpr float kOvershoot = 1.70158f;
  switch (family) {
    case Family::kSine:
      return 1 - std::cos(t * kPi / 2);
    case Family::kQuad:
      return t * t;
    case Family::kCubic:
      return t * t * t;
    case Family::kQuart:
      return Square(t * t);
    case Family::kQuint:
      return Square(t * t) * t;
    case Family::kExpo:
      return std::exp2(10 * (t - 1));
    case Family::kCirc:
      return 1 - std::sqrt(1 - t * t);
    case Family::kElastic:
      return -std::exp2(10 * (t - 1)) * std::sin((10 * t - 10.75f) * 2 * kPi / 3);
    case Family::kBack:
      return t * t * ((kOvershoot + 1) * t - kOvershoot);
    case Family::kBounce:
      return 1 - BounceOut(1 - t);
  }
  return t;
}

}  // namespace

float Eased(Ease ease, float t) {
  t = Clamp01(t);
  // The ends return early because some formulas miss them: kExpo would give 2^-10 at 0.
  if (ease == Ease::kLinear || t == 0 || t == 1) return t;
  const int index = static_cast<int>(ease) - 1;
  // With kLinear as 0, kOutCubic is 8: index 7 gives family 2, kCubic, and remainder 1, out. Both
  // enums must keep the same order.
  const auto family = static_cast<Family>(index / 3);
  if (index % 3 == 0) return EaseIn(family, t);
  if (index % 3 == 1) return 1 - EaseIn(family, 1 - t);
  return t < 0.5f ? EaseIn(family, 2 * t) / 2 : 1 - EaseIn(family, 2 - 2 * t) / 2;
}

}  // namespace engine
