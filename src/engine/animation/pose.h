#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/track.h"

namespace engine {

class Animator;
struct AnimatorState;
struct Clip;

// A place and a rotation. Poses never scale.
struct Joint {
  Vec3 position = kZero;
  Quat rotation = kNoRotation;

  // `child`, given in this joint's space, in the space that this joint is given in.
  Joint operator*(const Joint& child) const {
    return {position + rotation * child.position, rotation * child.rotation};
  }
};

// The bones of a figure at rest. Model space is that of the animator's object: x right, y up,
// z forward.
class Skeleton {
 public:
  static constexpr int kNoBone = -1;

  struct Bone {
    std::string name;
    int parent = kNoBone;
    int twin = kNoBone;  // the same bone on the other side; itself on the centre line
    Joint rest;          // in the parent's space
    Joint model_rest;
  };

  // Parents come before their children. Names that differ only in " L " and " R " are twins.
  int Add(std::string name, int parent, Joint rest);
  // kNoBone when there is none.
  int Find(std::string_view name) const;
  const std::vector<Bone>& Bones() const { return bones_; }

 private:
  std::vector<Bone> bones_;
};

// How strongly a figure turns towards what it looks at, each from 0 to 1.
struct LookWeights {
  float overall = 0;
  float body = 0;
  float head = 1;
};

// Every bone of a skeleton at one moment. The skeleton must outlive it.
class Pose {
 public:
  // The rest pose.
  explicit Pose(const Skeleton& skeleton);

  const Skeleton& GetSkeleton() const { return *skeleton_; }

  // A bone in its parent's space.
  Joint& Local(int bone) { return joints_.at(bone); }
  const Joint& Local(int bone) const { return joints_.at(bone); }
  // A bone in model space. kNoBone is the model's origin.
  Joint Model(int bone) const;

  void SetModelPosition(int bone, Vec3 position);
  void SetModelRotation(int bone, Quat rotation);
  // Turns a bone, and all below it, by a rotation given in model space.
  void Turn(int bone, Quat rotation);
  // Bends a joint away from rest by a rotation given in the axes that the model has at rest, so
  // that a pose need not know how the skeleton's own axes lie.
  void Bend(int bone, Quat rotation);

  // 0 keeps this pose and 1 gives the other, which must be of the same skeleton.
  void BlendTowards(const Pose& other, float share);
  // Exchanges left and right.
  void Mirror();
  // Two-bone IK: bends the two bones above `end` so that it lies on `target`, or as near as they
  // reach, with the middle joint towards `bend_direction`. `end` keeps its rotation in the model.
  void Reach(int end, Vec3 target, Vec3 bend_direction, float weight = 1);
  // Turns the chest and then the head towards a point in model space, as far as a neck allows.
  void LookAt(int chest, int head, Vec3 point, LookWeights weights);

 private:
  int ParentOf(int bone) const { return skeleton_->Bones().at(bone).parent; }

  const Skeleton* skeleton_;
  std::vector<Joint> joints_;
};

// What a pose source is asked to show.
struct PoseRequest {
  const Animator& animator;  // its parameters may steer a blend
  const AnimatorState& state;
  const Clip& clip;
  int variant;
  float time;  // seconds into the clip, from 0 to its length
};

// Gives clips their look. It is asked only while drawing, so it cannot change the rules, and one
// source serves many animators, so it keeps no state. Root motion is not part of a pose.
class PoseSource {
 public:
  virtual ~PoseSource() = default;
  // `pose` arrives at rest.
  virtual void Sample(const PoseRequest& request, Pose& pose) const = 0;
};

// A pose source made of key frames by bone name, as a model file stores them.
class KeyedPose : public PoseSource {
 public:
  struct Channel {
    std::string bone;
    Track<Vec3> position;  // in the parent's space; an empty track leaves the rest value
    Track<Quat> rotation;
  };

  void Sample(const PoseRequest& request, Pose& pose) const override;

  std::vector<Channel> channels;
  float length = 1;  // seconds; the keys are stretched to the length of the clip
};

}  // namespace engine
