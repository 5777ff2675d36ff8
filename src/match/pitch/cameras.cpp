/*
 * Moves the match's cameras. The following rig works out a wanted place every frame, eases each
 * axis towards it and carries its damping velocities over to the next frame. The opening flight
 * derives its pose from the elapsed time, so no error builds up. The free kick view is set once
 * for each call, and the trophy flight is a chain of tweens and delayed calls.
 */
#include "match/pitch/cameras.h"

#include "actors/actor_controller_ex.h"
#include "ai/ai_player_base.h"
#include "ball/match_ball.h"
#include "engine/render/camera.h"
#include "engine/scene/fields.h"
#include "engine/scene/tween.h"
#include "gamedata/const_value.h"
#include "match/match_manager.h"

namespace soccer {

ENGINE_COMPONENT(FollowCamera);

void FollowCamera::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, smoothTime, leadShare, acrossShare, travel, leash);
}

void FollowCamera::OnLateUpdate() {
  const float dt = Time().Delta();
  if (!target || dt <= 0) return;
  const Vec3 subject = target->Position();
  if (!engine::IsFinite(subject)) return;

  // The lead swings slowly, or every interception would jerk the picture.
  constexpr float kLeadSmoothTime = 0.9f;
  lead_ = engine::SmoothDamp(lead_, WantedLead(), leadVelocity_, kLeadSmoothTime, dt);

  // The travel limit is applied twice, so that it wins over the leash. With a leash of 8 and a
  // limit of 19, a ball at x = 30 asks for a place from 22 to 38, and the last clamp brings that
  // back to 19.
  const auto follow = [&](int axis, float wanted, float slack, float limit) {
    const float eased =
        engine::SmoothDamp(GetObject().Position()[axis], Clamp(wanted, -limit, limit),
                           velocity_[axis], smoothTime, dt);
    // Only a flying ball drags the rig; one that was put down elsewhere is worth a short pan.
    const float held =
        Clamp(Clamp(eased, subject[axis] - slack, subject[axis] + slack), -limit, limit);
    constexpr float kFastestDrag = 45;  // metres a second
    return MoveTowards(eased, held, kFastestDrag * dt);
  };
  GetObject().SetPosition({follow(0, subject.x + lead_, leash.x, travel.x), 0,
                           follow(2, subject.z * acrossShare, leash.y, travel.y)});
}

// Zero for a loose ball or a stopped game, which lets the lead swing back.
float FollowCamera::WantedLead() const {
  const Ref<MatchManager> match = MatchManager::Existing();
  if (!match || match->matchState != ENUM_MATCH_STATE::matching || !match->playerKeepBall) return 0;
  return Sign(match->playerKeepBall->vec3_PosOffenseHoopWithoutY.x) *
         ConstValue::Instance().camXOffset * leadShare;
}

ENGINE_COMPONENT(IntroCamera);

void IntroCamera::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, focus, from, to, seconds);
}

void IntroCamera::OnEnable() {
  elapsed_ = 0;
  Place();
}

void IntroCamera::OnUpdate() {
  elapsed_ += Time().Delta();
  Place();
}

void IntroCamera::Place() {
  const float t = Clamp01(elapsed_ / seconds);
  // Smoothstep, so that the flight starts and ends gently: t = 0.25 gives a share of 0.156, and a
  // bearing that goes from -50 to 0 has then reached about -42.
  const Vec3 orbit = Lerp(from, to, t * t * (3 - 2 * t));
  GetObject().SetPosition(WithY(focus - AngleAxis(orbit.x, kUp) * kForward * orbit.z, orbit.y));
  GetObject().LookAt(focus);
}

ENGINE_COMPONENT(FreeKickCamera);

void FreeKickCamera::DescribeFields(FieldList& fields) { ENGINE_FIELDS(fields, mCamera); }

void FreeKickCamera::SetFreeKickCamera(bool isOffence, Vec3 ballPos, Ref<AIPlayerBase> goalKeeper) {
  const Vec3 goal = goalKeeper->playerAnimBase->ts_defenceGoal->Position();
  Object& eye = mCamera->GetObject();
  if (isOffence) {
    // The eye stands behind the ball on its line to the goal: with the ball at x = 10 and the goal
    // at x = 25, both at z = 0, it goes to x = 0.
    const Vec3 toGoal = Normalized(Flat(goal - ballPos));
    eye.SetLocalEulerAngles({15.2f, YawOf(toGoal), 0});
    eye.SetPosition(WithY(ballPos - toGoal * 10.f, 4.4f));
    mCamera->field_of_view = 30;
  } else {
    eye.SetLocalEulerAngles({10.75f, YawOf(Flat(-goal)), 0});
    eye.SetLocalPosition({31.52f, 2.11f, 0});
    mCamera->field_of_view = 50;
  }
}

ENGINE_COMPONENT(GetCupMainCamera);

void GetCupMainCamera::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, posArray, rotArray);
}

void GetCupMainCamera::ShowGetCupMainCameraAnim() {
  GetObject().SetActive(true);
  JumpTo(0);
  // Both delays run from the arrival at key 1, so the cut to key 2 comes 3 seconds after the start
  // and the last glide runs from 7 to 12. Each array needs four entries, as `at` throws beyond the
  // end.
  GlideTo(1, 2, [this] {
    CallAfter(1, [this] { JumpTo(2); });
    CallAfter(5, [this] { GlideTo(3, 5); });
  });
}

void GetCupMainCamera::JumpTo(int key) {
  GetObject().SetPosition(posArray.at(key));
  GetObject().SetEulerAngles(rotArray.at(key));
}

void GetCupMainCamera::GlideTo(int key, float seconds, Action<> onArrival) {
  engine::TweenPosition(GetObject(), posArray.at(key), seconds);
  engine::TweenRotation(GetObject(), rotArray.at(key), seconds).OnComplete(std::move(onArrival));
}

}  // namespace soccer
