#pragma once

#include <array>

#include "engine/math/math.h"

namespace soccer::poses {

// What an animator sets on a player; docs/animation.md gives each one's numbers. A limb's are
// measured outwards from the centre line, so the same numbers serve either side.
enum Control {
  kMove,
  kSpin,
  kHips,
  kBody,
  kChest,
  kHead,
  kRightFoot,
  kLeftFoot,
  kRightAnkle,
  kLeftAnkle,
  kRightArm,
  kLeftArm,
  kHold,
  kRun,
  kControlCount
};

// Add one to a control of the right side.
enum Side { kRightSide, kLeftSide };
inline constexpr std::array kSides{kRightSide, kLeftSide};
constexpr float Outwards(Side side) { return side == kRightSide ? 1 : -1; }
constexpr Control Of(Control right, Side side) { return static_cast<Control>(right + int{side}); }

// A whole player at one moment, in metres and degrees.
using Controls = std::array<engine::Vec4, kControlCount>;

// The control that takes this one's value in a mirror, and that value.
Control Twin(Control control);
engine::Vec4 Mirrored(Control control, engine::Vec4 value);
Controls Mirrored(const Controls& controls);
Controls Blend(const Controls& from, const Controls& to, float share);

}  // namespace soccer::poses
