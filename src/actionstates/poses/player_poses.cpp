// Chooses the motion for a clip and fits it: to the clip's timing, its stride and its ball.

#include "actionstates/poses/player_poses.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "actionstates/action_ids.h"
#include "actionstates/actor_state_name.h"
#include "actionstates/anim_param_key.h"
#include "actionstates/controller/player_clips.h"
#include "actionstates/poses/motion.h"
#include "actionstates/poses/rig.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/diagnostics.h"
#include "engine/core/runtime.h"
#include "engine/scene/object.h"

namespace soccer::poses {
namespace {

using namespace engine;
namespace Key = ZOR_AnimParamKey;

constexpr float kFramesPerSecond = 60;
constexpr float kRunSpeedAtRateOne = 4;  // m/s
// The run that a motion's "run" control mixes in takes shorter steps than the real one.
constexpr float kMixedInStride = 0.7f;
constexpr float kPlantingFrames = 4;
constexpr float kParryFrames = 8;  // for the hands to part again
constexpr int kFirstCatchId = 2000;
constexpr int kFirstLoftedPassId = 3000;
constexpr float kThrowerTwist = 40;  // degrees at full aim

// Heights of the ball's centre, in metres, from which it is played in another way.
constexpr float kVolleyHeight = 0.4f;
constexpr float kScissorHeight = 0.95f;
constexpr float kHeaderHeight = 1.45f;
constexpr float kChestHeight = 1;

// A keeper's motions, and the height of the ball that each was keyed for.
struct Rung {
  const char* motion;
  float height;
};
constexpr Rung kCatches[] = {{"catch_low", 0.2f}, {"catch_middle", 1}, {"catch_high", 1.7f}};
constexpr Rung kDives[] = {{"dive_low", 0.2f}, {"dive_high", 2.2f}};
// He leaves his feet for a ball this far to the side.
constexpr float kDiveWidth = 0.9f;

float Smooth(float share) { return Eased(Ease::kInOutSine, Clamp01(share)); }
// Rises from 0 at `from` to 1 at `peak`, and is 0 again at `to`.
float Swell(float from, float peak, float to, float at) {
  return Smooth(at < peak ? InverseLerp(from, peak, at) : InverseLerp(to, peak, at));
}

bool IsAnyOf(std::string_view state, std::initializer_list<std::string_view> names) {
  return std::ranges::count(names, state) > 0;
}

// On the pitch a figure's scale is his height. On a card, where he has no ball, it is only a zoom.
float StatureOf(const Animator& animator) {
  return animator.Controller()->Graph().sockets.empty() ? 1 : animator.GetObject().LocalScale().y;
}

// A motion, perhaps mixed with a second one of the same timing.
struct Casting {
  const Motion* motion = nullptr;
  const Motion* other = nullptr;
  float share = 0;
  bool mirrored = false;

  Controls At(float frame) const {
    return other ? Blend(motion->At(frame), other->At(frame), share) : motion->At(frame);
  }
};

// One player at one moment. All is worked out for the side that was keyed, and mirrored last.
class Performance {
 public:
  Performance(const MotionLibrary& library, const PoseRequest& request, const Skeleton& skeleton)
      : library_(library),
        request_(request),
        state_(request.state.name),
        clip_(request.clip),
        skeleton_(skeleton),
        rig_(skeleton),
        scale_(StatureOf(request.animator)),
        cast_(Cast()) {}

  void Strike(Pose& pose) const {
    if (!cast_.motion) return ReportMissing("motion for the state", state_);
    const float frame = Frame();
    Controls controls = cast_.At(frame);
    if (cast_.motion->stride > 0) FitGait(controls);
    MixInRun(controls, request_.time);
    if (clip_.contact && cast_.motion->contact) {
      PlantFoot(controls, frame);
      MeetBall(controls, frame);
    }
    if (cast_.mirrored) controls = Mirrored(controls);
    FollowHints(controls, frame);
    const bool has_socket = !clip_.sockets.empty();
    rig_.Apply(
        controls,
        has_socket ? clip_.SocketAt(player_clips::kHeldSocket, request_.time) / scale_ : kZero,
        pose);
  }

 private:
  float Hint(AnimatorKey key) const { return request_.animator.GetFloat(key); }
  Casting Only(std::string_view name, bool mirrored = false) const {
    return {.motion = &library_.Named(name), .mirrored = mirrored};
  }
  Casting Mix(std::string_view name, std::string_view other, float share) const {
    return {&library_.Named(name), &library_.Named(other), share};
  }
  // Where the ball is met, as the body sees it then.
  Vec3 Ball() const { return clip_.ToBody(clip_.contact->point, clip_.contact->time); }
  // From metres around the body to the space of the keys.
  Vec3 AsKeyed(Vec3 point) const {
    return Vec3(cast_.mirrored ? -point.x : point.x, point.y, point.z) / scale_;
  }
  Vec3 Travel() const { return clip_.travel.At(clip_.length); }

  Casting Cast() const {
    if (state_ == "Run") {
      const float haste = std::max(Hint(Key::Y), InverseLerp(1.1f, 1.6f, Hint(Key::RunSpeed)));
      Casting run = Mix("run", "sprint", Clamp01(haste));
      run.mirrored = request_.animator.GetBool(Key::LeftSide);
      return run;
    }
    if (IsAnyOf(state_, {"Pass", "GetPass"})) {
      return CastKick(request_.variant >= kFirstLoftedPassId ? "chip" : "pass");
    }
    if (IsAnyOf(state_, {"Shoot", "GetShoot", "DummyShot"})) return CastKick("shot");
    if (state_ == "StopBall") return CastTrap();
    if (IsAnyOf(state_, {"KeeperSave", "KeeperGather"})) return CastSave();
    if (state_ == "FallDown") return Only(Travel().z > 0 ? "fall_forwards" : "fall_backwards");
    if (state_ == "Wall" && Hint(Key::Direction) != 0) return Only("wall_step");
    if (state_ == "StormUp" && Hint(Key::HitActionType) == 1) return Only("storm_glide");
    const bool blocks_on_left = state_ == "Block" && request_.variant % 10 == 1;
    return {.motion = library_.Playing(state_, request_.variant), .mirrored = blocks_on_left};
  }

  // A ball on his left is played with his left foot.
  Casting CastKick(std::string_view off_the_ground) const {
    const Vec3 ball = Ball();
    return Only(ball.y > kHeaderHeight    ? "header"
                : ball.y > kScissorHeight ? "scissor_kick"
                : ball.y > kVolleyHeight  ? "volley"
                                          : off_the_ground,
                ball.x < -0.01f);
  }

  Casting CastTrap() const {
    const float height = Ball().y;
    return Only(height > kChestHeight    ? "trap_chest"
                : height > kVolleyHeight ? "trap_thigh"
                                         : "trap_foot",
                Travel().x > 0);
  }

  Casting CastSave() const {
    const Vec3 ball = clip_.contact->point;
    std::span<const Rung> rungs = kCatches;
    if (std::abs(ball.x) > kDiveWidth) rungs = kDives;
    while (rungs.size() > 2 && ball.y > rungs[1].height) rungs = rungs.subspan(1);
    Casting save = Mix(rungs[0].motion, rungs[1].motion,
                       InverseLerp(rungs[0].height, rungs[1].height, ball.y));
    save.mirrored = ball.x < 0;
    return save;
  }

  // A gait keeps step with its clip and other loops keep their own time. The rest is stretched
  // over the clip, with the keyed contact on the clip's.
  float Frame() const {
    const Motion& motion = *cast_.motion;
    if (motion.loops && motion.stride == 0) {
      return request_.animator.CurrentState().normalized_time * clip_.length * kFramesPerSecond;
    }
    if (!motion.contact || !clip_.contact) return request_.time / clip_.length * motion.frames;
    const Track<float> warp{
        {0, 0}, {clip_.contact->time, motion.contact->frame}, {clip_.length, motion.frames}};
    return warp.At(request_.time);
  }

  // Makes the steps as long as the ground that passes under them, and aims them the way he goes.
  void FitGait(Controls& controls) const {
    const float covered =
        clip_.travel.Empty() ? kRunSpeedAtRateOne * clip_.length : Length(Travel());
    const float stride = covered / scale_ / cast_.motion->stride;
    const bool sidesteps = IsAnyOf(state_, {"StepByStep", "KeeperRun", "HoldRun"});
    const float heading = sidesteps ? DeltaAngle(0, Hint(Key::Direction)) : 0;
    // The hips open along the line of the run, and the shoulders stay square.
    const float opening = 0.7f * (std::abs(heading) > 100 ? DeltaAngle(180, heading) : heading);
    for (const Side side : kSides) {
      Vec4& foot = controls[Of(kRightFoot, side)];
      const Vec3 place = AngleAxis(opening, kUp) * kRight * (foot.x * Outwards(side)) +
                         AngleAxis(heading, kUp) * kForward * (foot.z * stride);
      foot = {place.x * Outwards(side), foot.y * std::min(1.f, stride), place.z, 0};
      controls[Of(kRightAnkle, side)].y += opening * Outwards(side);
    }
    controls[kBody].y += opening * 0.7f;
    controls[kChest].y -= opening * 0.5f;
    controls[kHead].y -= opening * 0.2f;
  }

  // Running steps that keep pace with the root motion.
  void MixInRun(Controls& controls, float time) const {
    const Vec4 shares = controls[kRun];
    if (shares.x <= 0 && shares.y <= 0) return;
    const Motion& gait = library_.Named("run");
    const bool backwards = clip_.ToBody(kZero, clip_.length).z > 0;
    const float distance = Length(clip_.travel.At(time)) * (backwards ? -1 : 1);
    Controls run = gait.At(distance / scale_ / (gait.stride * kMixedInStride) * gait.frames);
    for (const Side side : kSides)
      run[Of(kRightFoot, side)] *= Vec4(1, kMixedInStride, kMixedInStride, 0);
    const auto mix = [&](std::initializer_list<Control> some, float share) {
      for (const Control control : some)
        controls[control] += (run[control] - controls[control]) * share;
    };
    mix({kHips, kRightFoot, kLeftFoot, kRightAnkle, kLeftAnkle}, shares.x);
    mix({kRightArm, kLeftArm, kChest}, shares.y);
  }

  void PlantFoot(Controls& controls, float frame) const {
    if (!cast_.motion->plant) return;
    const auto [from, to] = *cast_.motion->plant;
    const float share = Smooth(1 - std::max(from - frame, frame - to) / kPlantingFrames);
    const Vec4 keyed = cast_.At(cast_.motion->contact->frame)[kLeftFoot];
    const float then = clip_.contact->time;
    const Vec3 offset = Vec3(cast_.mirrored ? keyed.x : -keyed.x, 0, keyed.z) * scale_;
    const Vec3 on_grass = clip_.travel.At(then) + AngleAxis(clip_.turn.At(then), kUp) * offset;
    const Vec3 now = AsKeyed(clip_.ToBody(on_grass, request_.time));
    controls[kLeftFoot] += (Vec4(-now.x, 0, now.z, 0) - controls[kLeftFoot]) * share;
  }

  // Finds by how much the keyed contact misses this clip's ball, and makes that up around it: with
  // the kicking leg as far as it reaches, and otherwise with the whole body.
  void MeetBall(Controls& controls, float frame) const {
    const Motion::Contact& contact = *cast_.motion->contact;
    const float share = Swell(contact.reaching.from, contact.frame, contact.reaching.to, frame);
    if (share <= 0) return;

    Controls keyed = cast_.At(contact.frame);
    MixInRun(keyed, clip_.contact->time);
    keyed[kHold] = Vec4(0);
    const auto miss = [&] {
      Pose trial(skeleton_);
      rig_.Apply(keyed, kZero, trial);
      return AsKeyed(Ball()) - rig_.BallAgainst(contact.part, trial);
    };
    const auto correct = [&](Control control, Vec3 by) {
      keyed[control] += Vec4(by, 0);
      controls[control] += Vec4(by * share, 0);
    };
    if (contact.part == Part::kFoot) correct(kRightFoot, Inverse(Turned(keyed[kSpin])) * miss());
    const Vec3 rest = miss();
    correct(kMove, rest);
    // The standing foot stays behind.
    if (cast_.motion->plant) correct(kLeftFoot, {rest.x, -rest.y, -rest.z});
  }

  void FollowHints(Controls& controls, float frame) const {
    const float progress = request_.time / clip_.length;
    if (IsAnyOf(state_, {"DribbleStart", "DribbleTurn"})) {
      // He drops his hips and leans in, looking where he is going before he faces it.
      const float turn = Clamp(clip_.turn.At(clip_.length) / 90, -1, 1);
      const float effort = Swell(-0.1f, 0.2f, 0.75f, progress);
      controls[kSpin].z += 16 * turn * effort;
      controls[kChest] += Vec4(10, 18 * turn, 0, 0) * effort;
      controls[kHips].y -= 0.06f * std::abs(turn) * effort;
      for (const Side side : kSides)
        controls[Of(kRightArm, side)].y += 30 * std::abs(turn) * effort;
    } else if (state_ == "Run") {
      controls[kSpin].z += Hint(Key::X);
    } else if (state_ == "FallDown") {
      // He goes down along the line of the blow, and faces his old way again as he rises.
      const float line = DeltaAngle(Travel().z > 0 ? 0 : 180, YawOf(Travel()));
      controls[kSpin].y += line * Smooth(std::min(progress, 1 - progress) * 6);
    } else if (IsAnyOf(state_, {ActorStateName::kThrowInIdle, "ThrowIn"})) {
      controls[kChest].y += Clamp(Hint(Key::Direction), -1, 1) * kThrowerTwist;
    } else if (state_ == "KeeperSave" && request_.variant < kFirstCatchId) {
      controls[kHold] *= 1 - Smooth((frame - cast_.motion->contact->frame) / kParryFrames);
    } else if (state_ == "KeeperTackle" && Hint(Key::W) != 0) {
      controls[kHold] *= 1 - Smooth(progress * 4 - 2);
    }
  }

  const MotionLibrary& library_;
  const PoseRequest& request_;
  const std::string_view state_;
  const Clip& clip_;
  const Skeleton& skeleton_;
  const Rig rig_;
  const float scale_;
  const Casting cast_;
};

// Read at the first picture, so that a game without pictures never pays for it.
PerRuntime<std::optional<MotionLibrary>> loaded_motions;

class KeyedMotions : public PoseSource {
  void Sample(const PoseRequest& request, Pose& pose) const override {
    std::optional<MotionLibrary>& library = *loaded_motions;
    if (!library) library = MotionLibrary::Load();
    Performance(*library, request, pose.GetSkeleton()).Strike(pose);
  }
};

}  // namespace
}  // namespace soccer::poses

std::shared_ptr<const engine::PoseSource> soccer::PlayerPoses() {
  return std::make_shared<poses::KeyedMotions>();
}
