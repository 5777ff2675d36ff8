#pragma once

#include <map>
#include <string>

#include "bake/kit/model_file.h"

namespace bake::players {

// The players' skeleton at rest, and how flesh and cloth follow it. Whatever lies on one part of
// the body takes the same weights, so layers bend together and none pokes through another.
class Rig {
 public:
  static constexpr char kSource[] = "NotToBundle/Prefabs/PlayerSkeleton.xml";

  explicit Rig(const std::string& skeleton_xml);

  // Each binds a shape that is in the model's space; a vertex's side is the sign of its x.
  Shape OnTrunk(const Shape& shape) const;
  Shape OnHead(const Shape& shape) const;
  Shape OnArms(const Shape& shape) const;
  Shape OnLegs(const Shape& shape) const;
  Shape OnFeet(const Shape& shape) const;

  // A body part: a bound shape with the skeleton. The game chooses its material and texture.
  std::string Glb(const Shape& bound) const;

  // From the model's space to that of the point that a prop hangs on.
  Shape HungOnHead(const Shape& shape) const;
  Shape HungOnChest(const Shape& shape) const;

 private:
  int Bone(const std::string& name) const { return skeleton_.NodeNamed("Bip001 " + name); }
  int SideBone(const std::string& name, Vec3 at) const {
    return Bone((at.x < 0 ? "L " : "R ") + name);
  }
  std::vector<Influence> TrunkAt(Vec3 at) const;

  ModelFile skeleton_;
  Mat4 cap_{1};
};

// Arms are modelled hanging straight down from the origin, with the palm towards -x.
inline constexpr float kElbow = -0.215f;
inline constexpr float kWrist = -0.407f;
// Puts such a shape on the right shoulder.
Shape AsRightArm(const Shape& hanging);

// Legs are modelled about the y axis, at their true heights.
inline constexpr float kKnee = 0.37f;
Shape AsRightLeg(const Shape& upright);

}  // namespace bake::players
