/*
 * Swaps a pose between left and right and mixes two poses, one control at a time, so a whole pose
 * needs no knowledge of how its entries relate beyond their twins.
 */
#include "actionstates/poses/controls.h"

namespace soccer::poses {

Control Twin(Control control) {
  for (const Control right : {kRightFoot, kRightAnkle, kRightArm}) {
    if (control == right) return Of(right, kLeftSide);
    if (control == Of(right, kLeftSide)) return right;
  }
  return control;
}

// Limbs take the default, since their numbers already run outwards and changing sides is enough;
// kHold swaps its first two numbers, so {1, 0} becomes {0, 1}.
engine::Vec4 Mirrored(Control control, engine::Vec4 value) {
  switch (control) {
    case kMove:
    case kHips:
      return {-value.x, value.y, value.z, 0};
    case kSpin:
    case kBody:
    case kChest:
    case kHead:
      return {value.x, -value.y, -value.z, 0};
    case kHold:
      return {value.y, value.x, 0, 0};
    default:
      return value;
  }
}

Controls Mirrored(const Controls& controls) {
  Controls mirrored;
  for (int i = 0; i < kControlCount; ++i) {
    const auto control = static_cast<Control>(i);
    mirrored[Twin(control)] = Mirrored(control, controls[control]);
  }
  return mirrored;
}

Controls Blend(const Controls& from, const Controls& to, float share) {
  Controls blend;
  for (int i = 0; i < kControlCount; ++i) blend[i] = from[i] + (to[i] - from[i]) * share;
  return blend;
}

}  // namespace soccer::poses
