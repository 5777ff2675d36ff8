/*
 * Poses a player's skeleton from a set of controls, in model space with the grass at height 0.
 * Apply settles the trunk first, because legs and arms start from bones that it moves, and the
 * lift that keeps the trunk off the grass has to be known before a foot is placed. Legs and arms
 * then share one two-bone solver, Reach, which takes a target for the limb's end and a pole that
 * says which way the joint points. A Rig holds only bone indices, limb limits and a reference to
 * the skeleton, which must outlive it; the result lives in the pose.
 */
#include "actionstates/poses/rig.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

namespace soccer::poses {

using namespace engine;

namespace {

// The flesh around the bones, in metres.
constexpr float kAnkleHeight = 0.09f;
// Measured from the ankle in the foot's own axes, so both points of a flat foot touch the grass
// when the ankle is at kAnkleHeight.
constexpr Vec3 kToeTip{0, -kAnkleHeight, 0.19f};
constexpr Vec3 kHeel{0, -kAnkleHeight, -0.06f};
constexpr Vec3 kInstep{0, -0.03f, 0.1f};
constexpr Vec3 kSkullCentre{0, 0.22f, 0};
constexpr Vec3 kForehead{0, 0.33f, 0.2f};
constexpr Vec3 kBreastbone{0, 0.05f, 0.14f};
constexpr float kSkullRadius = 0.23f;
constexpr float kTrunkRadius = 0.13f;
constexpr float kLimbRadius = 0.05f;
constexpr float kWristToPalm = 0.06f;
// From the centre of a held ball to each wrist.
constexpr float kGrip = 0.15f;

constexpr float kLegStretch = 1.08f;
// The arms are too short to meet above so large a head.
constexpr float kArmStretch = 1.45f;
constexpr float kRaisedArmStretch = 1.3f;
constexpr float kFullShrug = 28;  // degrees

// The rotation that takes a bone hanging straight down to `along`, its front towards `front`.
Quat Hanging(Vec3 along, Vec3 front) {
  // `front` only settles the roll: its share along the bone is taken out, so it must not run
  // parallel to `along`.
  const Vec3 up = -Normalized(along);
  return LookRotation(front - up * Dot(front, up), up);
}

int Bone(const Skeleton& skeleton, const std::string& name) {
  const int bone = skeleton.Find("Bip001 " + name);
  if (bone == Skeleton::kNoBone) throw std::invalid_argument("a player has no " + name);
  return bone;
}

}  // namespace

// Roll changes sign because a control counts it to the right; w is not used.
Quat Turned(Vec4 degrees) { return Euler(degrees.x, degrees.y, -degrees.z); }

Rig::Rig(const Skeleton& skeleton)
    : skeleton_(skeleton),
      pelvis_(Bone(skeleton, "Pelvis")),
      waist_(Bone(skeleton, "Spine1")),
      chest_(Bone(skeleton, "Spine2")),
      head_(Bone(skeleton, "Head")) {
  for (const Side side : kSides) {
    const auto bone = [&](const char* name) {
      return Bone(skeleton, std::string(side == kRightSide ? "R " : "L ") + name);
    };
    clavicles_[side] = bone("Clavicle");
    legs_[side] = {bone("Thigh"), bone("Calf"), bone("Foot"), 1, kLegStretch};
    arms_[side] = {bone("UpperArm"), bone("Forearm"), bone("Hand"), -1, kArmStretch};
  }
}

void Rig::Apply(const Controls& controls, Vec3 ball, Pose& pose) const {
  PlaceTrunk(controls, pose);

  // The feet are keyed as if he stood upright: they move and spin with the whole figure.
  const Vec3 upright = skeleton_.Bones()[pelvis_].model_rest.position + Vec3(controls[kHips]);
  const Quat spin = Turned(controls[kSpin]);
  // Chosen so that figure * upright is the pelvis. Without a spin kHips cancels out, so hips
  // lowered by 0.2 leave the feet in place and bend the knees, while kMove and the lift off the
  // grass take the feet along.
  const Joint figure{pose.Model(pelvis_).position - spin * upright, spin};
  for (const Side side : kSides) {
    PlaceLeg(side, controls, figure, pose);
    PlaceArm(side, controls, ball, pose);
  }
}

void Rig::PlaceTrunk(const Controls& controls, Pose& pose) const {
  const Vec3 pelvis =
      skeleton_.Bones()[pelvis_].model_rest.position + Vec3(controls[kHips] + controls[kMove]);
  pose.SetModelPosition(pelvis_, pelvis);
  pose.SetModelRotation(pelvis_, Turned(controls[kSpin]) * Turned(controls[kBody]));
  // The bend is split over two joints: 40 degrees of kChest turn the waist and the chest by 20
  // each.
  pose.Bend(waist_, Turned(controls[kChest] / 2.f));
  pose.Bend(chest_, Turned(controls[kChest] / 2.f));
  pose.Bend(head_, Turned(controls[kHead]));

  // Measured after the bends, since they move the chest and the head. The deepest of the three
  // decides: a pelvis at 0.05 is 0.08 too low, and the whole trunk rises by that much.
  const float sunk =
      std::max({kTrunkRadius - pelvis.y, kTrunkRadius - pose.Model(chest_).position.y,
                kSkullRadius - (pose.Model(head_) * Joint{kSkullCentre}).position.y});
  if (sunk > 0) pose.SetModelPosition(pelvis_, pelvis + kUp * sunk);
}

void Rig::PlaceLeg(Side side, const Controls& controls, Joint figure, Pose& pose) const {
  const Limb& leg = legs_[side];
  const float out = Outwards(side);
  const Vec4 place = controls[Of(kRightFoot, side)];
  const Vec4 ankle = controls[Of(kRightAnkle, side)];
  Joint foot = figure * Joint{{place.x * out, place.y + kAnkleHeight, place.z},
                              Euler(ankle.x, ankle.y * out, 0)};
  // How far the foot reaches below its ankle. A flat foot needs the ankle at 0.09, one that points
  // straight down at 0.19; kLimbRadius takes over when the sole is turned up.
  const float sole = std::min((foot.rotation * kToeTip).y, (foot.rotation * kHeel).y);
  const float lowest = std::max(-sole, kLimbRadius);
  foot.position.y = std::max(foot.position.y, lowest);

  // The knee follows the toes, and points up when the leg is raised.
  const Quat facing = figure.rotation * AngleAxis(ankle.y * out, kUp);
  const auto pole = [&] {
    const Vec3 along = Normalized(foot.position - pose.Model(leg.top).position);
    // For a hanging leg the cross product points forwards, for one stretched out in front it
    // points up. The small forward share is all that remains when the leg points straight sideways
    // and the product vanishes.
    return Cross(along, facing * kRight) + facing * kForward * 0.2f;
  };
  Reach(leg, foot.position, pole(), pose);
  // A foot that is out of reach stops short, which can be below where it was sent.
  if (const Vec3 reached = pose.Model(leg.end).position; reached.y < lowest) {
    foot.position = WithY(reached, lowest);
    Reach(leg, foot.position, pole(), pose);
  }
  // Comes last, because Reach turns the thigh and calf and the foot with them.
  pose.SetModelRotation(leg.end, foot.rotation);
}

void Rig::PlaceArm(Side side, const Controls& controls, Vec3 ball, Pose& pose) const {
  const Limb& arm = arms_[side];
  const float out = Outwards(side);
  const Vec4 angles = controls[Of(kRightArm, side)];
  const Quat chest = pose.Model(chest_).rotation;
  // Applied from right to left: the twist about the bone, the lift outwards, then the swing
  // forwards.
  const Quat upper = chest * AngleAxis(-angles.x, kRight) * AngleAxis(angles.y * out, kForward) *
                     AngleAxis(-angles.w * out, kUp);
  const Quat lower = upper * AngleAxis(-angles.z, kRight);
  Vec3 free =
      upper * -kUp * Length(RestOffset(arm.middle)) + lower * -kUp * Length(RestOffset(arm.end));
  // A level arm keeps its rest length; one straight up along the chest becomes 1.3 times as long.
  free *= Lerp(1, kRaisedArmStretch, Dot(Normalized(free), chest * kUp));

  const float hold = controls[kHold][side];
  const Vec3 grip = ball + chest * kRight * (kGrip * out);
  // Reads the shoulder's present place, so it must be called again once the clavicle has moved.
  const auto wrist = [&] {
    const Vec3 shoulder = pose.Model(arm.top).position;
    const Vec3 place =
        Lerp(shoulder + free, grip - Normalized(grip - shoulder) * kWristToPalm, hold);
    return WithY(place, std::max(place.y, kLimbRadius));
  };
  // A raised arm takes its shoulder along.
  const float raised = Dot(Normalized(wrist() - pose.Model(arm.top).position), chest * kUp);
  // A level arm (raised = 0) gets 0.3 / 1.3 of the shrug, about 6.5 degrees, and one straight up
  // all 28.
  pose.Bend(clavicles_[side],
            AngleAxis(kFullShrug * InverseLerp(-0.3f, 1, raised) * out, kForward));

  // The back of the arm, halfway between its two bones, which gives a direction even when the
  // elbow is straight.
  const Vec3 free_elbow = Slerp(upper, lower, 0.5f) * -kForward;
  const Vec3 holding_elbow = chest * Vec3(out, -0.6f, -0.2f);
  Reach(arm, wrist(), Lerp(free_elbow, holding_elbow, hold), pose);
}

// Unlike Pose::Reach this rolls both bones with the joint, so the skin does not wring.
void Rig::Reach(const Limb& limb, Vec3 target, Vec3 pole, Pose& pose) const {
  const Vec3 origin = pose.Model(limb.top).position;
  const Vec3 axis = Normalized(target - origin);
  const Vec3 upper_rest = RestOffset(limb.middle);
  const Vec3 lower_rest = RestOffset(limb.end);
  const float distance = Distance(origin, target);
  const float stretch =
      Clamp(distance / (Length(upper_rest) + Length(lower_rest)), 1, limb.stretch);
  const float upper = Length(upper_rest) * stretch;
  const float lower = Length(lower_rest) * stretch;
  // The lower bound keeps the joint from folding flat and the division below away from zero.
  const float span = Clamp(distance, (upper + lower) / 5, upper + lower);
  // The law of cosines gives the joint's distance along the axis. Two bones of 0.5 and a span of
  // 0.8 put it 0.4 along and 0.3 aside.
  const float along = (Square(upper) - Square(lower) + Square(span)) / (2 * span);
  const Vec3 aside = Normalized(pole - axis * Dot(pole, axis));
  // At full stretch rounding can make the difference slightly negative, which would give the
  // square root no result.
  const Vec3 middle =
      axis * along + aside * std::sqrt(std::max(0.f, Square(upper) - Square(along)));
  // A knee points forwards and an elbow backwards; bends_towards cancels that, so the hinge of a
  // hanging limb runs to his right in both cases and the bones keep their fronts forwards.
  const Vec3 hinge = Cross(aside, axis) * limb.bends_towards;

  const auto aim = [&](int bone, Vec3 rest, Vec3 direction) {
    pose.SetModelRotation(
        bone, Hanging(direction, Cross(direction, hinge)) * Inverse(Hanging(rest, kForward)));
  };
  aim(limb.top, upper_rest, middle);
  aim(limb.middle, lower_rest, axis * span - middle);
  // Written even when the stretch is 1, so that a second Reach does not inherit the length of the
  // first.
  pose.Local(limb.middle).position = upper_rest * stretch;
  pose.Local(limb.end).position = lower_rest * stretch;
}

Vec3 Rig::Palm(Side side, const Pose& pose) const {
  const int hand = arms_[side].end;
  return (pose.Model(hand) * Joint{Normalized(RestOffset(hand)) * kWristToPalm}).position;
}

Vec3 Rig::BallAgainst(Part part, const Pose& pose) const {
  const auto point = [&](int bone, Vec3 on) { return (pose.Model(bone) * Joint{on}).position; };
  switch (part) {
    case Part::kFoot:
      // The added offsets here and below are in the model's axes, so they do not turn with the
      // bone.
      return point(legs_[kRightSide].end, kInstep) + Vec3(0, 0.05f, 0.13f);
    case Part::kThigh:
      return point(legs_[kRightSide].middle, kZero) + Vec3(0, 0.16f, 0.06f);
    case Part::kChest:
      return point(chest_, kBreastbone) + Vec3(0, 0.07f, 0.13f);
    case Part::kHead:
      return point(head_, kForehead) + Vec3(0, 0.08f, 0.12f);
    case Part::kHands:
      break;
  }
  return (Palm(kRightSide, pose) + Palm(kLeftSide, pose)) / 2.f;
}

}  // namespace soccer::poses
