#pragma once

#include "actionstates/poses/controls.h"
#include "actionstates/poses/motion.h"
#include "engine/animation/pose.h"

namespace soccer::poses {

// Turns controls into a pose of the players' skeleton. Whatever they say, knees and elbows bend
// the right way and he stays above the grass.
class Rig {
 public:
  explicit Rig(const engine::Skeleton& skeleton);

  // `ball` is what the hands hold, as far as the controls ask them to.
  void Apply(const Controls& controls, engine::Vec3 ball, engine::Pose& pose) const;
  // The centre of a ball that rests against that part.
  engine::Vec3 BallAgainst(Part part, const engine::Pose& pose) const;

 private:
  struct Limb {
    int top, middle, end;
    float bends_towards;  // 1 for a joint that points forwards, -1 for one that points backwards
    float stretch;        // how much longer a cartoon's limb may grow to reach
  };

  void PlaceTrunk(const Controls& controls, engine::Pose& pose) const;
  void PlaceLeg(Side side, const Controls& controls, engine::Joint figure,
                engine::Pose& pose) const;
  void PlaceArm(Side side, const Controls& controls, engine::Vec3 ball, engine::Pose& pose) const;
  void Reach(const Limb& limb, engine::Vec3 target, engine::Vec3 pole, engine::Pose& pose) const;
  engine::Vec3 Palm(Side side, const engine::Pose& pose) const;
  engine::Vec3 RestOffset(int bone) const { return skeleton_.Bones()[bone].rest.position; }

  const engine::Skeleton& skeleton_;
  int pelvis_, waist_, chest_, head_;
  std::array<int, 2> clavicles_;
  std::array<Limb, 2> legs_, arms_;
};

// A control's pitch (forwards), yaw (to the right) and roll (to the right).
engine::Quat Turned(engine::Vec4 degrees);

}  // namespace soccer::poses
