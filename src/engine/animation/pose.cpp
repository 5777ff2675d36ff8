/*
 * Keeps each bone as a joint in its parent's space and works out model-space places on demand by
 * walking up the parents, with nothing cached. A skeleton is filled parents first; a pose starts
 * as a copy of its rest joints, and its editing methods turn model-space wishes back into parent
 * space. Moving a bone carries all below it, so edits of several bones run from the top down.
 * Mirroring, bending and looking measure from rest, which frees them from how each bone's own axes
 * lie.
 */
#include "engine/animation/pose.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/animation/clip.h"
#include "engine/core/text.h"

namespace engine {
namespace {

// How far a figure turns to look at something.
constexpr float kWidestLook = 80;    // degrees of yaw
constexpr float kSteepestLook = 50;  // degrees of pitch

// A limb is never quite straight or folded flat, where its plane would be undefined.
constexpr float kLimbSlack = 1e-4f;

Vec3 Mirrored(Vec3 v) { return {-v.x, v.y, v.z}; }
// A reflection in the plane x = 0 reverses turns about y and z and keeps those about x: a yaw of
// 30 degrees becomes -30, while a pitch stays as it is.
Quat Mirrored(Quat q) { return {q.w, q.x, -q.y, -q.z}; }

std::string TwinName(std::string_view name) {
  return Contains(name, " L ") ? ReplaceAll(name, " L ", " R ") : ReplaceAll(name, " R ", " L ");
}

// The unit vector at right angles to `axis` that is nearest to `wish`.
Vec3 Across(Vec3 axis, Vec3 wish) {
  // A wish that is zero or lies along the axis leaves nothing at right angles to it, so fixed
  // directions follow. Forward and up cannot both lie along one axis.
  for (const Vec3& candidate : {wish, kForward, kUp}) {
    const Vec3 across = Normalized(candidate - axis * Dot(candidate, axis));
    if (across != kZero) return across;
  }
  return kRight;
}

}  // namespace

int Skeleton::Add(std::string name, int parent, Joint rest) {
  const int index = static_cast<int>(bones_.size());
  // The search comes before the bone is added, so a name without a side mark does not find itself
  // and the bone becomes its own twin. The first of a pair also starts that way, until the second
  // arrives and links both.
  const int twin = Find(TwinName(name));
  const Joint model_rest = parent == kNoBone ? rest : bones_.at(parent).model_rest * rest;
  bones_.push_back({std::move(name), parent, twin == kNoBone ? index : twin, rest, model_rest});
  if (twin != kNoBone) bones_[twin].twin = index;
  return index;
}

int Skeleton::Find(std::string_view name) const {
  const auto found = std::ranges::find(bones_, name, &Bone::name);
  return found == bones_.end() ? kNoBone : static_cast<int>(found - bones_.begin());
}

Pose::Pose(const Skeleton& skeleton) : skeleton_(&skeleton) {
  joints_.reserve(skeleton.Bones().size());
  for (const Skeleton::Bone& bone : skeleton.Bones()) joints_.push_back(bone.rest);
}

// The recursion ends at kNoBone, whose default joint changes nothing. The result includes edits
// made to any ancestor so far.
Joint Pose::Model(int bone) const {
  if (bone == Skeleton::kNoBone) return {};
  return Model(ParentOf(bone)) * Local(bone);
}

void Pose::SetModelPosition(int bone, Vec3 position) {
  const Joint parent = Model(ParentOf(bone));
  // Solves parent.position + parent.rotation * local = position for the local place.
  Local(bone).position = Inverse(parent.rotation) * (position - parent.position);
}

void Pose::SetModelRotation(int bone, Quat rotation) {
  Local(bone).rotation = Inverse(Model(ParentOf(bone)).rotation) * rotation;
}

void Pose::Turn(int bone, Quat rotation) {
  // A factor on the left acts in model axes. The bone's own position stays, so everything below
  // swings about its joint.
  SetModelRotation(bone, rotation * Model(bone).rotation);
}

void Pose::Bend(int bone, Quat rotation) {
  const Skeleton::Bone& at_rest = skeleton_->Bones().at(bone);
  const Quat axes = at_rest.model_rest.rotation;
  // With the ancestors at rest, the model rotation comes out as `rotation * axes`; bent ancestors
  // carry the bend along. It starts from rest each time, so a second Bend replaces the first
  // instead of adding to it.
  Local(bone).rotation = at_rest.rest.rotation * Inverse(axes) * rotation * axes;
}

// Blending in parent space swings a limb about its joint. Blending model positions instead would
// shorten it on the way.
void Pose::BlendTowards(const Pose& other, float share) {
  for (std::size_t i = 0; i < joints_.size(); ++i) {
    const Joint& target = other.joints_.at(i);
    joints_[i] = {Lerp(joints_[i].position, target.position, share),
                  Slerp(joints_[i].rotation, target.rotation, share)};
  }
}

// What is mirrored is each bone's departure from rest, so the two sides' own axes do not matter.
void Pose::Mirror() {
  // The loop overwrites bones that their twins have yet to read, so it reads from a copy. Going by
  // index sets parents first, which the conversion to parent space relies on.
  const Pose original = *this;
  const std::vector<Skeleton::Bone>& bones = skeleton_->Bones();
  for (int i = 0; i < static_cast<int>(bones.size()); ++i) {
    const Joint twin = original.Model(bones[i].twin);
    const Joint& twin_rest = bones[bones[i].twin].model_rest;
    const Joint& rest = bones[i].model_rest;
    // A left hand that rests at x = -0.5 and is now at -0.7 has moved by -0.2, so a right hand
    // resting at 0.5 goes to 0.7.
    SetModelPosition(i, rest.position + Mirrored(twin.position - twin_rest.position));
    SetModelRotation(i, Mirrored(twin.rotation * Inverse(twin_rest.rotation)) * rest.rotation);
  }
}

// `end` must have two bones above it. Their lengths are measured from the current pose, not from
// rest.
void Pose::Reach(int end, Vec3 target, Vec3 bend_direction, float weight) {
  const int middle = ParentOf(end);
  const int top = ParentOf(middle);
  const Vec3 origin = Model(top).position;
  const Vec3 old_middle = Model(middle).position;
  const Joint old_end = Model(end);
  const float upper = Distance(origin, old_middle);
  const float lower = Distance(old_middle, old_end.position);

  const Vec3 axis = Normalized(target - origin);
  if (axis == kZero) return;
  // Lengths of 3 and 4 allow a span from just over 1 to just under 7; a target outside that is
  // approached along the same line.
  const float span = Clamp(Distance(origin, target), std::abs(upper - lower) + kLimbSlack,
                           upper + lower - kLimbSlack);
  // The law of cosines gives how far along the axis the middle joint lies. Lengths 3 and 4 with a
  // span of 5 give (9 - 16 + 25) / 10 = 1.8 along and 2.4 aside. The max below keeps rounding from
  // putting a negative number under the root.
  const float along = (Square(upper) - Square(lower) + Square(span)) / (2 * span);
  const float aside = std::sqrt(std::max(0.f, Square(upper) - Square(along)));
  const Vec3 new_middle = origin + axis * along + Across(axis, bend_direction) * aside;

  const Quat old_top_local = Local(top).rotation;
  const Quat old_middle_local = Local(middle).rotation;
  Turn(top, FromToRotation(old_middle - origin, new_middle - origin));
  // The first turn has already moved the end, so its position is read again here.
  Turn(middle, FromToRotation(Model(end).position - new_middle, origin + axis * span - new_middle));
  // The weight blends from the rotations saved before the turns, so 0 leaves both bones as they
  // were.
  Local(top).rotation = Slerp(old_top_local, Local(top).rotation, weight);
  Local(middle).rotation = Slerp(old_middle_local, Local(middle).rotation, weight);
  // This comes last because the turns above have carried the end's rotation with them.
  SetModelRotation(end, old_end.rotation);
}

void Pose::LookAt(int chest, int head, Vec3 point, LookWeights weights) {
  if (head == Skeleton::kNoBone) return;
  const auto turn_towards_point = [&](int bone, float weight) {
    // Read afresh on each call: once the chest has turned, the head makes up only what is left.
    const Joint eyes = Model(head);
    // The head's turn away from rest, so that a head at rest faces model forward whatever its own
    // axes are.
    const Quat facing = eyes.rotation * Inverse(skeleton_->Bones().at(head).model_rest.rotation);
    const Vec3 seen = Inverse(facing) * (point - eyes.position);
    const float yaw = DeltaAngle(0, YawOf(seen));
    const float pitch = -std::atan2(seen.y, Length(Flat(seen))) * kRadToDeg;
    // The look fades out towards the back, where it would flip from one shoulder to the other.
    const float share = Clamp01(weight) * InverseLerp(180, 120, std::abs(yaw));
    // The limit applies before the share: a point at a yaw of 150 degrees with full weight has a
    // share of 0.5 and turns the bone by 80 * 0.5 = 40 degrees.
    const Quat turn = Euler(Clamp(pitch, -kSteepestLook, kSteepestLook) * share,
                            Clamp(yaw, -kWidestLook, kWidestLook) * share, 0);
    // The turn was found in the head's facing frame; this brings it into model space, for the
    // chest as well.
    Turn(bone, facing * turn * Inverse(facing));
  };
  if (chest != Skeleton::kNoBone) turn_towards_point(chest, weights.overall * weights.body);
  turn_towards_point(head, weights.overall * weights.head);
}

void KeyedPose::Sample(const PoseRequest& request, Pose& pose) const {
  // Keys 1 second long in a clip of 2 seconds are read at 0.5 when the request is for second 1.
  // The clip's length must not be zero.
  const float time = request.time / request.clip.length * length;
  for (const Channel& channel : channels) {
    const int bone = pose.GetSkeleton().Find(channel.bone);
    // Bones that the skeleton lacks are passed over, so one set of keys can serve different
    // figures.
    if (bone == Skeleton::kNoBone) continue;
    if (!channel.position.Empty()) pose.Local(bone).position = channel.position.At(time);
    if (!channel.rotation.Empty()) pose.Local(bone).rotation = channel.rotation.At(time);
  }
}

}  // namespace engine
