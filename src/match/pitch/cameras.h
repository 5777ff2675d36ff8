#pragma once

#include <vector>

#include "foundation/vocabulary.h"

namespace engine {
class Camera;
}

namespace soccer {

class AIPlayerBase;

// The match camera: a rig on the ground that eases after its target. Its children are the views,
// of which one is showing.
class FollowCamera : public Component {
 public:
  void DescribeFields(FieldList& fields) override;
  void OnEnable() override { velocity_ = kZero; }
  void OnLateUpdate() override;
  // After the ball has been carried along by its holder.
  int UpdateOrder() const override { return 10; }

  void SetTarget(Ref<Object> newTarget) { target = newTarget; }

  Ref<Object> target;
  float smoothTime = 0.3f;   // seconds
  float leadShare = 0.5f;    // how much of `camXOffset` it looks ahead of the side in possession
  float acrossShare = 0.6f;  // how much of the target's way across the pitch it follows
  Vec2 travel{19, 7};        // how far the rig may stray from the centre spot, in x and z
  Vec2 leash{8, 7};          // how far the target may get away from it before it is dragged along

 private:
  float WantedLead() const;

  Vec3 velocity_;
  float lead_ = 0;
  float leadVelocity_ = 0;
};

// The opening view: a slow flight round the ground.
class IntroCamera : public Component {
 public:
  void DescribeFields(FieldList& fields) override;
  void OnEnable() override;
  void OnUpdate() override;

  Vec3 focus;              // the point it keeps in view
  Vec3 from{-50, 18, 26};  // bearing in degrees, height, and distance from the focus
  Vec3 to{0, 9, 17};
  float seconds = 12;

 private:
  void Place();

  float elapsed_ = 0;
};

// Looks over the kicker's shoulder, or out through the net for the side that defends.
class FreeKickCamera : public Component {
 public:
  void DescribeFields(FieldList& fields) override;
  void SetFreeKickCamera(bool isOffence, Vec3 ballPos, Ref<AIPlayerBase> goalKeeper);

  Ref<engine::Camera> mCamera;
};

// The flight over the trophy ceremony, through four keys.
class GetCupMainCamera : public Component {
 public:
  void DescribeFields(FieldList& fields) override;
  void ShowGetCupMainCameraAnim();

  std::vector<Vec3> posArray;
  std::vector<Vec3> rotArray;

 private:
  void JumpTo(int key);
  void GlideTo(int key, float seconds, Action<> onArrival = {});
};

}  // namespace soccer
